/*
 * Feeds argument lists to ParseCommandLine and looks at the two ways it can end: options filled
 * in, or no options, exit code 2 and a message on standard error. Parse catches that message by
 * lending the error stream another buffer during the call.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace hoopduel::app {
namespace {

// Parses `args` after the program's name and keeps what it printed on standard error.
ParseResult Parse(std::vector<const char*> args, std::string* errors) {
  // `args` is a copy, so the program's name can be put in front as the parser expects it.
  args.insert(args.begin(), "hoopduel");
  std::ostringstream captured;
  std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
  ParseResult result = ParseCommandLine(static_cast<int>(args.size()), args.data());
  // Put back before `captured` goes out of scope; otherwise later error output would go to a
  // buffer that no longer exists.
  std::cerr.rdbuf(previous);
  *errors = captured.str();
  return result;
}

TEST(ToolOptions, BadNumbersGetOneClearLineAndStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  // Several rows give only the start of the message, as it is searched for and not compared whole.
  // 18446744073709551616 is 2 to the power 64, one more than a 64-bit seed can hold.
  const Case cases[] = {
      {{"simulate", "--match-seconds", "0"}, "--match-seconds: must be a number of seconds above 0, not \"0\""},
      {{"simulate", "--match-seconds", "-5"}, "--match-seconds: must be a number of seconds above 0"},
      {{"simulate", "--match-seconds", "nan"}, "--match-seconds: must be a number of seconds above 0"},
      {{"simulate", "--match-seconds", "inf"}, "--match-seconds: must be a number of seconds above 0"},
      {{"simulate", "--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "18446744073709551616", "--headless"}, "--seed: must be a whole number"},
      {{"simulate", "--matches", "0"}, "--matches: must be a whole number from 1 to 2147483647, not \"0\""},
      {{"simulate", "--matches", "2.5"}, "--matches: must be a whole number"},
      {{"simulate", "--jobs", "0"}, "--jobs: must be a whole number from 1"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const ParseResult result = Parse(c.args, &errors);
    EXPECT_FALSE(result.options) << c.says;
    EXPECT_EQ(result.exitCode, 2) << c.says;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    // One line break means one complaint, with no usage text after it.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
}

TEST(ToolOptions, GoodValuesReachTheOptions) {
  std::string errors;
  // The seed is the largest one allowed, which would be lost if it passed through a signed or
  // floating-point number on the way.
  const ParseResult result = Parse({"simulate", "--seed", "18446744073709551615", "--matches", "7", "--jobs", "3",
                                    "--match-seconds", "12.5", "--report", "--json", "--trace", "t.jsonl"},
                                   &errors);
  ASSERT_TRUE(result.options) << errors;
  const Options& o = *result.options;
  EXPECT_EQ(o.command, "simulate");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.matches, 7);
  EXPECT_EQ(o.jobs, 3);
  EXPECT_FLOAT_EQ(o.matchSeconds, 12.5f);
  EXPECT_TRUE(o.report && o.json);
  EXPECT_EQ(o.trace, "t.jsonl");
}

}  // namespace
}  // namespace hoopduel::app
