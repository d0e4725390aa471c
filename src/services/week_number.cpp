#include "services/week_number.h"

#include <chrono>

namespace karbex {
namespace {

using std::chrono::sys_days;

constexpr long kMillisecondsPerDay = 24L * 60 * 60 * 1000;

sys_days NewYearsDay(int year) {
  return sys_days{std::chrono::year{year} / std::chrono::January / 1};
}

// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(sys_days day) { return static_cast<int>(std::chrono::weekday{day}.c_encoding()); }

long MillisecondOfDay(const LocalDateTime& when) {
  return ((when.hour * 60L + when.minute) * 60L + when.second) * 1000L + when.millisecond;
}

// Whole days since 1 January of the date's year, rounded to the nearest day,
// half a day to the even neighbour (the rounding of the date arithmetic the
// week rule was written with).
long RoundedDaysSinceNewYear(const LocalDateTime& when) {
  const sys_days date{std::chrono::year{when.year} / std::chrono::month{static_cast<unsigned>(when.month)} /
                      std::chrono::day{static_cast<unsigned>(when.day)}};
  const long days = (date - NewYearsDay(when.year)).count();
  const long twiceTime = 2 * MillisecondOfDay(when);
  if (twiceTime > kMillisecondsPerDay) return days + 1;
  if (twiceTime == kMillisecondsPerDay) return days + days % 2;
  return days;
}

}  // namespace

int WeekNumber(const LocalDateTime& when) {
  const int firstDay = DayOfWeek(NewYearsDay(when.year));
  const long days = RoundedDaysSinceNewYear(when);
  const int week = static_cast<int>((days + firstDay) / 7) + (firstDay <= 3 ? 1 : 0);
  if (firstDay == 3) return week;
  if (week == 0) return WeekNumber(LocalDateTime{when.year - 1, 12, 31, 0, 0, 0, 0});
  if (week == 53) return DayOfWeek(NewYearsDay(when.year + 1)) <= 3 ? 1 : 53;
  return week;
}

int WeekNumber(TimePoint when) { return WeekNumber(ToLocal(when)); }

}  // namespace karbex
