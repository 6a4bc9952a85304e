#pragma once

#include <optional>
#include <string>

// The dates the offline menus keep in the preferences, written as ISO 8601: a calendar day in the
// device's time zone as "2024-03-09", a moment as UTC "2024-03-09T17:05:00Z". A stored text that does not
// read back as one counts as absent.
namespace MenuDates {
// Days since 1970-01-01 of a local calendar day.
using Day = long;

Day Today();
std::string DayText(Day day);
std::optional<Day> ParseDay(const std::string& text);

// Whole seconds since 1970-01-01 00:00 UTC, from the engine's clock.
long long NowSeconds();
std::string MomentText(long long seconds);
std::optional<long long> ParseMoment(const std::string& text);
}  // namespace MenuDates
