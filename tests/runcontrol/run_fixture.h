#pragma once
// A run context on a headless window, a fixed clock and temporary folders.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "runcontrol/headless_window.h"
#include "runcontrol/run_context.h"
#include "test_support.h"

namespace karbex {

class RunFixture : public ::testing::Test {
 protected:
  explicit RunFixture(std::vector<std::string> parameters = {"/opt/karbex/karbex"})
      : context(window, clock, std::move(parameters)) {
    std::filesystem::create_directories(root.Path() / "c/WINDOWS/TEMP");
    tzset();  // localtime_r does not read TZ again by itself
  }

  std::filesystem::path LogFile(const std::string& name) const { return root.Path() / "c/WINDOWS/TEMP" / name; }

  testing::TempDir root;
  testing::ScopedEnv rootEnv{"KARBEX_ROOT", root.Path().string()};
  testing::ScopedEnv winDirEnv{"WINDIR", "C:\\WINDOWS"};
  testing::ScopedEnv tzEnv{"TZ", "UTC"};
  FixedClock clock{std::chrono::sys_days{std::chrono::year{2010} / 12 / 8} + std::chrono::hours{14} +
                   std::chrono::minutes{3} + std::chrono::seconds{27}};
  HeadlessWindow window{nullptr, nullptr};
  RunContext context;
};

}  // namespace karbex
