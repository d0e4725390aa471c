#pragma once
// Local date and time formatting with the fixed French settings of the
// deployment (date separator "/", time separator ":", 24 hours), whatever the
// process locale says. Local time honours TZ.
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace karbex {

// Delphi-style pattern: yyyy, yy, mm, m, dd, d, hh, h, nn, n, ss, s, "/" and ":";
// "m"/"mm" right after an hour token means minutes. Other characters are copied.
// Used with "dd/mm/yyyy", "hh:mm:ss", "yyyymmddhhnn", "yyyymmddhhnnss", "yyyymmdd".
std::string FormatDateTime(std::string_view pattern, TimePoint when);

// "ddddd tt": the short date "dd/mm/yyyy", a blank and the long time "hh:mm:ss".
std::string FormatLogTimestamp(TimePoint when);

// Local calendar time broken down (no locale involved).
struct LocalDateTime {
  int year, month, day, hour, minute, second, millisecond;
};
LocalDateTime ToLocal(TimePoint when);

// Delphi TDateTime of the local time: days since 30 Dec 1899, time as fraction.
double ToDelphiDateTime(TimePoint when);

}  // namespace karbex
