// The settings panel played through the real scene: opened from home and from pause and closed by the back
// keys, volume steps kept apart from the on/off switches, keys remapped by pressing them, and the progress
// reset behind its question.
#include <gtest/gtest.h>

#include "engine/input/window_mode.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "engine/ui/widget_path.hpp"
#include "progression/profile_data.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/controls_help.hpp"
#include "shell/settings_controller.hpp"
#include "shell/settings_panel.hpp"

namespace hoopduel::testing {
namespace {

using Type = engine::InputEvent::Type;
using engine::KeyCode;
using engine::PadButton;

// Helpers that work the panel by widget path, as a player would by tapping. Several of them hold
// an ASSERT, which needs a void function and leaves only the helper when it fails: the calling
// test runs on to its next line.
class SettingsPanelTest : public GameFixture {
 protected:
  SettingsPanel& panel() { return *scene().Service<SettingsPanel>(); }
  // Looks up where the widget's centre is at this moment and taps there, so a widget that is still
  // sliding has to come to rest first.
  void Click(const std::string& path) {
    std::string error;
    const auto centre = engine::WidgetCentre(scene(), path, &error);
    ASSERT_TRUE(centre) << error;
    Tap(*centre);
  }
  void Send(const engine::InputEvent& e) {
    host->input().Inject(e);
    Frames(1);
  }
  // The same event is sent twice with its type changed, and Send runs a frame after each, so press
  // and release are seen apart.
  void PressPad(PadButton button) {
    engine::InputEvent e{Type::PadButtonDown};
    e.button = button;
    Send(e);
    e.type = Type::PadButtonUp;
    Send(e);
  }
  // Asks the screens themselves, and is false when no screen of that type is showing.
  bool Shown(ScreenId type) const {
    for (const GameScreen* screen : manager().Screens)
      if (screen->typeScreen == type && screen->IsShown()) return true;
    return false;
  }
  void ReachHome() { ASSERT_TRUE(RunUntil([&] { return Shown(ScreenId::Home); }, 10)) << "home never opened"; }
  void OpenFromHome() {
    ReachHome();
    Click("TransSetting/Setting");
    Seconds(0.4f);  // the side panel slides in
    Click("TransSetting/Panel/MoreSettings");
    ASSERT_TRUE(panel().IsOpen());
  }
  // A missing widget or one without text gives a message holding the path, so a failed comparison
  // says which path was wrong.
  std::string Shows(const std::string& path) {
    const engine::WidgetLookup found = engine::FindWidget(scene(), path);
    const auto* text = found.widget ? found.widget->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  // Counts components, not objects: each skeleton that is active and enabled adds one.
  int FightersDrawn() {
    int drawn = 0;
    for (const auto& object : scene().Objects())
      for (const auto* fighter : object->GetComponents<engine::SkeletonGraphic>()) drawn += fighter->IsActiveAndEnabled();
    return drawn;
  }
};

TEST_F(SettingsPanelTest, OpensFromHomeWithTheFighterOutOfTheWayAndEscapeCloses) {
  ReachHome();
  // Taken before the panel opens and required to be above zero; otherwise the later count of 0
  // would prove nothing.
  const int fighters = FightersDrawn();
  ASSERT_GT(fighters, 0);
  OpenFromHome();
  EXPECT_EQ(FightersDrawn(), 0) << "the menus' fighters are drawn over every canvas";
  Press(KeyCode::Escape);
  EXPECT_FALSE(panel().IsOpen());
  EXPECT_EQ(FightersDrawn(), fighters);
  EXPECT_TRUE(Shown(ScreenId::Home));
}

TEST_F(SettingsPanelTest, OpensFromPauseAndTheBackKeysReturnToThePausedMatch) {
  StartPlaying();
  // One round closes the panel with Escape, the other with the pad's Back button; both start from
  // a running match.
  for (const bool byPad : {false, true}) {
    Press(KeyCode::Escape);
    ASSERT_TRUE(Shown(ScreenId::Pause));
    Click("Pause/Settings");
    ASSERT_TRUE(panel().IsOpen());
    // The match clock must read the same after half a second in the panel.
    const float clock = match().timeLeft;
    Seconds(0.5f);
    if (byPad) PressPad(PadButton::Back);
    else Press(KeyCode::Escape);
    EXPECT_FALSE(panel().IsOpen()) << byPad;
    EXPECT_TRUE(Shown(ScreenId::Pause)) << "back to the pause screen, not into play";
    EXPECT_FLOAT_EQ(match().timeLeft, clock);
    // With the panel gone, Escape now closes the pause screen, so the next round's first Escape
    // can pause again.
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown(ScreenId::Pause));
  }
}

TEST_F(SettingsPanelTest, VolumeStepsAreStoredInRangeAndLeaveTheSwitchesAlone) {
  OpenFromHome();
  Controller<SettingsController>().SetMusic(0);  // music switched off: its volume still steps
  struct Case {
    const char* button;
    int presses;
    const char* key;
    float volume;
    const char* shown;
  };
  // The rows build on each other, one press being a tenth. Music goes from 1.0 to 0.7 in three
  // presses; seven of the next twelve reach 0 and the other five change nothing; two up give 0.2.
  // Sound drops to 0.9, and the first of five presses up brings it back to 1.0, where it stays.
  const Case cases[] = {
      {"MUSICDown", 3, SettingsController::Key_VolumeMusic, 0.7f, "70%"},
      {"MUSICDown", 12, SettingsController::Key_VolumeMusic, 0.0f, "0%"},
      {"MUSICUp", 2, SettingsController::Key_VolumeMusic, 0.2f, "20%"},
      {"SOUNDDown", 1, SettingsController::Key_VolumeSound, 0.9f, "90%"},
      {"SOUNDUp", 5, SettingsController::Key_VolumeSound, 1.0f, "100%"},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.presses; ++i) Click(std::string("Settings/Card/") + c.button);
    // The fallback of -1 lies outside the range, so a volume that was never stored fails; the
    // tolerance allows for rounding in repeated steps.
    EXPECT_NEAR(store.GetFloat(c.key, -1), c.volume, 1e-4f) << c.button << " x" << c.presses;
    // The Up and Down buttons of a volume share one label.
    const std::string value = std::string(c.button).starts_with("MUSIC") ? "MUSICValue" : "SOUNDValue";
    EXPECT_EQ(Shows("Settings/Card/" + value), c.shown) << c.button;
  }
  // Music is still off after its volume moved, and sound is still on.
  EXPECT_EQ(store.GetInt(SettingsController::Key_Music, -1), 0);
  EXPECT_EQ(store.GetInt(SettingsController::Key_Sound, -1), 1);
}

TEST_F(SettingsPanelTest, TheFullscreenButtonSwitchesTheWindowAndFollowsItsOtherSwitches) {
  // Stands in for the real window, so the test can flip the state behind the panel's back.
  struct Window final : engine::WindowMode {
    bool fullscreen = false;
    bool IsFullscreen() const override { return fullscreen; }
    void ToggleFullscreen() override { fullscreen = !fullscreen; }
  } window;
  // Registered before the panel opens, so the button finds a window to read and switch.
  scene().SetService<engine::WindowMode>(&window);
  OpenFromHome();
  EXPECT_EQ(Shows("Settings/Card/Fullscreen/Value"), "OFF");
  Click("Settings/Card/Fullscreen");
  EXPECT_TRUE(window.fullscreen);
  EXPECT_EQ(Shows("Settings/Card/Fullscreen/Value"), "ON");
  window.fullscreen = false;  // F11 pressed with the panel open
  // One frame is enough for the label to follow, so it shows the window's own state and not a
  // count of the button's presses.
  Frames(1);
  EXPECT_EQ(Shows("Settings/Card/Fullscreen/Value"), "OFF");
  // The scene outlives this local window, so its pointer has to be withdrawn before the test body
  // ends.
  scene().SetService<engine::WindowMode>(nullptr);
}

TEST_F(SettingsPanelTest, ReduceMotionIsOffUntilSwitchedAndIsStored) {
  OpenFromHome();
  EXPECT_EQ(Shows("Settings/Card/ReduceMotion/Value"), "OFF");
  Click("Settings/Card/ReduceMotion");
  EXPECT_EQ(Shows("Settings/Card/ReduceMotion/Value"), "ON");
  // The fallback is 0, so a 1 here can only have been stored by the click.
  EXPECT_EQ(store.GetInt(SettingsController::Key_ReduceMotion, 0), 1);
  EXPECT_TRUE(Controller<SettingsController>().ReduceMotion());
  Click("Settings/Card/ReduceMotion");
  EXPECT_FALSE(Controller<SettingsController>().ReduceMotion());
}

TEST_F(SettingsPanelTest, TheNextKeyPressedBecomesTheControlsKeyAndEscapeKeepsIt) {
  OpenFromHome();
  Click("Settings/Card/KeysJump");
  EXPECT_EQ(Shows("Settings/Card/KeysJump/Value"), "PRESS A KEY");
  Press(KeyCode::Escape);
  EXPECT_TRUE(panel().IsOpen()) << "Escape gives up the remap, not the panel";
  // Giving up leaves no entry behind, not even one holding the default.
  EXPECT_FALSE(store.HasKey("Keys_Jump"));

  // Enter both binds and presses the focused button: it must only bind, or the remap would start again.
  Click("Settings/Card/KeysJump");
  Press(KeyCode::Enter);
  // Extra frames in which a remap wrongly restarted by the same Enter would show up in Remapping.
  Frames(2);
  EXPECT_FALSE(panel().Remapping());
  EXPECT_EQ(store.GetString("Keys_Jump"), "Enter south") << "the pad buttons stay";
  // The button shows the keys alone, though the stored text also has the pad button.
  EXPECT_EQ(Shows("Settings/Card/KeysJump/Value"), "Enter");

  // A key belongs to one control at a time, so binding it here takes it from its former owner. An
  // owner with another key left simply loses this one; an owner left without a key receives the
  // old keys of the control being remapped.
  Click("Settings/Card/KeysSwing");
  Press(KeyCode::A);  // Left's key moves to Swing; Left keeps its arrow
  EXPECT_EQ(GameControls::Of(scene()).Swing.keys, std::vector<KeyCode>{KeyCode::A});
  EXPECT_EQ(GameControls::Of(scene()).Left.keys, std::vector<KeyCode>{KeyCode::Left});
  Click("Settings/Card/KeysRight");
  Press(KeyCode::Enter);  // Jump's only key: Jump takes Right's old ones
  EXPECT_EQ(GameControls::Of(scene()).Jump.keys, (std::vector<KeyCode>{KeyCode::D, KeyCode::Right}));
  // The swap is stored too, and Jump's pad button stays through it.
  EXPECT_EQ(store.GetString("Keys_Jump"), "D Right south");
}

TEST_F(SettingsPanelTest, ResetAsksFirstKeepsTheSettingsAndStartsOverAsOnAFirstRun) {
  ReachHome();
  // Coins and head are moved off their first-run values, so that the reset has something to undo.
  Controller<ProfileData>().AddCoin(500);
  Controller<ProfileData>().SetHead(3);
  // Marks the controls help as already seen; the overlay at the end of the test can then appear
  // only if the reset cleared this mark.
  store.SetInt(ControlsHelp::Key_ControlsShown, 1);
  // These four settings also differ from their defaults, so finding them afterwards shows they
  // were kept and not set afresh.
  Controller<SettingsController>().SetMusicVolume(0.3f);
  Controller<SettingsController>().SetSound(0);
  Controller<SettingsController>().SetReduceMotion(true);
  // A binding may leave its buttons empty as long as it has a key.
  Controller<SettingsController>().RemapControl("Jump", {{KeyCode::Space}, {}});
  OpenFromHome();

  Click("Settings/Card/Reset");
  ASSERT_TRUE(panel().ResetQuestion->ActiveInHierarchy());
  // The question is turned down twice, by its button and then by Escape, before it is accepted.
  Click("Settings/ResetQuestion/Card/Cancel");
  EXPECT_FALSE(panel().ResetQuestion->ActiveInHierarchy());
  Click("Settings/Card/Reset");
  Press(KeyCode::Escape);
  EXPECT_FALSE(panel().ResetQuestion->ActiveInHierarchy()) << "Escape answers the question first";
  EXPECT_TRUE(panel().IsOpen());
  EXPECT_EQ(Controller<ProfileData>().GetCoin(), ProfileData::kFirstCoins + 500) << "nothing wiped before the yes";

  Click("Settings/Card/Reset");
  Click("Settings/ResetQuestion/Card/Confirm");
  // The yes starts the game over, so home has to be waited for again before anything is read.
  ReachHome();
  EXPECT_FALSE(panel().IsOpen());
  EXPECT_EQ(Controller<ProfileData>().GetCoin(), ProfileData::kFirstCoins);
  EXPECT_EQ(Controller<ProfileData>().GetIdHead(), 0);
  EXPECT_NEAR(Controller<SettingsController>().MusicVolume(), 0.3f, 1e-4f);
  EXPECT_FALSE(Controller<SettingsController>().isSound());
  EXPECT_TRUE(Controller<SettingsController>().ReduceMotion());
  EXPECT_EQ(GameControls::Of(scene()).Jump.keys, std::vector<KeyCode>{KeyCode::Space});
  StartQuickMatch();
  Frames(1);
  EXPECT_TRUE(manager().gameObject().GetComponent<ControlsHelp>()->OverlayShown()) << "a first match again";
}

}  // namespace
}  // namespace hoopduel::testing
