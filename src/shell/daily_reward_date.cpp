/*
 * Decides whether the daily reward is due by turning today and the stored date into plain numbers
 * and comparing them. SaveNextDay moves the stored date past today, after which IsRewardDue
 * answers false for the rest of the day.
 */
#include "shell/daily_reward_date.hpp"

#include "progression/stored_value.hpp"

namespace hoopduel::time_save {

// A year's weight far exceeds the largest month and day part, 12 * 30 + 32 = 392, so later years
// always compare higher. Claimed on 31 January, the stored 32 January gives 30 + 32 = 62; 1
// February gives 61 and is not due, 2 February gives 62 and is.
int TotalTime(const DailyRewardDate& time) { return time.Years * 10950 + time.Month * 30 + time.day; }

DailyRewardDate FromDate(engine::CalendarDate date) { return {date.day, date.month, date.year}; }

DailyRewardDate GetTimeSave(engine::KeyValueStore& store, engine::CalendarDate today) {
  constexpr std::string_view kDueToday = "; the daily reward is due today";
  // The next day is stored as today's day + 1, so a 32nd is a date too.
  const auto isDate = [](const DailyRewardDate& d) {
    return d.day >= 1 && d.day <= 32 && d.Month >= 1 && d.Month <= 12 && d.Years >= 1 && d.Years <= 9999;
  };
  if (auto stored = ReadUsableRecord<DailyRewardDate>(store, Key_Get_Reward_Day, isDate, "it is no date", kDueToday))
    return *stored;
  WriteStoredRecord(store, Key_Get_Reward_Day, FromDate(today));
  return FromDate(today);
}

bool IsRewardDue(engine::KeyValueStore& store, engine::CalendarDate today) {
  // This question can write: GetTimeSave stores today when it finds no usable date.
  return TotalTime(FromDate(today)) >= TotalTime(GetTimeSave(store, today));
}

void SaveNextDay(engine::KeyValueStore& store, engine::CalendarDate today) {
  DailyRewardDate next = FromDate(today);
  ++next.day;
  WriteStoredRecord(store, Key_Get_Reward_Day, next);
}

}  // namespace hoopduel::time_save
