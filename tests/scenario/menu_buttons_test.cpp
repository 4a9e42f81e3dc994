// The menu buttons of the real scene: every one clicks with "Press", and the sound switch silences the click.
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/audio_controller.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel::testing {
namespace {

class MenuButtonsTest : public GameFixture {
 protected:
  bool PressPlaying() {
    for (engine::AudioSource* source : Controller<AudioController>().Sounds)
      if (source->Clip()->name == "Press" && source->IsPlaying()) return true;
    return false;
  }
  // Clicks and says whether the click was heard; waits for any earlier click to die away first.
  bool ClickHeard(const char* path) {
    RunUntil([&] { return !PressPlaying(); }, 2);
    Click(path);
    return PressPlaying();
  }
};

TEST_F(MenuButtonsTest, EveryButtonOfTheGameClicks) {
  ReachHome();
  std::vector<std::string> silent;
  for (const auto& object : scene().Objects())
    if (object->GetComponent<engine::Button>() && !object->GetComponent<SoundButton>())
      silent.push_back(object->Name());
  EXPECT_TRUE(silent.empty()) << "buttons without a click: " << ::testing::PrintToString(silent);
}

TEST_F(MenuButtonsTest, ATapIsHeardWhileTheSoundIsOn) {
  ReachHome();
  EXPECT_TRUE(ClickHeard("Home/Shop"));
  EXPECT_TRUE(ClickHeard("Shop/TabHand"));
  EXPECT_TRUE(ClickHeard("Shop/ListHand/Content/Item_1/Body")) << "a piece in the shop's list";
  EXPECT_TRUE(ClickHeard("Shop/Back"));

  Controller<SettingsController>().SetSound(0);
  const int requests = CountEvents("sound");
  EXPECT_FALSE(ClickHeard("Home/Shop")) << "the sound switch is off";
  EXPECT_GT(CountEvents("sound"), requests) << "the click is still asked for, and silenced by the switch";
}

}  // namespace
}  // namespace hoopduel::testing
