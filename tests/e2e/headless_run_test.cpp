// The real executable run headless: what a scheduler sees.
#include <gtest/gtest.h>

#include "test_support.h"

namespace karbex {
namespace {

using testing::KarbexExe;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

// Each test gets a fresh temporary root containing c/WINDOWS/TEMP, the folder Log reads from.
class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() { std::filesystem::create_directories(root.Path() / "c/WINDOWS/TEMP"); }

  ProcessResult Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), KarbexExe().string());
    // The executable path becomes the first argument. KARBEX_INI names a file that exists only
    // when a test writes it, and the display variables are given no value.
    return RunProcess(arguments, {{"KARBEX_ROOT", root.Path().string()},
                                  {"WINDIR", "C:\\WINDOWS"},
                                  {"KARBEX_INI", (root.Path() / "Karbex.ini").string()},
                                  {"DISPLAY", std::nullopt},
                                  {"WAYLAND_DISPLAY", std::nullopt}});
  }
  // Resolves a log name inside the temporary root's c/WINDOWS/TEMP folder.
  std::filesystem::path Log(const std::string& name) { return root.Path() / "c/WINDOWS/TEMP" / name; }

  TempDir root;
};

TEST_F(HeadlessRunTest, WrongCommandLinesExit64AndStartNoLog) {
  // The cases are: --headless alone, an option with a leading space, two options, an empty option,
  // and an unknown option without --headless.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--headless"}, {"--headless", " LARGUS"}, {"--headless", "a", "b"}, {"--headless", ""}, {"NOPE"}}) {
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 64) << arguments.back();
    // The usage text on stderr is expected to name LARGUS, and stdout stays empty.
    EXPECT_NE(result.err.find("Syntax : Karbex \"option\""), std::string::npos);
    EXPECT_NE(result.err.find("LARGUS"), std::string::npos);
    EXPECT_EQ(result.out, "");
  }
  // A rejected command line writes no log at all.
  EXPECT_TRUE(std::filesystem::is_empty(root.Path() / "c/WINDOWS/TEMP"));
}

TEST_F(HeadlessRunTest, LowerCaseOptionIsDispatchedAndStartsItsLog) {
  // "largus" is accepted in lower case, and its log name uses the upper-case option.
  const ProcessResult result = Run({"--headless", "largus"});
  EXPECT_TRUE(std::filesystem::exists(Log("TolvaneLARGUS.log")));
  EXPECT_NE(result.out.find("-> \n"), std::string::npos);
  // Without a configuration file the warning is kept in the option-less log.
  EXPECT_NE(testing::ReadFileBytes(Log("Tolvane.log")).find("Fichier INI non trouv\xE9 : "), std::string::npos);
  EXPECT_NE(result.out.find("Fichier INI non trouvé : "), std::string::npos);  // UTF-8 on the terminal
}

TEST_F(HeadlessRunTest, ExporterMissingFromThisBuildStopsWithStatus2) {
  // A minimal configuration file is written so the INI warning does not appear.
  testing::WriteFileBytes(root.Path() / "Karbex.ini", "[Options]\r\n");
  // Here the option comes before --headless, and the run still reaches the exporter.
  const ProcessResult result = Run({"AXECIBLES", "--headless"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("AxeCibles"), std::string::npos);
  EXPECT_NE(result.err.find("pas disponible"), std::string::npos);
}

TEST_F(HeadlessRunTest, MissingLogFolderStopsWithStatus2) {
  // Removing the log folder makes the run stop with status 2, with a message naming Tolvane.
  std::filesystem::remove(root.Path() / "c/WINDOWS/TEMP");
  const ProcessResult result = Run({"--headless", "VPN"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("Tolvane"), std::string::npos);
}

TEST_F(HeadlessRunTest, ConfigurationFileBesideTheExecutableIsFoundWithoutRegardToCase) {
  // The executable is copied into bin and KARBEX_INI is left unset, so the configuration is looked
  // for beside the copy.
  const std::filesystem::path copy = root.Path() / "bin/karbex";
  std::filesystem::create_directories(copy.parent_path());
  std::filesystem::copy_file(KarbexExe(), copy);
  // The file is written in upper case; the run must still find it and print no INI warning.
  testing::WriteFileBytes(root.Path() / "bin/KARBEX.INI", "[Options]\r\n");
  const ProcessResult found = RunProcess({copy.string(), "--headless", "VPN"},
                                         {{"KARBEX_ROOT", root.Path().string()}, {"WINDIR", "C:\\WINDOWS"},
                                          {"KARBEX_INI", std::nullopt}});
  EXPECT_EQ(found.out.find("Fichier INI non trouv"), std::string::npos) << found.out;
  std::filesystem::remove(root.Path() / "bin/KARBEX.INI");
  const ProcessResult missing = RunProcess({copy.string(), "--headless", "VPN"},
                                           {{"KARBEX_ROOT", root.Path().string()}, {"WINDIR", "C:\\WINDOWS"},
                                            {"KARBEX_INI", std::nullopt}});
  // After the file is removed, the warning names the expected path bin/Karbex.ini.
  EXPECT_NE(missing.out.find("Fichier INI non trouvé : " + (root.Path() / "bin/Karbex.ini").string()),
            std::string::npos)
      << missing.out;
}

TEST_F(HeadlessRunTest, HelpListsTheOptions) {
  // --help exits 0 and its listing includes ANNONCESJAUNES.
  const ProcessResult result = Run({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("ANNONCESJAUNES"), std::string::npos);
}

}  // namespace
}  // namespace karbex
