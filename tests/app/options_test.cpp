/*
 * Runs the command-line parser on literal argument arrays and captures stderr to see what the user
 * is told. A refused value must give three things at once: no options, exit code 2 and one exact
 * line quoting the value. Accepted dates go on through ParseCalendarDay, which must give the same
 * day back.
 */
#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/tools/option_checks.hpp"

namespace hoopduel::app {
namespace {

TEST(OptionsTest, ABadFrameCountIsOneClearLineAndStatusTwo) {
  // Below zero, in exponent form, not a number, and above the limit of 2147483647.
  for (const char* frames : {"-5", "1e9", "nan", "99999999999"}) {
    SCOPED_TRACE(frames);
    const char* argv[] = {"hoopduel", "--headless", "--frames", frames};
    testing::internal::CaptureStderr();
    const ParseResult parsed = ParseCommandLine(4, argv);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_EQ(said, std::string("hoopduel: --frames: must be a whole number from 0 to 2147483647, not \"") + frames +
                        "\" (see --help)\n");
  }
}

TEST(OptionsTest, TodayTakesOnlyARealCalendarDayAndRefusesTheRestInOneLine) {
  // 2026 is no leap year, so its February ends at 28; 2026-1-05 and 26-01-05 are refused for
  // missing digits.
  for (const char* day : {"2026-02-30", "2026-02-29", "2026-13-01", "2026-00-10", "2026-1-05", "26-01-05",
                          "2026-01-32", "tomorrow", "2026-01-0x", "0000-01-01"}) {
    SCOPED_TRACE(day);
    const char* argv[] = {"hoopduel", "--today", day};
    testing::internal::CaptureStderr();
    const ParseResult parsed = ParseCommandLine(3, argv);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_EQ(said, std::string("hoopduel: --today: must be a calendar date written YYYY-MM-DD, such as 2026-01-31, "
                                "not \"") + day + "\" (see --help)\n");
  }
  struct Good {
    const char* text;
    engine::CalendarDate date;
  } good[] = {{"2024-02-29", {29, 2, 2024}}, {"2026-12-31", {31, 12, 2026}}, {"2000-02-29", {29, 2, 2000}}};
  for (const Good& g : good) {
    const char* argv[] = {"hoopduel", "--today", g.text};
    const ParseResult parsed = ParseCommandLine(3, argv);
    ASSERT_TRUE(parsed.options) << g.text;
    EXPECT_EQ(ParseCalendarDay(parsed.options->today), g.date) << g.text;
  }
  // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 above has one.
  EXPECT_FALSE(ParseCalendarDay("1900-02-29"));
}

}  // namespace
}  // namespace hoopduel::app
