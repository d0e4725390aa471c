#include "platform/date_format.h"

#include <gtest/gtest.h>

#include <clocale>

#include "test_support.h"

namespace karbex {
namespace {

using namespace std::chrono;
using testing::ScopedEnv;

TimePoint Utc(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(DateFormatTest, FormatsEveryPatternTheProgramUses) {
  ScopedEnv tz("TZ", "UTC");
  tzset();
  const TimePoint t = Utc(2010, 12, 8, 14, 3, 27);
  const std::pair<const char*, const char*> cases[] = {
      {"dd/mm/yyyy", "08/12/2010"},   {"hh:mm:ss", "14:03:27"},
      {"yyyymmddhhnn", "201012081403"}, {"yyyymmddhhnnss", "20101208140327"},
      {"yyyymmdd", "20101208"},
  };
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(FormatDateTime(pattern, t), expected) << pattern;
  EXPECT_EQ(FormatLogTimestamp(t), "08/12/2010 14:03:27");
}

TEST(DateFormatTest, HonoursTheLocalTimeZoneAndIgnoresTheLocale) {
  ScopedEnv tz("TZ", "Europe/Paris");
  tzset();
  std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(FormatLogTimestamp(Utc(2011, 7, 1, 22, 30, 0)), "02/07/2011 00:30:00");  // summer time, UTC+2
  EXPECT_EQ(FormatLogTimestamp(Utc(2011, 1, 1, 8, 5, 9)), "01/01/2011 09:05:09");
  std::setlocale(LC_ALL, "C");
  unsetenv("TZ");
  tzset();
}

TEST(DateFormatTest, DelphiDateTimeCountsDaysFrom1899) {
  ScopedEnv tz("TZ", "UTC");
  tzset();
  EXPECT_DOUBLE_EQ(ToDelphiDateTime(Utc(1899, 12, 30, 0, 0, 0)), 0.0);
  EXPECT_DOUBLE_EQ(ToDelphiDateTime(Utc(2009, 2, 7, 12, 0, 0)), 39851.5);
}

}  // namespace
}  // namespace karbex
