// Widget lines of input scripts: a tap by object path, aimed when the line is due, and a path that finds
// nothing shown is a fault naming its line.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

TEST(InputScriptWidget, ReadsClickPressAndReleaseAndRefusesAMalformedOne) {
  log::Capture quiet;
  const InputScript script = InputScript::Parse(
      "5 click Home/Play\n6 press Play/btn_Left finger 1\n9 release Play/btn_Left finger 1\n7 click\n"
      "8 press Play/btn_Jump finger 0\n8 press Play/btn_Jump finger\n8 click Play/btn_Jump finger 2\n",
      "taps.txt");
  // The events come out in frame order, not line order: frames 5, 6, 8 and 9. Index 2 is therefore
  // the finger 2 click from the last line, and index 3 the release that was written third.
  ASSERT_EQ(script.Events().size(), 4u);
  EXPECT_EQ(script.Events()[0].widget, "Home/Play");
  EXPECT_TRUE(script.Events()[0].click);
  // A line that names no finger acts as pointer 0, while written finger numbers carry over
  // unchanged, so a written finger 0 would mean the same pointer and is refused.
  EXPECT_EQ(script.Events()[0].event.pointer, 0);
  EXPECT_EQ(script.Events()[1].event.type, Type::PointerDown);
  EXPECT_FALSE(script.Events()[1].click);
  EXPECT_EQ(script.Events()[1].event.pointer, 1);
  EXPECT_EQ(script.Events()[2].event.pointer, 2);
  EXPECT_EQ(script.Events()[3].event.type, Type::PointerUp);
  const std::vector<int> badLines = {4, 5, 6};  // no path; finger 0; finger without a number
  ASSERT_EQ(script.Errors().size(), badLines.size());
  for (std::size_t i = 0; i < badLines.size(); ++i) {
    const std::string start = fmt::format("taps.txt:{}: expected '<frame> click|press|release <path>", badLines[i]);
    // With position 0, rfind can match only at the very start, so this is a prefix test and the
    // tail of the message stays free to change.
    EXPECT_EQ(script.Errors()[i].rfind(start, 0), 0u) << script.Errors()[i];
  }
}

TEST(InputScriptWidget, TapsTheWidgetWhereItIsWhenDueAndNamesTheLineOfOneNotShown) {
  log::Capture quiet;
  Scene scene;
  Engine engine(scene);
  Input input(scene);
  engine.AddSystem(input);
  InputScript script = InputScript::Parse("2 click Home/Play\n3 click Home/Gone\n", "taps.txt");
  // The locator gives back the point to tap, or fills error and returns nullopt; the script then
  // puts the file name and line in front of that text.
  script.LocateWidgets([](std::string_view path, std::string& error) -> std::optional<Vector2> {
    if (path == "Home/Play") return Vector2{640, 400};
    error = "no widget at 'Home/Gone'";
    return std::nullopt;
  });
  script.Play(scene.time());
  input.AddSource(script);
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointerUp()) << "a click lets go in the same frame";
  EXPECT_EQ(input.PointerPosition(), (Vector2{640, 400}));
  // The third frame clears the click's edges and makes the second line due; its path yields no
  // point, so it leaves an error and no press.
  engine.Frame(0.02f);
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_EQ(script.Errors(), std::vector<std::string>{"taps.txt:2: no widget at 'Home/Gone'"});
}

}  // namespace
}  // namespace engine
