// The LArgus export run by the real executable, headless, against a real FTP
// server on 127.0.0.1, as the nightly scheduler runs it, with the clock stopped
// at a fixed local time (faketime).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/win1252.h"
#include "test_support.h"

namespace karbex {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::ServerProcess;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kFrozenTime = "2024-02-14 10:30:00";  // a Wednesday of week 07
constexpr const char* kStamp = "14/02/2024 10:30:00 - ";
constexpr const char* kDatedCopy = "202402141030.xml";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// One field per element, no blanks between elements: the cursor writes the
// document back in the same form, so the dated copy is this text with the
// run's edits.
std::string Vehicle(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string xml = "<DataVO>";
  for (const auto& [name, value] : fields) xml += "<" + name + ">" + value + "</" + name + ">";
  return xml + "</DataVO>";
}

std::string Equipment(const std::string& code, const std::string& label) {
  return "<LiensEquipements><AbbrEquip>" + code + "</AbbrEquip><LibelleEquipement>" + label +
         "</LibelleEquipement></LiensEquipements>";
}

std::string Document(const std::string& vehicles, const std::string& photos) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<document><DataVOS>" + vehicles +
         "</DataVOS><InfosSRS nb=\"2\">"
         "<InfosSR><idSite>LILLE</idSite><Site>Lille</Site><Telephone>03 20 41 52 60</Telephone>"
         "<SRTel>0 800 41 52 60</SRTel><Mail>lille@dorvane.example</Mail>"
         "<SRMail>annonces.lille@dorvane.example</SRMail></InfosSR>"
         "<InfosSR><idSite>VILLENEUVE D'ASCQ</idSite><Site>Villeneuve-d'Ascq</Site>"
         "<Telephone>03 28 37 90 12</Telephone><SRTel>0 800 37 90 12</SRTel><Mail>autre@dorvane.example</Mail>"
         "<SRMail>jamais@dorvane.example</SRMail></InfosSR>"
         "</InfosSRS><LiensImagesS>" +
         photos + "</LiensImagesS><LiensEquipementsS>" + Equipment("CLIM", "Climatisation") +
         Equipment("RADCD", "Autoradio CD") + Equipment("JANTALL", "Jantes alliage") + Equipment("ABS", "ABS") +
         Equipment("ESP", "Contrôle de trajectoire") + Equipment("FILTPART", "Filtre à particules") +
         "</LiensEquipementsS><Aliases/></document>\r\n";
}

std::string Photo(const std::string& idVO, const std::string& name) {
  return "<LiensImages><idVO>" + idVO + "</idVO><NomImage>" + name + "</NomImage></LiensImages>";
}

std::string GolfVehicle() {
  return Vehicle({{"idVO", "101"},
                  {"idNVO", "1234"},
                  {"id-Client", "10452"},
                  {"RefSite", "LILLE"},
                  {"RefExpo", "ROUBAIX"},
                  {"id_Track", "lille"},
                  {"Marque", "VW"},
                  {"Modele", "Golf"},
                  {"Version", "Golf VII 2.0 TDI Carat"},
                  {"TypeCarrosserie", "citadine"},
                  {"Energie", "Diesel"},
                  {"Puissance", "8"},
                  {"Immatriculation", "AB-123-CD"},
                  {"Chassis", "WVWZZZ1KZAW000001"},
                  {"MEC", "12/03/2018"},
                  {"Kilometrage", "84500"},
                  {"Couleur", "Gris \"Cassiopée\""},
                  {"TypeBoiteVitesse", "automatique"},
                  {"EqutInterieur", ";Clim;RadCD;"},
                  {"NombreDePortes", "5 portes"},
                  {"Garantie", "12 mois"},
                  {"EqutExterieur", ";JantAll;"},
                  {"EqutSecurite", ";ABS;ESP;"},
                  {"InfoComplement", ";FiltPart;"},
                  {"nomvendeur", "Hélène Dupré"},
                  {"telephone", "03 20 41 52 60"},
                  {"email", "lille@dorvane.example"},
                  {"CodePostal", "59000"},
                  {"Ville", "Lille"},
                  {"PrixDuBien", "18990"}});
}

std::string GolfPhotos() {
  std::string photos;
  for (int n = 1; n <= 10; ++n) photos += Photo("101", "101_" + std::to_string(n));
  return photos;
}

// Five vehicles: two of client 10452, one of 20871, one without client (file
// ".csv", and without idVO) and one whose client code leads out of the folder.
std::string FixtureDocument() {
  const std::string coupe = Vehicle({{"idVO", "102"},
                                     {"idNVO", "77"},
                                     {"id-Client", "20871"},
                                     {"RefSite", "VILLENEUVE"},
                                     {"RefExpo", "VILLENEUVE"},
                                     {"id_Track", "Villeneuve d'Ascq"},
                                     {"Marque", "vw"},
                                     {"Modele", "Scirocco"},
                                     {"Version", "Scirocco 1.4 TSI; R-Line"},
                                     {"TypeCarrosserie", "COUPÉ"},
                                     {"TypeBoiteVitesse", "Automatique séquentielle"},
                                     {"NombreDePortes", ""},
                                     {"Garantie", ""},
                                     {"EqutInterieur", ""},
                                     {"nomvendeur", "standard"},
                                     {"telephone", "03 28 37 90 12"},
                                     {"email", "vda@dorvane.example"},
                                     {"CodePostal", "59650"},
                                     {"Ville", "Villeneuve-d'Ascq"},
                                     {"PrixDuBien", "15490"}});
  const std::string suv = Vehicle({{"idVO", "103"},
                                   {"idNVO", "1240"},
                                   {"id-Client", "10452"},
                                   {"RefSite", "LILLE"},
                                   {"RefExpo", "LILLE"},
                                   {"id_Track", "LILLE"},
                                   {"Marque", "Dacia"},
                                   {"Modele", "Duster"},
                                   {"Version", "DUSTER 4x4 dCi 110"},
                                   {"TypeCarrosserie", "suv"},
                                   {"TypeBoiteVitesse", "Manuelle"},
                                   {"NombreDePortes", "5P"},
                                   {"Garantie", "Constructeur"},
                                   {"EqutInterieur", ";ClimAuto;"},
                                   {"InfoComplement", ";ABS;RadMP3;"},
                                   {"nomvendeur", "STANDARD"},
                                   {"telephone", "06 11 22 33 44"},
                                   {"email", "lille@dorvane.example"},
                                   {"PrixDuBien", "12990"}});
  const std::string noClient = Vehicle({{"idVO", ""},
                                        {"idNVO", "9"},
                                        {"id-Client", ""},
                                        {"Marque", "Renault"},
                                        {"TypeCarrosserie", "Break"},
                                        {"nomvendeur", "Noël"},
                                        {"telephone", "03 00 00 00 00"}});
  const std::string outside = Vehicle({{"idVO", "105"}, {"id-Client", "../evil"}, {"Marque", "Fiat"}});
  const std::string photos =
      GolfPhotos() + Photo("103", "103_a") + Photo("", "sans_vo") + Photo("103", "103_b") + Photo("105", "105_a");
  return Document(GolfVehicle() + coupe + suv + noClient + outside, photos);
}

std::string Line(const std::string& utf8Fields) { return Utf8ToAnsi(utf8Fields) + "\r\n"; }

const std::string kGolfLine = Line(
    "\"Quorvel\";\"Berline\";\"LERX07-1234\";\"10452\";\"Volkswagen\";\"Golf\";\"VII 2.0 TDI Carat\";\"\";"
    "\"Diesel\";\"\";\"8\";\"AB-123-CD\";\"WVWZZZ1KZAW000001\";\"\";\"12/03/2018\";\"\";\"84500\";"
    "\"Gris  Cassiopée \";\"1\";\"1\";\"5\";\"\";\"12\";\"\";"
    "\"Contactez Hélène Dupré au 0 800 41 52 60 - Equipements Intérieurs : Climatisation, Autoradio CD"
    " - Equipements Extérieurs : Jantes alliage - Equipements Sécurité : ABS, Contrôle de trajectoire\";\"\";"
    "\"Filtre à particules\";\"3,6\";\"B,M,P,Z,M1\";\"59000\";\"Lille\";\"France\";\"Hélène Dupré\";"
    "\"0 800 41 52 60\";\"\";\"annonces.lille@dorvane.example\";\"18990\";\"\";\"\";\"\";\"\";\"\";\"\";"
    "\"http://photos.example/fotheq/101_1.jpg\";\"http://photos.example/fotheq/101_2.jpg\";"
    "\"http://photos.example/fotheq/101_3.jpg\";\"http://photos.example/fotheq/101_4.jpg\";"
    "\"http://photos.example/fotheq/101_5.jpg\";\"http://photos.example/fotheq/101_6.jpg\";"
    "\"http://photos.example/fotheq/101_7.jpg\";\"http://photos.example/fotheq/101_8.jpg\";\"\"");

const std::string kSuvLine = Line(
    "\"Quorvel\";\"SUV\";\"LE07-1240\";\"10452\";\"Dacia\";\"Duster\";\"4x4 dCi 110\";\"\";\"\";\"\";\"\";\"\";"
    "\"\";\"\";\"\";\"\";\"\";\"\";\"0\";\"1\";\"0\";\"\";\"\";\"\";\"Tél : 06 11 22 33 44\";\"\";"
    "\"ABS, \";\"3\";\"M\";\"\";\"\";\"France\";\"\";\"06 11 22 33 44\";\"\";\"annonces.lille@dorvane.example\";"
    "\"12990\";\"\";\"\";\"\";\"\";\"\";\"\";"
    "\"http://photos.example/fotheq/103_a.jpg\";\"http://photos.example/fotheq/103_b.jpg\";"
    "\"\";\"\";\"\";\"\";\"\";\"\";\"\"");

const std::string kCoupeLine = Line(
    "\"Quorvel\";\"COUPÉ\";\"VE07-77\";\"20871\";\"vw\";\"Scirocco\";\"1.4 TSI; R-Line\";\"\";\"\";\"\";\"\";"
    "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"0\";\"0\";\"0\";\"\";\"\";\"\";\"Tél : 0 800 37 90 12\";\"\";\"\";"
    "\"\";\"\";\"59650\";\"Villeneuve-d'Ascq\";\"France\";\"\";\"0 800 37 90 12\";\"\";"
    "\"vda@dorvane.example\";\"15490\";\"\";\"\";\"\";\"\";\"\";\"\";"
    "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"");

const std::string kNoClientLine = Line(
    "\"Quorvel\";\"Break - Monospace\";\"07-9\";\"\";\"Renault\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";"
    "\"\";\"\";\"\";\"\";\"0\";\"0\";\"0\";\"\";\"\";\"\";\"Contactez Noël au 03 00 00 00 00\";\"\";\"\";\"\";"
    "\"\";\"\";\"\";\"France\";\"Noël\";\"03 00 00 00 00\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";"
    "\"http://photos.example/fotheq/sans_vo.jpg\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"");

class LArgusExportTest : public ::testing::Test {
 protected:
  LArgusExportTest() {
    fs::create_directories(Temp());
    fs::create_directories(ftpHome / "flux");
    server = std::make_unique<ServerProcess>(
        "ftp_server.py", std::vector<std::string>{"--account", "largus", "secret", ftpHome.string(), "rw"});
  }

  fs::path Temp() const { return root.Path() / "c/WINDOWS/TEMP"; }
  fs::path CsvFolder() const { return Temp() / "Argus"; }
  fs::path DocumentFile() const { return root.Path() / "c/projects/dorvane/data/karbex/ExpDatasLArgus.xml"; }

  void WriteSetup(const std::string& document, const std::string& password = "secret") {
    WriteFileBytes(root.Path() / "Karbex.ini",
                   "[Options]\r\nURLImages=http://photos.example/fotheq\r\n[LARGUS]\r\nServeurFTP=127.0.0.1:" +
                       std::to_string(server->Port()) + "\r\nUser=largus\r\nPassWord=" + password +
                       "\r\nPathFTP=flux\r\n");
    fs::create_directories(DocumentFile().parent_path());
    WriteFileBytes(DocumentFile(), document);
  }

  ProcessResult Run() {
    return testing::RunProcess(
        {"/usr/bin/faketime", "-f", kFrozenTime, testing::KarbexExe().string(), "--headless", "LARGUS"},
        {{"KARBEX_ROOT", root.Path().string()},
         {"WINDIR", "C:\\WINDOWS"},
         {"KARBEX_INI", (root.Path() / "Karbex.ini").string()},
         {"TZ", "Europe/Paris"},
         {"DONT_FAKE_MONOTONIC", "1"}});
  }

  std::string Port() const { return std::to_string(server->Port()); }

  // The memo lines of one upload: the four "Debug" lines, then the status
  // texts of the connection when it is opened.
  std::string UploadMemo(const std::string& file, bool connects) const {
    std::string memo = "-> " + std::string(kStamp) + "envoi fichier : C:\\WINDOWS\\Temp\\Argus\\" + file + "\n";
    memo += "-> " + std::string(kStamp) + "param serveur pour :LARGUS\n";
    memo += "-> " + std::string(kStamp) + "FTP  :127.0.0.1:" + Port() + "\n";
    memo += "-> " + std::string(kStamp) + "User :largus\n";
    memo += "-> " + std::string(kStamp) + "pwd  :********\n";
    if (connects) memo += "Resolving hostname 127.0.0.1.\nConnecting to 127.0.0.1:" + Port() + ".\nConnected.\n";
    return memo;
  }

  TempDir root;
  TempDir ftpFolder;
  fs::path ftpHome = ftpFolder.Path() / "largus";
  std::unique_ptr<ServerProcess> server;
};

TEST_F(LArgusExportTest, WritesUploadsAndLogsEveryClientFile) {
  WriteSetup(FixtureDocument());
  const ProcessResult result = Run();
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

  // One file per client, lines in document order; the refused client has none.
  const std::map<std::string, std::string> expected = {
      {".csv", kNoClientLine}, {"10452.csv", kGolfLine + kSuvLine}, {"20871.csv", kCoupeLine}};
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(CsvFolder())) written.insert(entry.path().filename().string());
  EXPECT_EQ(written, (std::set<std::string>{".csv", "10452.csv", "20871.csv"}));
  for (const auto& [name, bytes] : expected) {
    EXPECT_EQ(ReadFileBytes(CsvFolder() / name), bytes) << name;
    EXPECT_EQ(ReadFileBytes(ftpHome / "flux" / name), bytes) << name << " on the server";
  }
  EXPECT_FALSE(fs::exists(Temp() / "evil.csv"));

  // The document with the run's edits: the make rule and the overrides.
  std::string edited = ReplaceAll(FixtureDocument(), "<Marque>VW</Marque>", "<Marque>Volkswagen</Marque>");
  edited = ReplaceAll(edited, "<telephone>03 20 41 52 60</telephone>", "<telephone>0 800 41 52 60</telephone>");
  edited = ReplaceAll(edited, "<email>lille@dorvane.example</email>", "<email>annonces.lille@dorvane.example</email>");
  edited = ReplaceAll(edited, "<telephone>03 28 37 90 12</telephone>", "<telephone>0 800 37 90 12</telephone>");
  std::set<std::string> workingFiles;
  for (const auto& entry : fs::directory_iterator(Temp() / "Karbex"))
    workingFiles.insert(entry.path().filename().string());
  EXPECT_EQ(workingFiles, std::set<std::string>{kDatedCopy});
  EXPECT_EQ(ReadFileBytes(Temp() / "Karbex" / kDatedCopy), edited);

  // The log file keeps the summary after its restart; the memo keeps it all.
  const std::string finalLine = "Fichier VO actualisé sur site FTP - 5 VO - Transfert FTP OK : ";
  EXPECT_EQ(ReadFileBytes(Temp() / "TolvaneLARGUS.log"), Utf8ToAnsi(kStamp + finalLine + "\r\n"));
  const std::string stamp = "-> " + std::string(kStamp);
  const std::string memo =
      "-> \n" + stamp + "Param Serveur : 127.0.0.1:" + Port() + "\n" + stamp + "Param Utilisateur : largus\n" + stamp +
      "Param MDP : ********\n" + stamp + "Param Répertoire : flux\n" + stamp + "avant boucle\n" + stamp +
      "Client invalide : ../evil\n" + stamp + "après boucle 5 VO traités\n" + UploadMemo(".csv", true) +
      UploadMemo("10452.csv", false) + UploadMemo("20871.csv", false) + "-> \n" + stamp + finalLine + "\n";
  EXPECT_EQ(result.out, memo);

  // One connection, one login, one folder change for all the files.
  const std::string commands = server->Output();
  EXPECT_EQ(commands.find("USER largus"), commands.rfind("USER largus")) << commands;
  EXPECT_EQ(commands.find("CWD flux"), commands.rfind("CWD flux")) << commands;
  EXPECT_EQ(commands.find("secret"), std::string::npos);
}

TEST_F(LArgusExportTest, DocumentWithoutVehiclesUploadsNothingAndStillSavesTheDatedCopy) {
  WriteSetup(Document("", ""));
  fs::create_directories(CsvFolder());
  WriteFileBytes(CsvFolder() / "10452.csv", "last night's line\r\n");
  const ProcessResult result = Run();
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

  EXPECT_TRUE(fs::is_empty(CsvFolder()));
  EXPECT_TRUE(fs::is_empty(ftpHome / "flux"));
  EXPECT_EQ(server->Output().find("# connect"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(Temp() / "Karbex" / kDatedCopy), Document("", ""));
  EXPECT_NE(result.out.find(std::string(kStamp) + "après boucle 0 VO traités\n"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(Temp() / "TolvaneLARGUS.log"),
            Utf8ToAnsi(kStamp + std::string("Fichier VO actualisé sur site FTP - 0 VO - \r\n")));
}

TEST_F(LArgusExportTest, WrongPasswordKeepsTheFilesAndEndsWithStatus1) {
  WriteSetup(Document(GolfVehicle(), GolfPhotos()), "wrong");
  const ProcessResult result = Run();
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;

  EXPECT_EQ(ReadFileBytes(CsvFolder() / "10452.csv"), kGolfLine);
  EXPECT_TRUE(fs::is_empty(ftpHome / "flux"));
  EXPECT_EQ(ReadFileBytes(Temp() / "TolvaneLARGUS.log"),
            Utf8ToAnsi(kStamp + std::string("Fichier VO actualisé sur site FTP - 1 VO - "
                                            "Transfert FTP : Erreur Connexion au serveur. \r\n")));
  EXPECT_EQ(result.out.find("wrong"), std::string::npos);
  EXPECT_TRUE(fs::exists(Temp() / "Karbex" / kDatedCopy));
}

// A later success must not hide a client file the portal refused.
TEST_F(LArgusExportTest, FirstFailedUploadIsTheOneReported) {
  WriteSetup(FixtureDocument());
  fs::create_directories(ftpHome / "flux" / "10452.csv");  // the server cannot store that file
  const ProcessResult result = Run();
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;

  EXPECT_EQ(ReadFileBytes(ftpHome / "flux" / "20871.csv"), kCoupeLine);
  EXPECT_EQ(ReadFileBytes(Temp() / "TolvaneLARGUS.log"),
            Utf8ToAnsi(kStamp + std::string("Fichier VO actualisé sur site FTP - 5 VO - "
                                            "Transfert FTP : Erreur lors du transfert. \r\n")));
}

TEST_F(LArgusExportTest, MissingDocumentStopsWithStatus2BeforeAnyUpload) {
  WriteSetup("");
  fs::remove(DocumentFile());
  const ProcessResult result = Run();
  EXPECT_EQ(result.exitCode, 2) << result.out << result.err;
  EXPECT_NE(result.err.find("ExpDatasLArgus.xml"), std::string::npos) << result.err;
  EXPECT_EQ(server->Output().find("# connect"), std::string::npos);
  EXPECT_FALSE(fs::exists(Temp() / "Karbex" / kDatedCopy));
  EXPECT_EQ(result.out.find("Fichier VO"), std::string::npos);
}

}  // namespace
}  // namespace karbex
