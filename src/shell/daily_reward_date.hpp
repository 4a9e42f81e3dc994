// The daily reward's date under "Key_reward_Day": the date value it is compared by, whether the reward is due
// today, and claiming, which stores today with the day plus one (no month carry: 31 January waits for 2 February).
#pragma once

#include <string_view>

#include "engine/core/clock.hpp"
#include "engine/store/key_value_store.hpp"
#include "progression/stored_records.hpp"

namespace hoopduel::time_save {

inline constexpr std::string_view Key_Get_Reward_Day = "Key_reward_Day";

// Years × 10950 + Month × 30 + day: only ever compared, never turned back into a date.
int TotalTime(const DailyRewardDate& time);
DailyRewardDate FromDate(engine::CalendarDate date);

// The stored date; a first run, or a stored text that is no date (with a warning naming the key), stores
// today, so the reward is due at once and the key holds a date again.
DailyRewardDate GetTimeSave(engine::KeyValueStore& store, engine::CalendarDate today);
bool IsRewardDue(engine::KeyValueStore& store, engine::CalendarDate today);
void SaveNextDay(engine::KeyValueStore& store, engine::CalendarDate today);

}  // namespace hoopduel::time_save
