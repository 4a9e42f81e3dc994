/*
 * Checks that script text becomes input events and that these reach Input at their frames. Parse
 * yields events plus error messages that name the source and line, and Load does the same for a
 * file on disk. To play a script, a test registers Input with the engine, calls Play with the
 * scene's time, adds the script as a source and then steps frames. Warnings also go to the log,
 * where a log::Capture made before the call can find them.
 */
#include "engine/input/input_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "temp_folder.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

TEST(InputScriptParse, ReadsEveryKindOfLineInFrameOrder) {
  // Frame 150 is written before 120, yet the events come out by frame; the two at frame 200 keep
  // their order in the text. Comments, blank lines and outer spaces are accepted without an error.
  const InputScript script = InputScript::Parse(
      "# warm-up\n"
      "\n"
      "150 up D\n"
      "  120 down D   \n"
      "200 pointer down 640 360.5\n"
      "200 pointer up 641 360\n"
      "210 pointer move 1 2\n"
      "300 focus lost\n"
      "301 focus gained\n"
      "900 quit\n");
  EXPECT_TRUE(script.Errors().empty());
  std::vector<std::pair<std::int64_t, Type>> got;
  for (const ScriptedEvent& e : script.Events()) got.emplace_back(e.frame, e.event.type);
  EXPECT_EQ(got, (std::vector<std::pair<std::int64_t, Type>>{{120, Type::KeyDown},
                                                             {150, Type::KeyUp},
                                                             {200, Type::PointerDown},
                                                             {200, Type::PointerUp},
                                                             {210, Type::PointerMove},
                                                             {300, Type::FocusLost},
                                                             {301, Type::FocusGained},
                                                             {900, Type::Quit}}));
  EXPECT_EQ(script.Events()[0].event.key, KeyCode::D);
  EXPECT_EQ(script.Events()[2].event.position, (Vector2{640, 360.5f}));
}

TEST(InputScriptParse, BadLinesAreNamedByFileAndLineAndSkipped) {
  log::Capture capture;
  // The second argument is only a label for messages. Lines are counted from 1, so the first bad
  // line is number 2.
  const InputScript script = InputScript::Parse(
      "10 down A\n"
      "x down A\n"
      "-3 down A\n"
      "20 down Banana\n"
      "20 down\n"
      "30 pointer press 1 2\n"
      "30 pointer down 1\n"
      "30 pointer down 1 y\n"
      "40 jump\n"
      "50 up A\n",
      "replay.txt");
  EXPECT_EQ(script.Errors(), (std::vector<std::string>{
                                 "replay.txt:2: bad frame number 'x'",
                                 "replay.txt:3: bad frame number '-3'",
                                 "replay.txt:4: unknown key 'Banana'",
                                 "replay.txt:5: expected '<frame> down|up <key>'",
                                 "replay.txt:6: unknown pointer action 'press'",
                                 "replay.txt:7: expected '<frame> pointer down|up|move <x> <y>'",
                                 "replay.txt:8: bad pointer position '1 y' (the canvas is 0 to 1280 by 0 to 720)",
                                 "replay.txt:9: unknown event 'jump'",
                             }));
  // The first and last lines are good: a bad line is dropped without ending the parse.
  EXPECT_EQ(script.Events().size(), 2u);
  EXPECT_TRUE(capture.Contains("replay.txt:4: unknown key 'Banana'"));
}

TEST(InputScriptParse, HostileLinesGetAShortSafeMessage) {
  struct Case {
    std::string line;
    std::string error;  // empty: the line is a good event
  };
  const std::string canvas = " (the canvas is 0 to 1280 by 0 to 720)";
  // The first line begins with a UTF-8 byte order mark, which must be skipped. Its literal is
  // split because a hex escape takes every hex digit that follows, so the 5 would join \xBF.
  // Unprintable bytes must come back as visible escapes, so a message can't send control codes to
  // a terminal.
  const Case cases[] = {
      {"\xEF\xBB\xBF" "5 down A", ""},
      {"5 pointer down nan 10", "s:1: bad pointer position 'nan 10'" + canvas},
      {"5 pointer down 10 inf", "s:1: bad pointer position '10 inf'" + canvas},
      {"5 pointer move -1 10", "s:1: bad pointer position '-1 10'" + canvas},
      {"5 pointer up 10 1e30", "s:1: bad pointer position '10 1e30'" + canvas},
      {"5 quit now", "s:1: expected '<frame> quit' with nothing after it"},
      {"5 focus away", "s:1: expected '<frame> focus lost|gained'"},
      {"5 down \x01\xff\x1b[2J", "s:1: unknown key '\\x01\\xff\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const InputScript script = InputScript::Parse(c.line + "\n", "s");
    if (c.error.empty()) {
      EXPECT_TRUE(script.Errors().empty());
      EXPECT_EQ(script.Events().size(), 1u);
    } else {
      EXPECT_EQ(script.Errors(), std::vector<std::string>{c.error});
    }
  }
  // The key name is 1,048,576 characters long, so the message can stay under 200 only by cutting
  // it short.
  const InputScript huge = InputScript::Parse("5 down " + std::string(1 << 20, 'Q') + "\n", "s");
  ASSERT_EQ(huge.Errors().size(), 1u);
  EXPECT_LT(huge.Errors()[0].size(), 200u);
}

TEST(InputScriptParse, AFloodOfBadLinesWarnsAFewTimesThenOnce) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "1 bogus\n";
  log::Capture capture;
  const InputScript script = InputScript::Parse(text, "flood.txt");
  EXPECT_EQ(script.BadLineCount(), 5000u);
  // Twenty lines are reported one by one and a single summary covers the other 4980, while
  // BadLineCount still counts all 5000.
  EXPECT_EQ(capture.Lines().size(), 21u);
  EXPECT_TRUE(capture.Contains("flood.txt: 4980 more bad lines"));
}

TEST(InputScriptPlay, FeedsEachEventAtItsFrame) {
  Scene scene;
  Engine engine(scene);
  Input input(scene);
  engine.AddSystem(input);
  InputScript script = InputScript::Parse("2 down J\n4 up J\n4 pointer down 10 20\n");
  // The frame count is still 0 here, so script frame 2 falls on the second call to Frame.
  script.Play(scene.time());
  // Finished is later asked of this same object, so the script has to outlive the frames that read
  // from it.
  input.AddSource(script);
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 5; ++frame) {
    engine.Frame(0.02f);
    // GetKey holds from press to release, so J shows on frames 2 and 3 and is gone on 4.
    // GetPointerDown is true only on the frame of the press, so frame 5 is empty although no
    // pointer up was sent.
    seen.push_back(std::string(input.GetKey(KeyCode::J) ? "J" : "-") + (input.GetPointerDown() ? "P" : "-"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"--", "J-", "J-", "-P", "--"}));
  EXPECT_TRUE(script.Finished());
}

TEST(InputScriptLoad, ReadsAFileAndReportsAMissingOne) {
  const hoopduel::testing::TempFolder folder;
  const auto path = folder.path / "script.txt";
  std::ofstream(path) << "5 down Escape\n6 bogus\n";
  const std::optional<InputScript> script = InputScript::Load(path.string());
  // A bad line does not fail the load; it is listed in Errors beside the event that was read.
  ASSERT_TRUE(script);
  EXPECT_EQ(script->Events().size(), 1u);
  ASSERT_EQ(script->Errors().size(), 1u);
  EXPECT_EQ(script->Errors()[0], path.string() + ":2: unknown event 'bogus'");
  // With the file gone, the same path now serves as the missing one, and Load returns an empty
  // optional.
  std::filesystem::remove(path);
  log::Capture capture;
  EXPECT_FALSE(InputScript::Load(path.string()));
  EXPECT_TRUE(capture.Contains("cannot read"));
}

}  // namespace
}  // namespace engine
