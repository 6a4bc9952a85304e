/*
 * Converts between day numbers, second counts and their ISO texts. Both text forms rest on the
 * same pair of civil-date conversions, and parsing runs that pair forth and back to reject days
 * that do not exist. Today uses the device's time zone, while moments are plain UTC arithmetic.
 */
#include "gameplay/menus/menu_dates.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/engine.h"

namespace MenuDates {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil-date algorithms).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day last; January and February belong to
  // the year before. So 1970-01-01 is handled as year 1969, day 306, and comes out as 0.
  y -= m <= 2;
  // Rounds down for negative years too: year -1 falls in era -1, not 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March, so 10 and 11 are January and February, and the next line moves those two
  // into the following year.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

bool Digits(const std::string& text, size_t at, size_t count, int& value) {
  // Checked before any character is read, so short text fails instead of being read past its end.
  // Signs and spaces fail as well.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "YYYY-MM-DD" at the start of `text`, checked to be a real day.
std::optional<Day> ReadDay(const std::string& text) {
  int y, m, d;
  if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, m) ||
      text[7] != '-' || !Digits(text, 8, 2, d) || m < 1 || m > 12 || d < 1)
    return std::nullopt;
  // A day past the end of its month still gets a number, that of a later day: 2023-02-30 turns
  // into 2 March. Reading the number back and comparing exposes it.
  const Day day = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  long y2;
  unsigned m2, d2;
  CivilFromDays(day, y2, m2, d2);
  if (y2 != y || static_cast<int>(m2) != m || static_cast<int>(d2) != d) return std::nullopt;  // 31 April
  return day;
}

}  // namespace

Day Today() {
  const std::time_t now = static_cast<std::time_t>(NowSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

std::string DayText(Day day) {
  long y;
  unsigned m, d;
  CivilFromDays(day, y, m, d);
  return fmt::format("{:04}-{:02}-{:02}", y, m, d);
}

std::optional<Day> ParseDay(const std::string& text) {
  // ReadDay looks only at the start of the text, so the length test keeps a full moment from
  // passing as a day.
  if (text.size() != 10) return std::nullopt;
  return ReadDay(text);
}

long long NowSeconds() {
  return static_cast<long long>(std::floor(engine::Eng().clock().NowMs() / 1000.0));
}

std::string MomentText(long long seconds) {
  // Rounds down before 1970 as well: -1 gives day -1 and a rest of 86399, so 1969-12-31T23:59:59Z.
  const long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const long long rest = seconds - days * 86400;
  return fmt::format("{}T{:02}:{:02}:{:02}Z", DayText(static_cast<Day>(days)), rest / 3600, rest / 60 % 60,
                     rest % 60);
}

std::optional<long long> ParseMoment(const std::string& text) {
  int h, mi, s;
  // The length is tested first, which keeps the fixed positions after it in range.
  if (text.size() != 20 || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' ||
      !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s) || text[19] != 'Z' || h > 23 ||
      mi > 59 || s > 59)
    return std::nullopt;
  const auto day = ReadDay(text);
  if (!day) return std::nullopt;
  return static_cast<long long>(*day) * 86400 + static_cast<long long>(h) * 3600 +
         static_cast<long long>(mi) * 60 + s;
}

}  // namespace MenuDates
