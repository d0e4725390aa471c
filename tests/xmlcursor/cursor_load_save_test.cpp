// Loading and saving: file-name mapping, failure texts, declarations and
// encodings, folder creation, and parsing that never reaches outside the file.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cursor_test_helpers.h"
#include "test_support.h"

namespace karbex {
namespace {

using testing::ErrorOf;
using testing::kRecordsPath;
using testing::kThreeRecords;
using testing::LoadedFrom;
using testing::ReadFileBytes;
using testing::ScopedEnv;
using testing::TempDir;
using testing::ValuesToEnd;
using testing::WriteFileBytes;

TEST(CursorLoad, LoadMapsAWindowsNameOntoTheHost) {
  TempDir root;
  ScopedEnv env("KARBEX_ROOT", root.Path().string());
  std::filesystem::create_directories(root / "c/projects/Data");
  WriteFileBytes(root / "c/projects/Data/ExpDatasLARGUS.xml", kThreeRecords);
  XMLCursorPtr cursor = CreateXMLCursor();
  cursor->Load("C:\\projects\\data\\ExpDatasLArgus.xml");
  EXPECT_EQ(cursor->Select(kRecordsPath)->RecordCount(), 3);
}

TEST(CursorLoad, MissingFileFailsWithTheDoesNotExistPrefix) {
  TempDir dir;
  const std::string name = (dir / "absent.xml").string();
  EXPECT_EQ(ErrorOf([&] { CreateXMLCursor()->Load(name); }),
            "TXMLCursor.Load FileName[" + name + "] does not exists\r\nError 1549 on line 0, char 0 in \"" +
                name + "\"\r\n\r\nfailed to load external entity \"" + name + "\"");
}

TEST(CursorLoad, MalformedFileFailsWithTheParseErrorText) {
  TempDir dir;
  const std::string name = (dir / "bad.xml").string();
  WriteFileBytes(name, "<?xml version=\"1.0\"?>\n<document>\n  <a>1</b>\n</document>\n");
  EXPECT_EQ(ErrorOf([&] { CreateXMLCursor()->Load(name); }),
            "TXMLCursor.Load FileName: \"" + name + "\"\r\nError 76 on line 3, char 11 in \"" + name +
                "\"\r\n  <a>1</b>\r\nOpening and ending tag mismatch: a line 3 and b");
}

TEST(CursorLoad, LoadXMLFailsWithTheParseErrorTextAlone) {
  EXPECT_EQ(
      ErrorOf([] { CreateXMLCursor()->LoadXML("<r><a></r>"); }),
      "Error 76 on line 1, char 11 in \"\"\r\n<r><a></r>\r\nOpening and ending tag mismatch: a line 1 and r");
}

TEST(CursorLoad, UndeclaredPrefixIsAParseError) {
  EXPECT_NE(ErrorOf([] { CreateXMLCursor()->LoadXML("<r><v:a/></r>"); }), "");
}

TEST(CursorLoad, ErrorTextIsWindows1252ForTheExporters) {
  const XMLCursorError error("TXMLCursor.Load FileName: \"Véhicules.xml\"");
  EXPECT_STREQ(error.what(), "TXMLCursor.Load FileName: \"V\xE9hicules.xml\"");
}

TEST(CursorLoad, FailedLoadLeavesTheCursorWhereItWas) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  records->Next();
  ErrorOf([&] { records->LoadXML("<broken>"); });
  EXPECT_EQ(records->Position(), 1);
  EXPECT_EQ(records->GetValue("@code"), "B");
  EXPECT_EQ(records->RecordCount(), 3);
}

TEST(CursorLoad, RootNamespacePrefixesAreUsableInPaths) {
  XMLCursorPtr document = LoadedFrom(
      "<v:document xmlns:v=\"urn:karbex:vo\" xmlns=\"urn:default\"><v:DataVOS>"
      "<v:DataVO><v:idVO>7</v:idVO></v:DataVO><v:DataVO><v:idVO>8</v:idVO></v:DataVO>"
      "</v:DataVOS></v:document>");
  XMLCursorPtr records = document->Select("/v:document/v:DataVOS/v:DataVO");
  EXPECT_EQ(ValuesToEnd(records, "v:idVO"), (std::vector<std::string>{"7", "8"}));
  records->First();
  EXPECT_EQ(records->NodeName(), "v:DataVO");
  // Cut out of the document, the record still declares what it uses.
  EXPECT_EQ(records->XML(), "<v:DataVO xmlns:v=\"urn:karbex:vo\"><v:idVO>7</v:idVO></v:DataVO>");
  // An element created in a default namespace is in no namespace, and says so.
  XMLCursorPtr plain = LoadedFrom("<r xmlns=\"urn:default\"><a/></r>");
  plain->AppendChild("b", "");
  EXPECT_EQ(plain->XML(), "<r xmlns=\"urn:default\"><a/><b xmlns=\"\"/></r>\r\n");
}

TEST(CursorLoad, DeclarationOfXMLHasNoEncodingAndSaveEncodesByIt) {
  TempDir dir;
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><document><Prix>9 990 €</Prix><Etat>Très "
      "bon</Etat></document>";
  XMLCursorPtr document = LoadedFrom(text);
  EXPECT_EQ(document->GetValue("Prix"), "9 990 €");
  const std::string xml = document->XML();
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\"?>\r\n<document><Prix>9 990 €</Prix><Etat>Très bon</Etat></document>\r\n");

  document->Save((dir / "latin9.xml").string());
  EXPECT_EQ(ReadFileBytes(dir / "latin9.xml"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<document><Prix>9 990 \xA4</Prix>"
            "<Etat>Tr\xE8s bon</Etat></document>\r\n");

  XMLCursorPtr reloaded = LoadedFrom(xml);
  reloaded->Save((dir / "utf8.xml").string());
  EXPECT_EQ(ReadFileBytes(dir / "utf8.xml"), xml);
}

TEST(CursorLoad, LoadReadsTheFileInTheEncodingItDeclares) {
  TempDir dir;
  WriteFileBytes(
      dir / "latin9.xml",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><document><Prix>9 990 \xA4</Prix></document>");
  XMLCursorPtr document = CreateXMLCursor();
  document->Load((dir / "latin9.xml").string());
  EXPECT_EQ(document->GetValue("Prix"), "9 990 €");
}

TEST(CursorLoad, DocumentWithoutDeclarationIsSavedWithoutOneInUtf8) {
  TempDir dir;
  XMLCursorPtr document = LoadedFrom("<r>é</r>");
  EXPECT_EQ(document->XML(), "<r>é</r>\r\n");
  document->Save((dir / "r.xml").string());
  EXPECT_EQ(ReadFileBytes(dir / "r.xml"), "<r>é</r>\r\n");
}

TEST(CursorLoad, DeclarationRemovedAsANodeIsNoLongerWritten) {
  TempDir dir;
  XMLCursorPtr document = LoadedFrom("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><!--c--><r>€</r>");
  document->DocumentCursor()->Delete();
  EXPECT_EQ(document->XML(), "<!--c-->\r\n<r>€</r>\r\n");
  document->Save((dir / "r.xml").string());
  EXPECT_EQ(ReadFileBytes(dir / "r.xml"), "<!--c-->\r\n<r>€</r>\r\n");
}

TEST(CursorSave, CreatesTwoMissingFoldersThenTheFile) {
  TempDir root;
  ScopedEnv env("KARBEX_ROOT", root.Path().string());
  XMLCursorPtr document = LoadedFrom(kThreeRecords);
  document->Save("C:\\WINDOWS\\TEMP\\Karbex\\feed.xml");
  EXPECT_TRUE(std::filesystem::is_directory(root / "c/WINDOWS/TEMP/Karbex"));
  EXPECT_EQ(ReadFileBytes(root / "c/WINDOWS/TEMP/Karbex/feed.xml"), document->XML());
}

TEST(CursorSave, FindsExistingFoldersWhateverTheirCase) {
  TempDir root;
  ScopedEnv env("KARBEX_ROOT", root.Path().string());
  std::filesystem::create_directories(root / "c/Windows/Temp");
  LoadedFrom("<r/>")->Save("C:\\WINDOWS\\TEMP\\Karbex\\feed.xml");
  EXPECT_TRUE(std::filesystem::exists(root / "c/Windows/Temp/Karbex/feed.xml"));
}

TEST(CursorSave, BareFileNameFails) {
  EXPECT_EQ(ErrorOf([] { LoadedFrom("<r/>")->Save("feed.xml"); }),
            "TXMLCursor.Save FileName: \"feed.xml\"\r\nCannot Create Blank Directory");
}

TEST(CursorSave, ReplacesAnExistingFileWhole) {
  TempDir dir;
  WriteFileBytes(dir / "feed.xml", std::string(4096, 'x'));
  LoadedFrom("<r/>")->Save((dir / "feed.xml").string());
  EXPECT_EQ(ReadFileBytes(dir / "feed.xml"), "<r/>\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(CursorSave, UnwritableTargetFailsWithTheSavePrefix) {
  TempDir dir;
  std::filesystem::create_directory(dir / "feed.xml");  // a folder stands in the way
  const std::string name = (dir / "feed.xml").string();
  const std::string message = ErrorOf([&] { LoadedFrom("<r/>")->Save(name); });
  EXPECT_EQ(message.rfind("TXMLCursor.Save FileName: \"" + name + "\"\r\nCannot write the file", 0), 0u)
      << message;
}

TEST(CursorSave, SavesWhateverThePosition) {
  TempDir dir;
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  records->Next();
  records->Next();
  records->Next();
  records->Save((dir / "all.xml").string());
  EXPECT_EQ(ReadFileBytes(dir / "all.xml"), LoadedFrom(kThreeRecords)->XML());
}

// A data document must never make the program read another file.
TEST(CursorSafeParsing, ExternalEntitiesAndDtdAreNotRead) {
  TempDir dir;
  WriteFileBytes(dir / "secret.txt", "SECRET");
  WriteFileBytes(dir / "defaults.dtd", "<!ATTLIST a leaked CDATA \"yes\">");
  WriteFileBytes(dir / "data.xml",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE document SYSTEM \"defaults.dtd\" [\n"
                 "<!ENTITY secret SYSTEM \"secret.txt\">\n<!ENTITY param SYSTEM \"file://" +
                     (dir / "secret.txt").string() +
                     "\">\n]>\n<document><a>&secret;</a><b>&param;</b></document>");
  XMLCursorPtr document = CreateXMLCursor();
  document->Load((dir / "data.xml").string());
  EXPECT_EQ(document->GetValue("a"), "");
  EXPECT_EQ(document->GetValue("b"), "");
  EXPECT_EQ(document->GetValue("a/@leaked"), "");
  EXPECT_EQ(document->XML().find("SECRET"), std::string::npos);
}

// Nor reach a host: the entity points at a listening socket, which must see no
// connection by the time the synchronous load has returned.
TEST(CursorSafeParsing, ExternalEntitiesAreNotFetched) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

  XMLCursorPtr document = LoadedFrom("<!DOCTYPE d SYSTEM \"" + url + "\" [<!ENTITY net SYSTEM \"" + url +
                                     "\">]><d><a>&net;</a></d>");
  EXPECT_EQ(document->GetValue("a"), "");
  pollfd pending{listener, POLLIN, 0};
  EXPECT_EQ(::poll(&pending, 1, 0), 0);
  ::close(listener);
}

TEST(CursorSafeParsing, EntityExpansionBombIsRefused) {
  std::string dtd = "<!DOCTYPE d [<!ENTITY x0 \"ha\">";
  for (int i = 1; i <= 9; ++i) {
    dtd += "<!ENTITY x" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) dtd += "&x" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  const std::string message = ErrorOf([&] { CreateXMLCursor()->LoadXML(dtd + "]><d>&x9;</d>"); });
  EXPECT_NE(message.find("entity"), std::string::npos) << message;
}

}  // namespace
}  // namespace karbex
