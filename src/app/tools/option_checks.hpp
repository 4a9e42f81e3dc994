// Checks for the numbers and dates the command line takes, each refusing a bad value with one plain line
// ("--matches: must be a whole number of at least 1") before the value is converted, so a sign never wraps round.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string_view>

#include "engine/core/clock.hpp"

namespace hoopduel::app {

// Digits only, from `lowest` to the largest value of the option's type (`highest`).
CLI::Validator WholeNumber(unsigned long long lowest, unsigned long long highest);
// A finite number of seconds above 0.
CLI::Validator PositiveSeconds();
// A calendar day written YYYY-MM-DD that exists (no 30 February), years 1 to 9999.
CLI::Validator CalendarDay();
std::optional<engine::CalendarDate> ParseCalendarDay(std::string_view text);

}  // namespace hoopduel::app
