/*
 * Builds the CLI11 validators that vet option text: each returns an empty string to accept it, or
 * the message to show. CalendarDay wraps ParseCalendarDay, which also hands back the date, so
 * check and parsed value follow the same rules.
 */
#include "app/tools/option_checks.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace hoopduel::app {

CLI::Validator WholeNumber(unsigned long long lowest, unsigned long long highest) {
  const std::string rule = "must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
  return CLI::Validator(
      [lowest, highest, rule](std::string& text) -> std::string {
        // strtoull would accept "-1" and wrap it to a huge value, so non-digits are refused first.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
          return rule + ", not \"" + text + "\"";
        // strtoull does not clear errno on success, so a stale ERANGE would refuse a good number.
        errno = 0;
        const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
        if (errno == ERANGE || value < lowest || value > highest) return rule + ", not \"" + text + "\"";
        return "";
      },
      "N>=" + std::to_string(lowest));
}

CLI::Validator PositiveSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The end check refuses trailing text such as "5s"; isfinite refuses "inf" and "nan",
        // which strtod accepts.
        if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0 ||
            value > std::numeric_limits<float>::max())
          return "must be a number of seconds above 0, not \"" + text + "\"";
        return "";
      },
      "SECONDS>0");
}

std::optional<engine::CalendarDate> ParseCalendarDay(std::string_view text) {
  const auto digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t k = from; k < from + count; ++k) {
      if (text[k] < '0' || text[k] > '9') return -1;
      value = value * 10 + (text[k] - '0');
    }
    return value;
  };
  // Checking the length first keeps every index below inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  // A non-digit makes digits return -1, which these lower bounds refuse.
  if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024-02-29 passes as 28 + 1; 1900-02-29 fails, as 400 does not divide 1900.
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
  return engine::CalendarDate{day, month, year};
}

CLI::Validator CalendarDay() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseCalendarDay(text)) return "";
        return "must be a calendar date written YYYY-MM-DD, such as 2026-01-31, not \"" + text + "\"";
      },
      "YYYY-MM-DD");
}

}  // namespace hoopduel::app
