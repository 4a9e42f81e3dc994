// A held finger that slides between press-and-hold controls moves its press along; ordinary buttons and scroll
// views keep the press they went down on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

// Three sliding controls in a row, a gap between the first two, and an ordinary button at the end.
constexpr Vector2 kOnLeft{50, 50}, kInGap{300, 50}, kOnRight{450, 50}, kOnJump{650, 50}, kOnMenu{850, 50};
// Well below the row, whose controls end at y 200.
constexpr Vector2 kNowhere{50, 500};

struct Step {
  InputEvent::Type type;
  int finger;
  Vector2 at;
};

// The whole log is compared in order, so a missing, extra or swapped entry fails the case.
struct SlideCase {
  const char* name;
  std::vector<Step> steps;  // one frame each
  std::vector<std::string> heard;
};

// The fixture base comes first, so the canvas already exists when the constructor adds buttons to
// it.
struct FingerSlideTest : UiFixture, ::testing::Test {
  std::vector<std::string> heard;
  FingerSlideTest() {
    Add("left", {0, 0}, true);
    Add("right", {400, 0}, true);
    Add("jump", {600, 0}, true);
    Add("menu", {800, 0}, false);
  }
  // Clicks are logged only for the ordinary button. A sliding control that is pressed and lifted
  // in place therefore shows just its down and up, whether or not it also clicked. The name is
  // captured by value because the callbacks outlive this call.
  void Add(const std::string& name, Vector2 at, bool sliding) {
    Button& button = ui::CreateButton(canvas, name, UiLayout::At({0, 0}, at, {200, 200}), Color::White());
    button.pressedBySliding = sliding;
    button.onPointerDown.Add(this, [this, name] { heard.push_back(name + " down"); });
    button.onPointerUp.Add(this, [this, name] { heard.push_back(name + " up"); });
    if (!sliding) button.onClick.Add(this, [this, name] { heard.push_back(name + " click"); });
  }
  // Runs a frame after every event, so the UI handles each step before the next one arrives.
  // Finger 0 is the mouse in the cases below, and the other numbers are touches.
  void Play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      InputEvent event{step.type, KeyCode::None, step.at};
      event.pointer = step.finger;
      pointer.Apply(event);
      Frame();
    }
  }
};

TEST_F(FingerSlideTest, TheFingerPressesTheControlItIsOverNowAndReleasesTheOneItLeft) {
  using T = InputEvent::Type;
  // All cases run on the same fixture, so each one that presses must also lift its finger, or the
  // held press would leak into the next. Where a slide changes controls, the old one's up comes
  // before the new one's down: from right to left gives right down, right up, left down, left up.
  const SlideCase cases[] = {
      {"right onto left",
       {{T::PointerDown, 1, kOnRight}, {T::PointerMove, 1, kOnLeft}, {T::PointerUp, 1, kOnLeft}},
       {"right down", "right up", "left down", "left up"}},
      {"left, right, left again",
       {{T::PointerDown, 1, kOnLeft},
        {T::PointerMove, 1, kOnRight},
        {T::PointerMove, 1, kOnLeft},
        {T::PointerUp, 1, kOnLeft}},
       {"left down", "left up", "right down", "right up", "left down", "left up"}},
      {"through a gap",
       {{T::PointerDown, 1, kOnLeft},
        {T::PointerMove, 1, kInGap},
        {T::PointerMove, 1, kOnRight},
        {T::PointerUp, 1, kOnRight}},
       {"left down", "left up", "right down", "right up"}},
      {"off into nothing and lifted there",
       {{T::PointerDown, 1, kOnRight}, {T::PointerMove, 1, kNowhere}, {T::PointerUp, 1, kNowhere}},
       {"right down", "right up"}},
      {"from nothing onto a control",
       {{T::PointerDown, 1, kNowhere}, {T::PointerMove, 1, kOnJump}, {T::PointerUp, 1, kOnJump}},
       {"jump down", "jump up"}},
      {"moving within one control",
       {{T::PointerDown, 1, kOnLeft}, {T::PointerMove, 1, {150, 150}}, {T::PointerUp, 1, {150, 150}}},
       {"left down", "left up"}},
      {"onto an ordinary button, which a slide never presses",
       {{T::PointerDown, 1, kOnJump}, {T::PointerMove, 1, kOnMenu}, {T::PointerUp, 1, kOnMenu}},
       {"jump down", "jump up"}},
      {"from an ordinary button, which keeps its press",
       {{T::PointerDown, 1, kOnMenu}, {T::PointerMove, 1, kOnRight}, {T::PointerUp, 1, kOnRight}},
       {"menu down", "menu up"}},
      {"the mouse, held",
       {{T::PointerDown, 0, kOnLeft}, {T::PointerMove, 0, kOnRight}, {T::PointerUp, 0, kOnRight}},
       {"left down", "left up", "right down", "right up"}},
      {"the mouse, only hovering", {{T::PointerMove, 0, kOnLeft}, {T::PointerMove, 0, kOnRight}}, {}},
      {"one finger slides while another holds",
       {{T::PointerDown, 1, kOnLeft},
        {T::PointerDown, 2, kOnJump},
        {T::PointerMove, 2, kOnRight},
        {T::PointerUp, 2, kOnRight},
        {T::PointerUp, 1, kOnLeft}},
       {"left down", "jump down", "jump up", "right down", "right up", "left up"}},
  };
  for (const SlideCase& c : cases) {
    // Drops the previous case's log but not the UI state, which carries over.
    heard.clear();
    Play(c.steps);
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

// The view covers y 300 to 500 and the row inside it y 350 to 430, so the press at y 450 lands on
// the view below the row. The finger then moves onto the left control, which would log a down if
// the slide counted as a press there. An empty log shows that the view kept the finger.
TEST_F(FingerSlideTest, AFingerDraggingAScrollViewNeverPressesWhatItCrosses) {
  ScrollView& view =
      ui::CreateScrollView(canvas, "List", UiLayout::At({0, 0}, {0, 300}, {200, 200}), Color::White(), {200, 600});
  GameObject& content = view.content->gameObject();
  ui::CreateImage(content, "Row", UiLayout::At({0.5f, 0}, {0, 50}, {180, 80}), Color::White());
  Play({{InputEvent::Type::PointerDown, 1, {100, 450}},
        {InputEvent::Type::PointerMove, 1, kOnLeft},
        {InputEvent::Type::PointerUp, 1, kOnLeft}});
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine::testing
