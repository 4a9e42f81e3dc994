// The calendar date the game calls "today" (daily rewards, missions). Reads the device's local date unless
// a test or a command-line flag pins it.
#pragma once

#include <optional>

namespace engine {

struct CalendarDate {
  int day = 1;
  int month = 1;
  int year = 1970;
  bool operator==(const CalendarDate&) const = default;
};

class CalendarClock {
 public:
  CalendarDate Today() const;
  void Pin(CalendarDate date) { pinned_ = date; }
  void Unpin() { pinned_.reset(); }

 private:
  std::optional<CalendarDate> pinned_;
};

}  // namespace engine
