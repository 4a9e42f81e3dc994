/*
 * Gives the pinned date if there is one, otherwise the system clock's date in local time.
 */
#include "engine/core/clock.hpp"

#include <ctime>

namespace engine {

CalendarDate CalendarClock::Today() const {
  if (pinned_) return *pinned_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900, hence the offsets.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace engine
