/*
 * Breaks a time point into local calendar fields with localtime_r, so every result follows the
 * process time zone. Those fields are then either rendered through a pattern, walked one run of
 * equal letters at a time, or turned into a day count from 30 Dec 1899 plus a fraction of the day.
 */
#include "platform/date_format.h"

#include <cctype>
#include <ctime>

namespace karbex {
namespace {

std::string Digits(int value, int width) {
  std::string text = std::to_string(value);  // integers only: no locale involved
  // Pads with zeros on the left only, so a wider value stays whole: Digits(7, 2) gives "07" and
  // Digits(2024, 2) gives "2024".
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

// Counts how many characters from `at` repeat the same letter, ignoring case; "yyyy" at 0 gives 4,
// so the formatter consumes the whole token in one step.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
  std::size_t end = at;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at])));
  while (end < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[end])) == c) ++end;
  return end - at;
}

}  // namespace

LocalDateTime ToLocal(TimePoint when) {
  const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(when);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when - seconds).count();
  const std::time_t time = std::chrono::system_clock::to_time_t(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     static_cast<int>(millis)};
}

std::string FormatDateTime(std::string_view pattern, TimePoint when) {
  const LocalDateTime t = ToLocal(when);
  std::string out;
  bool afterHour = false;  // Delphi reads "m" right after an hour as minutes
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    const std::size_t n = RunLength(pattern, i);
    switch (c) {
      // One or two y's give the two-digit year and three or more the four-digit year; 2024 with
      // "yy" gives "24".
      case 'y': out += n <= 2 ? Digits(t.year % 100, 2) : Digits(t.year, 4); afterHour = false; break;
      // In "hh:mm" the ':' leaves afterHour set, so "mm" prints minutes; in "dd/mm" the 'd'
      // cleared it, so "mm" prints the month.
      case 'm': out += Digits(afterHour ? t.minute : t.month, n >= 2 ? 2 : 1); afterHour = false; break;
      case 'd': out += Digits(t.day, n >= 2 ? 2 : 1); afterHour = false; break;
      case 'h': out += Digits(t.hour, n >= 2 ? 2 : 1); afterHour = true; break;
      case 'n': out += Digits(t.minute, n >= 2 ? 2 : 1); afterHour = false; break;
      case 's': out += Digits(t.second, n >= 2 ? 2 : 1); afterHour = false; break;
      default: out.append(pattern.substr(i, n)); break;  // separators keep afterHour ("hh:mm")
    }
    i += n;
  }
  return out;
}

std::string FormatLogTimestamp(TimePoint when) {
  return FormatDateTime("dd/mm/yyyy", when) + " " + FormatDateTime("hh:mm:ss", when);
}

double ToDelphiDateTime(TimePoint when) {
  const LocalDateTime t = ToLocal(when);
  // Days from 1899-12-30 to the local calendar date (civil-from-days arithmetic).
  const std::chrono::year_month_day date{std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
                                         std::chrono::day{static_cast<unsigned>(t.day)}};
  const std::chrono::year_month_day epoch{std::chrono::year{1899}, std::chrono::month{12}, std::chrono::day{30}};
  const auto days = (std::chrono::sys_days{date} - std::chrono::sys_days{epoch}).count();
  // 18:00:00.000 gives 64800 / 86400 = 0.75, so that evening of local date 1900-01-01 becomes 2 +
  // 0.75 = 2.75.
  const double fraction = (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0) / 86400.0;
  return static_cast<double>(days) + fraction;
}

}  // namespace karbex
