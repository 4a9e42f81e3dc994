// Controls remapped by the player: the stored text form, a profile's controls steering the real player, a
// damaged entry falling back to its default, and a remap taking over at once and kept.
#include <gtest/gtest.h>

#include "actors/player.hpp"
#include "engine/core/log.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel::testing {
namespace {

using Type = engine::InputEvent::Type;
using engine::KeyCode;
using engine::PadButton;

// Words may come in any order, but ToText writes the keys first and then the buttons, so "space
// North j" comes back as "Space J north". One unknown word refuses the whole text, as "K banana"
// shows, and so does text with no word in it.
TEST(GameControlsText, ReadsKeysAndButtonsInAnyCaseAndRefusesWhatNamesNothing) {
  const auto jump = GameControls::FromText("  space North j ");
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->keys, (std::vector<KeyCode>{KeyCode::Space, KeyCode::J}));
  EXPECT_EQ(jump->buttons, std::vector<PadButton>{PadButton::North});
  EXPECT_EQ(GameControls::ToText(*jump), "Space J north");
  EXPECT_EQ(GameControls::FromText(GameControls::ToText(*jump))->keys, jump->keys) << "round trip";
  for (const char* bad : {"", "   ", "K banana", "F12"}) EXPECT_FALSE(GameControls::FromText(bad)) << bad;
}

class RemappedControlsTest : public GameFixture {
 protected:
  engine::log::Capture logLines;
  void SetUp() override {
    // Stored before the fixture's SetUp, so the game starts with these entries already in place.
    store.SetString("Keys_Jump", "Space north");
    store.SetString("Keys_Swing", "K banana");
    GameFixture::SetUp();
    StartPlaying();
    // With the AI's object inactive, the events counted and the velocity measured come from the
    // injected keys.
    match().AI->gameObject().SetActive(false);
    Seconds(0.5f);
  }
  Player& player() { return *match().GetPlayer(); }
  // Press and release fall in separate frames, so one frame sees the key held.
  void Tap(KeyCode key) {
    host->input().Inject({Type::KeyDown, key});
    Frames(1);
    host->input().Inject({Type::KeyUp, key});
    Frames(1);
  }
};

TEST_F(RemappedControlsTest, StoredControlsSteerTheDamagedOneKeepsItsDefault) {
  Tap(KeyCode::J);
  Seconds(1.5f);
  EXPECT_EQ(CountEvents("player_jump"), 0) << "J was remapped away";
  Tap(KeyCode::Space);
  Seconds(1.5f);
  EXPECT_EQ(CountEvents("player_jump"), 1);
  // The readable K does not save the entry: "banana" spoils all of it, Swing takes its default,
  // and the log names the stored key.
  EXPECT_EQ(GameControls::Of(scene()).Swing.keys, std::vector<KeyCode>{KeyCode::K});
  EXPECT_TRUE(logLines.Contains("Keys_Swing"));
}

TEST_F(RemappedControlsTest, ARemapTakesOverAtOnceAndIsStored) {
  // Keys come first in a binding, then pad buttons, which is also the order of the stored "H
  // dpleft".
  engine::InputBinding left{{KeyCode::H}, {PadButton::DpadLeft}};
  ASSERT_TRUE(Controller<SettingsController>().RemapControl("Left", left));
  // Refused because no control has this name; the next is refused because both of its lists are
  // empty.
  EXPECT_FALSE(Controller<SettingsController>().RemapControl("Dance", left));
  EXPECT_FALSE(Controller<SettingsController>().RemapControl("Jump", {})) << "a control must keep something bound";
  EXPECT_EQ(store.GetString("Keys_Left"), "H dpleft");
  host->input().Inject({Type::KeyDown, KeyCode::H});
  Seconds(0.2f);
  // H is still held here, so the player runs left at full speed.
  EXPECT_FLOAT_EQ(player().Body->Velocity().x, -player().speed);
  host->input().Inject({Type::KeyUp, KeyCode::H});
  // H goes up and A goes down before the next frame, so a standstill shows both that the release
  // was seen and that A moves nothing.
  host->input().Inject({Type::KeyDown, KeyCode::A});
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(player().Body->Velocity().x, 0) << "A no longer moves left";
}

}  // namespace
}  // namespace hoopduel::testing
