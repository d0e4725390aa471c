#include "runcontrol/config_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace karbex {
namespace {

using testing::TempDir;

class ConfigFileTest : public ::testing::Test {
 protected:
  ConfigFile Write(const std::string& text) {
    testing::WriteFileBytes(dir / "Karbex.ini", text);
    return ConfigFile((dir / "Karbex.ini").string());
  }
  TempDir dir;
};

struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;
};

TEST_F(ConfigFileTest, FollowsThePrivateProfileRules) {
  const ConfigFile ini = Write(
      "; a comment\r\n"
      "[Options]\r\n"
      "Debug=\r\n"
      "PathImages =  c:\\images  \r\n"
      ";URLImages=http://commented.example\r\n"
      "[paruvendu]\r\n"
      "TestFTPFotheq=00\n"
      "User=\"quoted user\"\n"
      "PassWord='single'\n"
      "PathFTP=\"unbalanced\n"
      "Inner=a \"b\" c\n"
      "Blank=   \n"
      "[PARUVENDU]\n"
      "User=second section is not read\n"
      "[Fotheq]\n"
      "ServeurFTP=ftp.example:2121\n"
      "user=first\n"
      "USER=second\n");
  const ReadCase cases[] = {
      {"Options", "Debug", ""},                         // present and empty: not the default
      {"OPTIONS", "pathimages", "c:\\images"},          // names ignore case, blanks dropped
      {"Options", "URLImages", "<default>"},            // commented out
      {"PARUVENDU", "TestFTPFotheq", "00"},             // lower-case section header
      {"PARUVENDU", "User", "quoted user"},
      {"PARUVENDU", "PassWord", "single"},
      {"PARUVENDU", "PathFTP", "\"unbalanced"},
      {"PARUVENDU", "Inner", "a \"b\" c"},
      {"PARUVENDU", "Blank", ""},
      {"Fotheq", "ServeurFTP", "ftp.example:2121"},
      {"Fotheq", "User", "first"},
      {"Missing", "User", "<default>"},
      {"Fotheq", "Missing", "<default>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected) << c.key;
}

TEST_F(ConfigFileTest, CutsValuesAt2047Characters) {
  const ConfigFile ini = Write("[S]\nK=" + std::string(3000, 'v') + "\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), std::string(2047, 'v'));
}

TEST_F(ConfigFileTest, MissingFileGivesEveryDefault) {
  const ConfigFile ini((dir / "absent.ini").string());
  EXPECT_FALSE(ini.Exists());
  EXPECT_EQ(ini.ReadString("Options", "Debug", "1"), "1");
}

TEST_F(ConfigFileTest, ReadsTheFileAtEveryCall) {
  const ConfigFile ini = Write("[S]\nK=before\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "before");
  Write("[S]\nK=after\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "after");
}

TEST_F(ConfigFileTest, KeepsWindows1252Bytes) {
  const ConfigFile ini = Write("[StrInfoLog]\nSubject=mise \xE0 jour\n");
  EXPECT_EQ(ini.ReadString("StrInfoLog", "Subject", ""), "mise \xE0 jour");
}

}  // namespace
}  // namespace karbex
