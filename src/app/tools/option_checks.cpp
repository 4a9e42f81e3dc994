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
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
          return rule + ", not \"" + text + "\"";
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
        if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0 ||
            value > std::numeric_limits<float>::max())
          return "must be a number of seconds above 0, not \"" + text + "\"";
        return "";
      },
      "SECONDS>0");
}

}  // namespace hoopduel::app
