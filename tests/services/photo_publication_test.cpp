// Photo publication against a real photo server (FTP on 127.0.0.1), through
// the program's own path: settings fields, run state, run log, labels.
#include "services/photo_publication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ftp_service_fixture.h"

namespace karbex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testing::kAlicePassword;
using testing::kReaderPassword;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace fs = std::filesystem;

class PhotoPublicationTest : public testing::FtpServiceTest {
 protected:
  PhotoPublicationTest() {
    fs::create_directories(dir_ / "alice" / "fotheq");
    fs::create_directories(dir_ / "root" / "c" / "temp" / "photos");
    context_.State().PathImages = "C:\\images";
    context_.State().PhotoCopyFolder = "C:\\TEMP\\Photos";
    SetPhotoServer(server_.Host(), "alice", kAlicePassword);
  }

  void SetPhotoServer(const std::string& host, const std::string& user, const std::string& password) {
    window_.SetField(SettingsField::ServeurFotheq, host);
    window_.SetField(SettingsField::UserFotheq, user);
    window_.SetField(SettingsField::PasswordFotheq, password);
    window_.SetField(SettingsField::RepertFotheq, "fotheq");
  }

  void Checking(bool check) { context_.State().CheckPhotoServer = check; }

  // A photo of the local photo folder; its content names it.
  void LocalPhoto(const std::string& name) { WriteFileBytes(dir_ / "root" / "c" / "images" / name, "jpeg " + name); }
  void ServerPhoto(const std::string& name) { WriteFileBytes(dir_ / "alice" / "fotheq" / name, "old " + name); }
  fs::path OnServer(const std::string& name) { return dir_ / "alice" / "fotheq" / name; }
  fs::path Copy(const std::string& name) { return dir_ / "root" / "c" / "temp" / "photos" / name; }
};

TEST_F(PhotoPublicationTest, UploadsAPhotoAndItsCompanionMissingOnTheServer) {
  Checking(true);
  LocalPhoto("123.jpg");
  LocalPhoto("123m.jpg");
  PublishPhoto(context_, "123.jpg");

  EXPECT_THAT(LogMessages(), ElementsAre("Update 1 : 123.jpg", "Update 2 : 123m.jpg"));
  EXPECT_EQ(context_.State().PhotoUpdateCount, 2);
  EXPECT_EQ(ReadFileBytes(OnServer("123.jpg")), "jpeg 123.jpg");
  EXPECT_EQ(ReadFileBytes(OnServer("123m.jpg")), "jpeg 123m.jpg");
  EXPECT_THAT(server_.Commands("USER"), SizeIs(1));
}

TEST_F(PhotoPublicationTest, PhotosPresentOnTheServerAreLeftAlone) {
  Checking(true);
  LocalPhoto("123.jpg");
  LocalPhoto("123m.jpg");
  ServerPhoto("123.jpg");
  ServerPhoto("123m.jpg");
  PublishPhoto(context_, "123.jpg");

  EXPECT_THAT(LogMessages(), IsEmpty());
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
  EXPECT_EQ(context_.State().PhotoUpdateCount, 0);
}

TEST_F(PhotoPublicationTest, WithoutCheckNothingIsLoggedOrUploadedButTheServerIsAsked) {
  Checking(false);
  LocalPhoto("123.jpg");
  PublishPhoto(context_, "123.jpg");
  PublishPhoto(context_, "999.jpg");

  EXPECT_THAT(LogMessages(), IsEmpty());
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
  EXPECT_THAT(server_.Commands("MDTM"), ElementsAre("MDTM 123.jpg", "MDTM 123m.jpg", "MDTM 999.jpg", "MDTM 999m.jpg"));
  EXPECT_EQ(context_.State().PhotoUpdateCount, 0);
}

TEST_F(PhotoPublicationTest, APhotoFoundNowhereIsReported) {
  Checking(true);
  PublishPhoto(context_, "123.jpg");
  EXPECT_THAT(LogMessages(), ElementsAre("Pb Existence : 123.jpg", "Pb Existence : 123m.jpg"));
}

TEST_F(PhotoPublicationTest, APhotoOnlyOnTheServerIsFine) {
  Checking(true);
  ServerPhoto("123.jpg");
  ServerPhoto("123m.jpg");
  PublishPhoto(context_, "123.jpg");
  EXPECT_THAT(LogMessages(), IsEmpty());
}

TEST_F(PhotoPublicationTest, AnUpperCaseExtensionGetsALowerCaseCompanion) {
  Checking(true);
  LocalPhoto("123.JPG");
  LocalPhoto("123m.jpg");
  PublishPhoto(context_, "123.JPG");

  EXPECT_THAT(LogMessages(), ElementsAre("Update 1 : 123.JPG", "Update 2 : 123m.jpg"));
  EXPECT_THAT(server_.Commands("STOR"), ElementsAre("STOR 123.JPG", "STOR 123m.jpg"));
}

TEST_F(PhotoPublicationTest, AnUnreachableServerCountsEveryLocalPhotoAndReportsTheFailedUploads) {
  Checking(true);
  SetPhotoServer("127.0.0.1:1", "alice", kAlicePassword);
  LocalPhoto("123.jpg");
  LocalPhoto("123m.jpg");
  PublishPhoto(context_, "123.jpg");

  EXPECT_THAT(LogMessages(), ElementsAre("Update 1 : 123.jpg", "Erreur Update : 123.jpg", "Update 2 : 123m.jpg",
                                         "Erreur Update : 123m.jpg"));
}

TEST_F(PhotoPublicationTest, ARefusedUploadIsReported) {
  Checking(true);
  SetPhotoServer(server_.Host(), "reader", kReaderPassword);
  fs::create_directories(dir_ / "reader" / "fotheq");
  LocalPhoto("123.jpg");
  PublishPhoto(context_, "123.jpg");

  EXPECT_THAT(LogMessages(), ElementsAre("Update 1 : 123.jpg", "Erreur Update : 123.jpg", "Pb Existence : 123m.jpg"));
}

TEST_F(PhotoPublicationTest, OneConnectionServesAllPhotos) {
  Checking(true);
  for (const char* name : {"1.jpg", "1m.jpg", "2.jpg", "2m.jpg"}) LocalPhoto(name);
  PublishPhoto(context_, "1.jpg");
  PublishPhoto(context_, "2.jpg");

  EXPECT_THAT(server_.Commands("USER"), SizeIs(1));
  EXPECT_THAT(server_.Commands("CWD"), ElementsAre("CWD fotheq"));
  EXPECT_THAT(server_.Commands("STOR"), SizeIs(4));
}

TEST_F(PhotoPublicationTest, LabelsShowThePhotoHandledAndTheLastUpdate) {
  Checking(true);
  context_.State().PhotoCount = 7;
  LocalPhoto("123.jpg");
  LocalPhoto("123m.jpg");
  PublishPhoto(context_, "123.jpg");

  EXPECT_EQ(window_.Label1(), "Image 7 : C:\\images\\123m.jpg");
  EXPECT_EQ(window_.Label2(), "Update 2 : C:\\images\\123m.jpg - on transfert");
}

TEST_F(PhotoPublicationTest, ConnectingAppendsToLabel1) {
  context_.Window().SetLabel1("Image 1 : C:\\images\\5.jpg");
  ImageExistsOnServer(context_, "5.jpg");
  EXPECT_EQ(window_.Label1(), "Image 1 : C:\\images\\5.jpg - on connection 5.jpg");

  ImageExistsOnServer(context_, "5m.jpg");
  EXPECT_EQ(window_.Label1(), "Image 1 : C:\\images\\5.jpg - on connection 5.jpg");
}

TEST_F(PhotoPublicationTest, UploadImageConnectsWhenNeededAndReportsTheOutcome) {
  LocalPhoto("5.jpg");
  context_.Window().SetLabel1("L1");
  context_.Window().SetLabel2("L2");

  EXPECT_TRUE(UploadImage(context_, "C:\\images\\5.jpg"));
  EXPECT_EQ(window_.Label1(), "L1 - on connection");
  EXPECT_EQ(window_.Label2(), "L2 - on transfert");
  EXPECT_EQ(ReadFileBytes(OnServer("5.jpg")), "jpeg 5.jpg");
  EXPECT_FALSE(UploadImage(context_, "C:\\images\\absent.jpg"));
}

struct ExistenceCase {
  const char* name;
  bool check;
  bool onServer;
  bool reachable;
  bool expected;
};

void PrintTo(const ExistenceCase& value, std::ostream* out) { *out << value.name; }

class ImageExistsOnServerTest : public PhotoPublicationTest, public ::testing::WithParamInterface<ExistenceCase> {};

TEST_P(ImageExistsOnServerTest, AnswersFromTheServerOnlyWhenChecking) {
  const ExistenceCase& c = GetParam();
  Checking(c.check);
  if (c.onServer) ServerPhoto("5.jpg");
  if (!c.reachable) SetPhotoServer(server_.Host(), "alice", "wrong");

  EXPECT_EQ(ImageExistsOnServer(context_, "5.jpg"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageExistsOnServerTest,
                         ::testing::Values(ExistenceCase{"CheckPresent", true, true, true, true},
                                           ExistenceCase{"CheckAbsent", true, false, true, false},
                                           ExistenceCase{"CheckLoginRefused", true, true, false, false},
                                           ExistenceCase{"NoCheckAbsent", false, false, true, true},
                                           ExistenceCase{"NoCheckLoginRefused", false, false, false, true}),
                         [](const auto& info) { return info.param.name; });

struct UnsafeName {
  const char* name;
  std::string fileName;
  std::string logged;
};

void PrintTo(const UnsafeName& value, std::ostream* out) { *out << value.name; }

class PhotoUnsafeNameTest : public PhotoPublicationTest, public ::testing::WithParamInterface<UnsafeName> {};

TEST_P(PhotoUnsafeNameTest, IsReportedAndNeitherReadNorSentToTheServer) {
  Checking(true);
  WriteFileBytes(dir_ / "root" / "c" / "secret.jpg", "secret");
  WriteFileBytes(dir_ / "root" / "c" / "secretm.jpg", "secret");
  PublishPhoto(context_, GetParam().fileName);
  PublishNumberedPhoto(context_, 1, GetParam().fileName, "REF");

  EXPECT_THAT(LogMessages(), ElementsAre("Pb Existence : " + GetParam().logged, "Pb Existence : " + GetParam().logged));
  EXPECT_THAT(server_.Commands("MDTM"), IsEmpty());
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
  EXPECT_THAT(server_.Commands("DELE"), IsEmpty());
  EXPECT_FALSE(fs::exists(Copy("REF_1.jpg")));
  EXPECT_EQ(context_.State().PhotoCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PhotoUnsafeNameTest,
    ::testing::Values(UnsafeName{"BackslashParent", "..\\secret.jpg", "..\\secret.jpg"},
                      UnsafeName{"CommandInjection", "1.jpg\r\nDELE 2.jpg", "1.jpg??DELE 2.jpg"},
                      UnsafeName{"LineFeed", "1.jpg\nx", "1.jpg?x"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhotoPublicationTest, PublishPhotoRefusesASlashInTheName) {
  Checking(true);
  PublishPhoto(context_, "../secret.jpg");
  EXPECT_THAT(LogMessages(), ElementsAre("Pb Existence : ../secret.jpg"));
  EXPECT_THAT(server_.Commands("MDTM"), IsEmpty());
}

TEST_F(PhotoPublicationTest, NumberedCopiesAreNamedByReferenceAndNumberAndNothingIsUploaded) {
  Checking(true);
  for (const char* name : {"123.jpg", "123m.jpg", "124.jpg", "124m.jpg"}) LocalPhoto(name);
  ServerPhoto("124.jpg");
  ServerPhoto("124m.jpg");
  PublishNumberedPhoto(context_, 1, "123.jpg", "LERX07-1234");
  PublishNumberedPhoto(context_, 2, "http://photos.dorvane.example/fotheq/124.jpg", "LERX07-1234");

  EXPECT_EQ(ReadFileBytes(Copy("LERX07-1234_1.jpg")), "jpeg 123.jpg");
  EXPECT_EQ(ReadFileBytes(Copy("LERX07-1234_2.jpg")), "jpeg 124.jpg");
  EXPECT_FALSE(fs::exists(Copy("LERX07-1234_1m.jpg")));
  EXPECT_THAT(LogMessages(), ElementsAre("Update 1 : 123.jpg", "Update 2 : 123m.jpg"));
  EXPECT_EQ(context_.State().PhotoCount, 2);
  EXPECT_EQ(context_.State().PhotoUpdateCount, 2);
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
  EXPECT_EQ(window_.Label1(), "Image 2 : C:\\images\\124.jpg");
  EXPECT_EQ(window_.Label2(), "Update 2 : C:\\images\\123m.jpg");
}

TEST_F(PhotoPublicationTest, ANumberedCopyReplacesAnOlderOne) {
  LocalPhoto("123.jpg");
  WriteFileBytes(Copy("R_1.jpg"), "an older photo, longer than the new one");
  PublishNumberedPhoto(context_, 1, "123.jpg", "R");
  EXPECT_EQ(ReadFileBytes(Copy("R_1.jpg")), "jpeg 123.jpg");
}

TEST_F(PhotoPublicationTest, ANumberedPhotoMissingLocallyIsReportedWithoutAskingTheServer) {
  Checking(true);
  LocalPhoto("125m.jpg");
  PublishNumberedPhoto(context_, 1, "125.jpg", "R");

  EXPECT_THAT(LogMessages(), ElementsAre("Pb Existence : 125.jpg", "Update 1 : 125m.jpg"));
  EXPECT_THAT(server_.Commands("MDTM"), ElementsAre("MDTM 125m.jpg"));
  EXPECT_FALSE(fs::exists(Copy("R_1.jpg")));
  EXPECT_EQ(context_.State().PhotoCount, 1);
}

TEST_F(PhotoPublicationTest, ANumberedPhotoWithoutCompanionReportsTheCompanion) {
  Checking(false);
  LocalPhoto("126.jpg");
  PublishNumberedPhoto(context_, 3, "126.jpg", "R");

  EXPECT_THAT(LogMessages(), ElementsAre("Pb Existence : 126m.jpg"));
  EXPECT_THAT(server_.Commands("MDTM"), ElementsAre("MDTM 126.jpg"));
  EXPECT_TRUE(fs::exists(Copy("R_3.jpg")));
}

TEST_F(PhotoPublicationTest, AReferenceThatWouldLeaveTheCopyFolderMakesNoCopy) {
  Checking(false);
  LocalPhoto("123.jpg");
  LocalPhoto("123m.jpg");
  PublishNumberedPhoto(context_, 1, "123.jpg", "..\\..\\escaped");

  EXPECT_FALSE(fs::exists(dir_ / "root" / "c" / "escaped_1.jpg"));
  EXPECT_EQ(context_.State().PhotoCount, 1);
  EXPECT_THAT(server_.Commands("MDTM"), ElementsAre("MDTM 123.jpg", "MDTM 123m.jpg"));
}

TEST(CompanionNameTest, ReplacesEveryJpgIgnoringCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"123.jpg", "123m.jpg"},
      {"123.JPG", "123m.jpg"},
      {"C:\\images\\123.Jpg", "C:\\images\\123m.jpg"},
      {"a.jpg.jpg", "am.jpgm.jpg"},
      {"noextension", "noextension"},
  };
  for (const auto& [photo, companion] : cases) EXPECT_EQ(CompanionName(photo), companion) << photo;
}

}  // namespace
}  // namespace karbex
