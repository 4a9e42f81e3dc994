// Checks for the numbers the command line takes, each refusing a bad value with one plain line ("--matches:
// must be a whole number of at least 1") before the value is converted, so a sign never wraps round.
#pragma once

#include <CLI/CLI.hpp>

namespace hoopduel::app {

// Digits only, from `lowest` to the largest value of the option's type (`highest`).
CLI::Validator WholeNumber(unsigned long long lowest, unsigned long long highest);
// A finite number of seconds above 0.
CLI::Validator PositiveSeconds();

}  // namespace hoopduel::app
