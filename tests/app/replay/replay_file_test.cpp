/*
 * Checks the replay text format in both directions: a start line and step lines, each one JSON
 * object ended by a newline, are formatted, parsed by ParseReplay and compared with what went in.
 * Floats are compared by their bits, since a replay that is off by one rounding is no longer the
 * same run. Other tests pin the exact text of a step, or feed ParseReplay damaged text and check
 * the file and line named in its error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/replay/replay_file.hpp"

namespace hoopduel::app {
namespace {

using engine::InputEvent;
using Type = InputEvent::Type;

// Gives the start line without its newline, which callers add. The seed is the largest unsigned
// 64-bit value, which a double would round to 18446744073709551616, so it is kept as a string. The
// profile entries cover a whole number, a float and a string whose own quotes must survive being
// put inside JSON.
std::string StartLine() {
  ReplayStart start;
  start.version = "1.2.3";
  start.seed = "18446744073709551615";
  start.configHash = "00000000000000aa";
  start.scriptsHash = "bb00000000000000";
  start.day = 29, start.month = 2, start.year = 2028;
  start.dev = true;
  return FormatStartLine(start, {{"Coin", 1250}, {"Volume", 0.1f}, {"Skin", std::string("{\"Head\":3}")}});
}

// Floats go through bit_cast because == takes -0.0f and 0.0f as equal and would hide a lost sign.
// The position is compared as one 64-bit value, which compiles only while Vector2 is exactly eight
// bytes.
bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.key == b.key && a.button == b.button && a.axis == b.axis &&
         std::bit_cast<std::uint32_t>(a.value) == std::bit_cast<std::uint32_t>(b.value) &&
         std::bit_cast<std::uint64_t>(a.position) == std::bit_cast<std::uint64_t>(b.position) &&
         a.pointer == b.pointer && a.pad == b.pad;
}

TEST(ReplayFileTest, EveryKindOfEventAndEveryFloatReadsBackBitForBit) {
  ReplayStep step;
  // The float just above 1/60, about 2e-9 away, so a frame time written with too few digits would
  // read back as its neighbour.
  step.delta = std::nextafter(1.0f / 60, 1.0f);
  // The top bit is set, so the state needs all 16 hex digits and an unsigned read.
  step.state = 0xfedcba9876543210ULL;
  // Each event lists type, key, position, button, axis, value, pointer and pad, in that order;
  // trailing fields left out keep their defaults. The awkward floats are deliberate: 719.99994f is
  // the last one below 720, and -0.0f differs from zero only in its sign bit.
  step.events = {
      {Type::KeyDown, engine::KeyCode::D, {}},
      {Type::KeyUp, engine::KeyCode::Space, {}},
      {Type::PointerDown, {}, {0.1f, 719.99994f}},
      {Type::PointerMove, {}, {-0.0f, 1e-30f}},
      {Type::PointerUp, {}, {1280, 360.5f}},
      {Type::PointerDown, {}, {300, 600}, {}, {}, 0, 1},  // one finger holds while another taps
      {Type::PointerMove, {}, {301, 601}, {}, {}, 0, 1},
      {Type::PointerDown, {}, {1100, 600}, {}, {}, 0, 2},
      {Type::PointerUp, {}, {1100, 600}, {}, {}, 0, 2},
      {Type::PointerWheel, {}, {640, 300}, {}, {}, -2.5f},
      {Type::PointerWheel, {}, {640, 300}, {}, {}, 1, 3},
      {Type::FocusLost},
      {Type::FocusGained},
      {Type::PadButtonDown, {}, {}, engine::PadButton::South},
      {Type::PadButtonUp, {}, {}, engine::PadButton::StickDown},
      {Type::PadAxisMotion, {}, {}, {}, engine::PadAxis::RightTrigger, 0.33333334f},
      {Type::PadConnected},
      {Type::PadDisconnected},
      {Type::PadConnected, {}, {}, {}, {}, 0, 0, 1},  // the second pad of a couch match
      {Type::PadButtonDown, {}, {}, engine::PadButton::East, {}, 0, 0, 3},
      {Type::PadAxisMotion, {}, {}, {}, engine::PadAxis::LeftX, -0.5f, 0, 1},
      {Type::PadDisconnected, {}, {}, {}, {}, 0, 0, 1},
      {Type::Quit},
  };
  ReplayStep quiet;  // a step with no input writes none
  // The last step needs its newline too, as ParseReplay takes an unended line for a recording cut
  // short.
  const std::string text = StartLine() + "\n" + FormatStepLine(step) + "\n" + FormatStepLine(quiet) + "\n";
  EXPECT_EQ(FormatStepLine(quiet).find("input"), std::string::npos);

  std::string error;
  const auto replay = ParseReplay(text, "run.rec", error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->start.seed, "18446744073709551615");
  EXPECT_EQ(replay->start.year, 2028);
  EXPECT_TRUE(replay->start.dev);
  EXPECT_EQ(replay->profile,
            (engine::KeyValueStore::Entries{{"Coin", 1250}, {"Skin", std::string("{\"Head\":3}")}, {"Volume", 0.1f}}));
  ASSERT_EQ(replay->steps.size(), 2u);
  const ReplayStep& read = replay->steps[0];
  // Compared as bits, as in SameEvent.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read.delta), std::bit_cast<std::uint32_t>(step.delta));
  EXPECT_EQ(read.state, step.state);
  ASSERT_EQ(read.events.size(), step.events.size());
  for (std::size_t i = 0; i < step.events.size(); ++i) EXPECT_TRUE(SameEvent(read.events[i], step.events[i])) << i;
  // A missing 'input' reads back as an empty list, not as an error.
  EXPECT_TRUE(replay->steps[1].events.empty());
}

// The first pad's events keep the form of recordings made before pads were told apart; a replay of the format
// written then still reads, and says so.
TEST(ReplayFileTest, TheFirstPadIsWrittenWithoutANumberAndTheEarlierFormatStillReads) {
  ReplayStep step;
  step.events = {{Type::PadButtonDown, {}, {}, engine::PadButton::South},
                 {Type::PadButtonUp, {}, {}, engine::PadButton::South, {}, 0, 0, 1}};
  // The whole string is compared, so the order of the fields and the zero padding of the state
  // count as part of the format. Pad 0 adds no value and pad 1 adds a third one.
  EXPECT_EQ(FormatStepLine(step),
            "{\"dt\":0.0,\"input\":[[\"PadButtonDown\",\"south\"],[\"PadButtonUp\",\"south\",1]],"
            "\"state\":\"0000000000000000\"}");
  std::string line = StartLine();
  EXPECT_NE(line.find("hoopduel replay 2"), std::string::npos);
  // 17 is the length of "hoopduel replay 2", so only the format name changes and the rest of the
  // start line stays as written.
  line.replace(line.find("hoopduel replay 2"), 17, "hoopduel replay 1");
  std::string error;
  const auto replay = ParseReplay(line + "\n" + FormatStepLine(ReplayStep{}) + "\n", "old.rec", error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->start.Era(), 1);
  // Pad 0 has just one spelling, with the number left out, so an explicit 0 is refused. 4 is
  // refused as well, while pad 3 reads back in the round trip above.
  for (const char* bad : {"[\"PadButtonDown\",\"south\",0]", "[\"PadButtonDown\",\"south\",4]"}) {
    const std::string step = std::string("{\"dt\":0.0,\"input\":[") + bad + "],\"state\":\"0000000000000000\"}\n";
    EXPECT_FALSE(ParseReplay(StartLine() + "\n" + step, "pad.rec", error)) << bad;
  }
}

// The primary pointer's events keep the form of recordings made before fingers were told apart, so those
// still read, as the primary pointer's.
TEST(ReplayFileTest, ThePrimaryPointerIsWrittenWithoutAFinger) {
  ReplayStep step;
  step.events = {{Type::PointerDown, {}, {640, 400.5f}}, {Type::PointerUp, {}, {640, 400.5f}, {}, {}, 0, 2}};
  // Both coordinates are exact in binary, so their decimal text is short and fixed. Finger 2
  // follows the position as a third value.
  EXPECT_EQ(FormatStepLine(step),
            "{\"dt\":0.0,\"input\":[[\"PointerDown\",640.0,400.5],[\"PointerUp\",640.0,400.5,2]],"
            "\"state\":\"0000000000000000\"}");
}

TEST(ReplayFileTest, ABrokenLineIsRefusedWithItsFileAndLine) {
  const std::string start = StartLine() + "\n";
  const std::string good = "{\"dt\":0.016,\"state\":\"01\"}\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "run.rec: empty, not a replay"},
      {"{\"format\":\"other\"}\n", "run.rec:1: missing field 'version'"},
      {StartLine().replace(StartLine().find("hoopduel replay 2"), 17, "hoopduel replay 9") + "\n",
       "run.rec:1: not a replay this program writes (format 'hoopduel replay 9')"},
      {start + good + "{\"dt\":-1,\"state\":\"01\"}\n", "run.rec:3: a step needs its frame time 'dt'"},
      {start + "{\"dt\":1e300,\"state\":\"01\"}\n", "run.rec:2: a step needs its frame time 'dt'"},
      {start + "{\"dt\":0.016}\n", "run.rec:2: a step needs its 'state'"},
      {start + "{\"dt\":0.016,\"state\":\"12345678901234567\"}\n", "run.rec:2: a step needs its 'state'"},
      {start + "{\"dt\":0.016,\"state\":\"xyz\"}\n", "run.rec:2: a step needs its 'state'"},
      {start + "{\"dt\":0.016,\"input\":[[\"KeyDown\",\"F13\"]],\"state\":\"1\"}\n",
       "run.rec:2: event KeyDown has a value that is not one"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerDown\",1]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerDown has the wrong number of values"},
      {start + "{\"dt\":0.016,\"input\":[[\"PadAxisMotion\",\"leftx\",2]],\"state\":\"1\"}\n",
       "run.rec:2: event PadAxisMotion has a value that is not one"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerDown\",1,2,0]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerDown has a value that is not one"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerUp\",1,2,-1]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerUp has a value that is not one"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerMove\",1,2,1.5]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerMove has a value that is not one"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerDown\",1,2,\"2\"]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerDown has a value that is not one"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerDown\",1,2,3,4]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerDown has the wrong number of values"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerWheel\",1,2]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerWheel has the wrong number of values"},
      {start + "{\"dt\":0.016,\"input\":[[\"PointerWheel\",1,2,1e300]],\"state\":\"1\"}\n",
       "run.rec:2: event PointerWheel has a value that is not one"},
      {start + "{\"dt\":0.016,\"input\":[[\"Explode\"]],\"state\":\"1\"}\n", "run.rec:2: an input event must be"},
      {start + "{\"dt\":0.016,\"input\":{},\"state\":\"1\"}\n", "run.rec:2: a step's 'input' must be a list"},
      {start + "\n", "run.rec:2: not valid JSON"},
      {start, "run.rec: cut short: no step after the start line"},
      {start + "{\"dt\":0.016,\"input\":[],\"state\":\"1\"}", "run.rec:2: cut short: the line has no end"},
      {start + "{\"dt\":0.016,\"inp", "run.rec:2: cut short: the line has no end"},
      {start + std::string(100, '[') + "\n", "run.rec:2: nested deeper than"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, "run.rec", error)) << c.error;
    // rfind from position 0 can match only at the very start, so this is a prefix test: the parser
    // may add detail after the expected words, but the file, line and reason must come first.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
  }
}

}  // namespace
}  // namespace hoopduel::app
