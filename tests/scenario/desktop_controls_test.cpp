// The player steered by the arrow keys and a gamepad, and a match paused by the pause keys, by losing the
// window's focus or by unplugging the gamepad, then resumed from the keyboard or the pad.
#include "actors/player.hpp"
#include "engine/ui/ui_system.hpp"
#include "scenario/game_fixture.hpp"
#include "engine/ui/text.hpp"
#include "shell/controls_help.hpp"
#include "shell/settings_controller.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel::testing {
namespace {

using Type = engine::InputEvent::Type;
using engine::KeyCode;
using engine::PadButton;

engine::InputEvent Key(Type type, KeyCode key) { return {type, key}; }
// The second member of an event is the key, as Key() above fills it, so the button has to be set
// by name.
engine::InputEvent Pad(Type type, PadButton button) {
  engine::InputEvent e{type};
  e.button = button;
  return e;
}
// A stick sends its position, not a press and a release: holding it is one event with a large
// value, and letting go is another with a value near 0.
engine::InputEvent Stick(float x) {
  engine::InputEvent e{Type::PadAxisMotion};
  e.axis = engine::PadAxis::LeftX;
  e.value = x;
  return e;
}
// Down and Up are overloaded on the key's type, so the case tables below read alike for keyboard
// and gamepad.
engine::InputEvent Down(KeyCode key) { return Key(Type::KeyDown, key); }
engine::InputEvent Up(KeyCode key) { return Key(Type::KeyUp, key); }
engine::InputEvent Down(PadButton b) { return Pad(Type::PadButtonDown, b); }
engine::InputEvent Up(PadButton b) { return Pad(Type::PadButtonUp, b); }

class DesktopControlsTest : public GameFixture {
 protected:
  Player& player() { return *match().GetPlayer(); }
  // Runs one frame after each event, so a press and a release sent one after the other fall in
  // different frames, and the checks that follow see the state after that frame.
  void Send(const engine::InputEvent& e) {
    host->input().Inject(e);
    Frames(1);
  }
  // Gives false both when the pause screen is hidden and when there is none, so a test that needs
  // the screen itself has to find it first.
  bool PauseShown() {
    for (GameScreen* s : manager().Screens)
      if (s->typeScreen == ScreenId::Pause) return s->IsShown();
    return false;
  }
  // Counts over the whole trace so far, so callers take the count before an action and compare it
  // afterwards. Only sound events are asked for their name.
  int Sounds(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e["event"] == "sound" && e["name"] == name;
    return n;
  }
};

TEST_F(DesktopControlsTest, ArrowKeysAndTheGamepadWalkTheWholeWayAndStop) {
  StartPlaying();
  Seconds(0.5f);
  struct Case {
    const char* name;
    engine::InputEvent press, release;
    float direction;
  };
  // The stick rows expect full speed from a partial push: -0.9 and 0.8 must give -speed and
  // +speed, not a share of it. The last row lets go at 0.1 rather than 0, so a stick resting
  // slightly off centre must still stop the player.
  const std::vector<Case> cases = {
      {"right arrow", Down(KeyCode::Right), Up(KeyCode::Right), 1},
      {"left arrow", Down(KeyCode::Left), Up(KeyCode::Left), -1},
      {"d-pad right", Down(PadButton::DpadRight), Up(PadButton::DpadRight), 1},
      {"d-pad left", Down(PadButton::DpadLeft), Up(PadButton::DpadLeft), -1},
      {"stick left", Stick(-0.9f), Stick(0), -1},
      {"stick right", Stick(0.8f), Stick(0.1f), 1},
  };
  for (const Case& c : cases) {
    Send(c.press);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(player().Body->Velocity().x, c.direction * player().speed) << c.name;
    Send(c.release);
    Frames(1);
    EXPECT_FLOAT_EQ(player().Body->Velocity().x, 0) << c.name << " stops when let go";
  }
}

TEST_F(DesktopControlsTest, UpArrowAndSouthJumpWestAndEastSwingOrThrow) {
  StartPlaying();
  match().AI->gameObject().SetActive(false);  // only the player swings and throws
  Seconds(0.5f);
  struct Case {
    const char* name;
    engine::InputEvent press, release;
    bool jumps;
  };
  const std::vector<Case> cases = {
      {"up arrow", Down(KeyCode::Up), Up(KeyCode::Up), true},
      {"south", Down(PadButton::South), Up(PadButton::South), true},
      {"west", Down(PadButton::West), Up(PadButton::West), false},
      {"east", Down(PadButton::East), Up(PadButton::East), false},
  };
  // Without the ball the hand swings; holding it (caught after a jump) the same press throws.
  const auto swingsOrThrows = [&] { return Sounds("swing") + CountEvents("throw"); };
  for (const Case& c : cases) {
    // Both counts are taken before the press because the trace keeps growing from case to case. A
    // jump button must add exactly one jump and no swing or throw; the other buttons the reverse.
    const int jumps = CountEvents("player_jump"), swings = swingsOrThrows();
    Send(c.press);
    Send(c.release);
    Seconds(1.5f);  // landed, the swing over
    EXPECT_EQ(CountEvents("player_jump"), jumps + (c.jumps ? 1 : 0)) << c.name;
    EXPECT_EQ(swingsOrThrows(), swings + (c.jumps ? 0 : 1)) << c.name;
  }
}

TEST_F(DesktopControlsTest, PauseKeysFocusLossAndUnpluggingPauseAndThePauseOrBackKeysResume) {
  StartPlaying();
  struct Case {
    const char* name;
    std::vector<engine::InputEvent> pause;
    engine::InputEvent resume;
  };
  // Start is resumed with Back, so the key that resumes need not be the one that paused. The
  // unplugged pad is connected first, so that there is a pad to lose.
  const std::vector<Case> cases = {
      {"Escape", {Down(KeyCode::Escape), Up(KeyCode::Escape)}, Down(KeyCode::Escape)},
      {"P", {Down(KeyCode::P), Up(KeyCode::P)}, Down(KeyCode::P)},
      {"Start", {Down(PadButton::Start), Up(PadButton::Start)}, Down(PadButton::Back)},
      {"focus lost", {{Type::FocusLost}}, Down(KeyCode::Escape)},
      {"pad unplugged", {{Type::PadConnected}, {Type::PadDisconnected}}, Down(KeyCode::Escape)},
  };
  for (const Case& c : cases) {
    for (const auto& e : c.pause) Send(e);
    EXPECT_TRUE(PauseShown()) << c.name;
    EXPECT_TRUE(manager().isGamePause) << c.name;
    // Half a second of frames runs between the two readings of timeLeft; equal values show that
    // the match clock stops while the frames go on.
    const float clock = match().timeLeft;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(match().timeLeft, clock) << c.name << ": the clock stands";
    Send(c.resume);
    EXPECT_FALSE(PauseShown()) << c.name;
    EXPECT_FALSE(manager().isGamePause) << c.name;
    // Puts the input back for the next case, whichever one this was: the window has focus and no
    // resume key is held. After the Escape case, for instance, Escape is still down until the Up
    // below, and the focus case later needs a fresh press of it.
    Send({Type::FocusGained});
    Send(Up(KeyCode::Escape));
    Send(Up(KeyCode::P));
    Send(Up(PadButton::Back));
  }
}

TEST_F(DesktopControlsTest, MenusAreWalkedOnlyOutsideARunningMatchAndOnlyOnWhatIsOnTop) {
  StartPlaying();
  auto* ui = scene().Service<engine::UiSystem>();
  Send(Down(KeyCode::Down));
  Send(Up(KeyCode::Down));
  EXPECT_EQ(ui->Focused(), nullptr) << "in a running match the arrows belong to the player";

  Send(Down(KeyCode::Escape));
  Send(Up(KeyCode::Escape));
  ASSERT_TRUE(PauseShown());
  Send(Down(PadButton::DpadDown));
  Send(Up(PadButton::DpadDown));
  ASSERT_NE(ui->Focused(), nullptr);
  GameScreen* pause = nullptr;
  for (GameScreen* s : manager().Screens)
    if (s->typeScreen == ScreenId::Pause) pause = s;
  bool onPause = false;
  // Climbs from the focused element through its parents to the root and notes whether the pause
  // screen is among them. PauseShown() held above, so the search has found a screen and pause is
  // not null.
  for (const engine::Transform* t = &ui->Focused()->transform(); t; t = t->Parent())
    onPause |= &t->gameObject() == &pause->gameObject();
  EXPECT_TRUE(onPause) << "the in-game buttons under the pause screen cannot be reached";
  EXPECT_TRUE(ui->FocusShown());
}

TEST_F(DesktopControlsTest, TheFirstMatchShowsTheControlsOnceAndHoldsTheCountdownUntilDismissed) {
  const auto help = [&] { return manager().gameObject().GetComponent<ControlsHelp>(); };
  // The stored key marks the controls as already shown; deleting it makes this profile look like
  // one that has never played a match.
  store.DeleteKey(ControlsHelp::Key_ControlsShown);
  StartQuickMatch();
  Frames(1);
  ASSERT_TRUE(help()->OverlayShown());
  // The key is written while the overlay is still up, not when it is dismissed.
  EXPECT_EQ(store.GetInt(ControlsHelp::Key_ControlsShown, 0), 1);
  Send(Down(PadButton::North));
  EXPECT_FALSE(help()->OverlayShown()) << "any button dismisses it";

  // The first showing has stored the key again, so without this second delete the next match would
  // open with no overlay and the wait below would test nothing.
  store.DeleteKey(ControlsHelp::Key_ControlsShown);
  manager().OpenScreen(ScreenId::Home);
  StartQuickMatch();
  Frames(1);
  ASSERT_TRUE(help()->OverlayShown());
  // Read with the overlay up and again after ten seconds: the countdown must stand still, not
  // merely fall short of its end.
  const float wait = match().startWaitSeconds;
  Seconds(10);
  EXPECT_TRUE(help()->OverlayShown()) << "it waits for the player";
  EXPECT_FLOAT_EQ(match().startWaitSeconds, wait);
  EXPECT_EQ(CountEvents("status_text"), 0) << "no cue behind it";
  Tap({640, 360});
  EXPECT_FALSE(help()->OverlayShown()) << "a tap dismisses it";
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 6)) << "the countdown runs once it is gone";
  EXPECT_EQ(CountEvents("status_text"), 2) << "READY and JUMP BALL, once each";

  // This time the key is left in place, so the mark stored by the second showing must keep the
  // overlay away.
  manager().OpenScreen(ScreenId::Home);
  StartQuickMatch();
  Seconds(1);
  EXPECT_FALSE(help()->OverlayShown()) << "once per profile";
}

TEST_F(DesktopControlsTest, TheFirstTapOnThePauseButtonPausesThroughTheOverlay) {
  store.DeleteKey(ControlsHelp::Key_ControlsShown);
  StartQuickMatch();
  Frames(1);
  ASSERT_TRUE(manager().gameObject().GetComponent<ControlsHelp>()->OverlayShown());
  // One click has to do two things: reach the button while the overlay is up, and take the overlay
  // away. An overlay that swallowed the tap would fail the first check below.
  Click("Play/Pause");
  EXPECT_TRUE(PauseShown());
  EXPECT_FALSE(manager().gameObject().GetComponent<ControlsHelp>()->OverlayShown());
}

TEST_F(DesktopControlsTest, TheOverlayAndThePausePanelListTheKeysAsBoundNow) {
  const auto texts = [&](engine::GameObject& root) {
    std::vector<std::string> found;
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) found.push_back(text->text);
    return found;
  };
  // rfind from position 0 matches only at the start of a line. The result is a count, so a line
  // listed twice fails as well as a missing one.
  const auto starting = [](const std::vector<std::string>& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  engine::GameObject* pause = nullptr;
  for (GameScreen* s : manager().Screens)
    if (s->typeScreen == ScreenId::Pause) pause = &s->gameObject();
  ASSERT_NE(pause, nullptr);
  Frames(2);
  EXPECT_EQ(starting(texts(*pause), "J, Up"), 1);

  auto& settings = Controller<SettingsController>();
  // A remap replaces the control's whole binding. The move line joins the left keys and then the
  // right ones, so with Left now on H and Right untouched it reads "H, D, Right".
  ASSERT_TRUE(settings.RemapControl("Left", {{KeyCode::H}, {PadButton::DpadLeft}}));
  ASSERT_TRUE(settings.RemapControl("Swing", {{KeyCode::L}, {PadButton::West}}));
  store.DeleteKey(ControlsHelp::Key_ControlsShown);
  StartQuickMatch();
  Frames(1);
  engine::GameObject* overlay = scene().Find("ControlsHelp");
  ASSERT_NE(overlay, nullptr);
  const std::vector<std::string> shown = texts(*overlay);
  EXPECT_EQ(starting(shown, "Move: H, D, Right"), 1) << ::testing::PrintToString(shown);
  EXPECT_EQ(starting(shown, "Swing or throw: L"), 1) << ::testing::PrintToString(shown);
  // The same panel was read before the remap, so this checks that its existing texts follow the
  // new keys.
  const std::vector<std::string> listed = texts(*pause);
  EXPECT_EQ(starting(listed, "H, D, Right"), 1) << ::testing::PrintToString(listed);
  // Compared whole, since a search by start would also count other lines that begin with L.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "L"), 1);
  EXPECT_EQ(starting(listed, "A,"), 0) << "the old keys are gone";
}

TEST_F(DesktopControlsTest, OutsideAMatchThePauseKeysAndFocusLossOpenNoPause) {
  // Two screen openings are awaited so that the keys arrive once the game has got past its start;
  // no match has been started. The three events sent next each pause a running match, as the pause
  // test above shows.
  ASSERT_TRUE(RunUntil([&] { return CountEvents("screen_open") >= 2; }, 10));
  Send(Down(KeyCode::Escape));
  Send({Type::FocusLost});
  Send(Down(PadButton::Start));
  EXPECT_FALSE(PauseShown());
}

}  // namespace
}  // namespace hoopduel::testing
