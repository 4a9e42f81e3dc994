// The daily reward's date rule: due on a first run, once a day after a claim, the month-end wait kept as it is
// stored, a clock moved back never paying twice, and a stored text that is no date counting as due once.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/store/key_value_store.hpp"
#include "shell/daily_reward_date.hpp"

namespace hoopduel {
namespace {

using engine::CalendarDate;

TEST(TimeSaveTest, AFirstRunStoresTodayAndFindsTheRewardDue) {
  engine::MemoryStore store;
  EXPECT_TRUE(time_save::IsRewardDue(store, {17, 12, 2026}));
  EXPECT_EQ(store.GetString("Key_reward_Day"), R"({"day":17,"Month":12,"Years":2026})");
}

TEST(TimeSaveTest, AClaimMakesTheRewardDueAgainFromTheNextDateValue) {
  struct Case {
    const char* name;
    CalendarDate claimed, checked;
    bool due;
  } cases[] = {
      {"same day", {17, 12, 2026}, {17, 12, 2026}, false},
      {"next day", {17, 12, 2026}, {18, 12, 2026}, true},
      {"month end, first of next month", {31, 1, 2027}, {1, 2, 2027}, false},
      {"month end, second of next month", {31, 1, 2027}, {2, 2, 2027}, true},
      {"year end", {31, 12, 2026}, {1, 1, 2027}, true},
      {"end of February", {28, 2, 2027}, {1, 3, 2027}, true},
      {"clock moved back", {20, 12, 2026}, {10, 12, 2026}, false},
      {"clock moved back a year", {20, 12, 2026}, {25, 12, 2025}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryStore store;
    time_save::SaveNextDay(store, c.claimed);
    EXPECT_EQ(time_save::IsRewardDue(store, c.checked), c.due);
  }
  engine::MemoryStore store;
  time_save::SaveNextDay(store, {31, 1, 2027});
  EXPECT_EQ(store.GetString("Key_reward_Day"), R"({"day":32,"Month":1,"Years":2027})");
}

TEST(TimeSaveTest, AStoredTextThatIsNoDateIsDueOnceWithAWarningThenHoldsADate) {
  for (const char* damaged : {"yesterday", R"({"day":"5","Month":1,"Years":2027})", "", R"({"day":1,"Month":13,"Years":2027})",
                              R"({"day":0,"Month":3,"Years":2027})", R"({"day":5,"Month":3,"Years":-1})"}) {
    SCOPED_TRACE(damaged);
    engine::MemoryStore store;
    store.SetString("Key_reward_Day", damaged);
    engine::log::Capture log;
    EXPECT_TRUE(time_save::IsRewardDue(store, {5, 3, 2027}));
    EXPECT_TRUE(log.Contains("Key_reward_Day"));
    time_save::SaveNextDay(store, {5, 3, 2027});
    EXPECT_FALSE(time_save::IsRewardDue(store, {5, 3, 2027}));
  }
  engine::MemoryStore store;
  store.SetInt("Key_reward_Day", 7);  // a value of the wrong kind reads as no date too
  EXPECT_TRUE(time_save::IsRewardDue(store, {5, 3, 2027}));
  EXPECT_EQ(store.GetString("Key_reward_Day"), R"({"day":5,"Month":3,"Years":2027})");
}

}  // namespace
}  // namespace hoopduel
