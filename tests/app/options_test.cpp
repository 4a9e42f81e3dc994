#include <gtest/gtest.h>

#include "app/options.hpp"

namespace hoopduel::app {
namespace {

TEST(OptionsTest, ABadFrameCountIsOneClearLineAndStatusTwo) {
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

}  // namespace
}  // namespace hoopduel::app
