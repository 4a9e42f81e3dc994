// On a touch-only device (a phone in a browser) the screens tell the four on-screen buttons instead of keys
// and pads, and the settings offer no key to remap; elsewhere they tell the keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.hpp"
#include "engine/ui/widget_path.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/controls_help.hpp"
#include "shell/settings_panel.hpp"

namespace hoopduel::testing {
namespace {

struct Device {
  const char* name;
  bool touchOnly;
  const char* jumpHelp;  // how the pause screen tells the jump
};

class TouchDeviceTest : public GameFixture, public ::testing::WithParamInterface<Device> {
 protected:
  engine::InputDevices phone{GetParam().touchOnly};
  TouchDeviceTest() { devices = &phone; }

  // Whether a line of the pause screen starts with `line`.
  bool PauseScreenSays(const std::string& line) {
    for (GameScreen* s : manager().Screens)
      if (s->typeScreen == ScreenId::Pause)
        for (const engine::Text* text : s->gameObject().GetComponentsInChildren<engine::Text>(true))
          if (text->text.rfind(line, 0) == 0) return true;
    return false;
  }
};

TEST_P(TouchDeviceTest, HelpTellsTheDevicesControlsAndKeysAreOfferedOnlyWithAKeyboard) {
  const Device& device = GetParam();
  Frames(1);
  EXPECT_TRUE(PauseScreenSays(device.jumpHelp));
  EXPECT_EQ(PauseScreenSays("The up arrow, bottom right"), device.touchOnly);
  std::string overlay;
  for (const ControlsHelp::Line& line : ControlsHelp::Lines(scene())) overlay += line.keys + "\n";
  EXPECT_EQ(overlay.find("J, Up") == std::string::npos, device.touchOnly) << overlay;

  SettingsPanel& settings = *scene().Service<SettingsPanel>();
  settings.Open();
  Frames(1);
  for (const char* path : {"Settings/Card/KeysJump", "Settings/Card/ControlsTitle", "Settings/Card/JumpLabel"})
    EXPECT_EQ(engine::FindWidget(scene(), path).shown, !device.touchOnly) << path;
  EXPECT_TRUE(engine::FindWidget(scene(), "Settings/Card/Fullscreen").shown);
}

INSTANTIATE_TEST_SUITE_P(Devices, TouchDeviceTest,
                         ::testing::Values(Device{"Desktop", false, "J, Up"},
                                           Device{"Phone", true, "The up arrow, bottom right"}),
                         [](const ::testing::TestParamInfo<Device>& info) { return info.param.name; });

}  // namespace
}  // namespace hoopduel::testing
