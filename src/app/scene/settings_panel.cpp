// The settings panel over everything but the adverts, with the buttons that open it from home and pause.
#include "app/scene/scene_context.hpp"
#include "app/scene/screen_kit.hpp"
#include "engine/ui/ui_factory.hpp"
#include "shell/game_controls.hpp"
#include "shell/game_mananger.hpp"
#include "shell/settings_windown.hpp"

namespace hoopduel::app {
namespace {

using namespace kit;
namespace ui = engine::ui;

constexpr int kSettingsOrder = 700;  // above the pause screen and the first-match help, below the adverts
constexpr Vector2 kSmall{72, 60};

engine::Text& Value(GameObject& card, const std::string& name, Vector2 at, float width = 140) {
  return Title(card, name, UiLayout::At(kCentre, at, {width, 50}), "", 26);
}

// "MUSIC  [-] 80% [+]": a label, the value between two step buttons.
engine::Text& StepRow(SceneContext& c, GameObject& card, const std::string& name, float y,
                      std::function<void(float)> step) {
  Title(card, name + "Label", UiLayout::At(kCentre, {-380, y}, {200, 50}), name, 26, kSoft);
  AddButton(c, card, name + "Down", "-", {-230, y}, [step] { step(-SettingsWindown::kVolumeStep); },
            Style::Secondary, kSmall);
  AddButton(c, card, name + "Up", "+", {-50, y}, [step] { step(SettingsWindown::kVolumeStep); }, Style::Secondary,
            kSmall);
  return Value(card, name + "Value", {-140, y}, 100);
}

void AddControlRows(SceneContext& c, GameObject& card, SettingsWindown& panel) {
  Title(card, "ControlsTitle", UiLayout::At(kCentre, {270, -170}, {400, 50}), "KEYS (click to change)", 24, kSoft);
  float y = -110;
  for (std::string_view name : GameControls::RemappableNames()) {
    const std::string control(name);
    Title(card, control + "Label", UiLayout::At(kCentre, {110, y}, {150, 50}), control, 24, kSoft);
    engine::Button& change = AddButton(c, card, "Keys" + control, "", {330, y},
                                       [&panel, control] { panel.StartRemap(control); }, Style::Secondary,
                                       {280, 56});
    panel.Controls.push_back({control, &Value(change.gameObject(), "Value", {0, 0}, 270)});
    y += 66;
  }
}

}  // namespace

void BuildSettingsPanel(SceneContext& c) {
  GameObject& canvas = ui::CreateCanvas(c.scene, "Settings", kSettingsOrder).gameObject();
  auto& panel = canvas.AddComponent<SettingsWindown>();
  Dim(canvas);
  GameObject& card = Card(c, canvas, {0, 0}, {1040, 600});
  Title(card, "Title", UiLayout::At(kCentre, {0, -240}, {600, 80}), "SETTINGS", 60, kGold);
  panel.MusicValue = &StepRow(c, card, "MUSIC", -110, [&panel](float d) { panel.StepMusic(d); });
  panel.SoundValue = &StepRow(c, card, "SOUND", -30, [&panel](float d) { panel.StepSound(d); });
  Title(card, "FullscreenLabel", UiLayout::At(kCentre, {-380, 50}, {200, 50}), "FULLSCREEN", 26, kSoft);
  engine::Button& full = AddButton(c, card, "Fullscreen", "", {-140, 50}, [&panel] { panel.ToggleFullscreen(); },
                                   Style::Secondary, {252, 60});
  panel.FullscreenValue = &Value(full.gameObject(), "Value", {0, 0});
  engine::Button& reset = AddButton(c, card, "Reset", "", {-250, 150}, [&panel] { panel.ResetProgress(); },
                                    Style::Secondary, {420, 70});
  panel.ResetLabel = &Value(reset.gameObject(), "Value", {0, 0}, 400);
  AddControlRows(c, card, panel);
  AddButton(c, card, "Back", "BACK", {0, 235}, [&panel] { panel.Close(); }, Style::Primary, {300, 80});
  canvas.SetActive(false);

  // Opened from the home screen's slide-out panel and from the pause screen's corner.
  GameMananger& manager = *c.manager;
  if (manager.Anim_Setting)
    AddButton(c, manager.Anim_Setting->gameObject(), "MoreSettings", "MORE", {0, 150}, [&panel] { panel.Open(); },
              Style::Secondary, {110, 80});
  for (hoopduel::Screens* screen : manager.Screens)
    if (screen->typeSceen == TypeScreen::Pause)
      AddButton(c, screen->gameObject(), "Settings", "SETTINGS", {0, 0}, [&panel] { panel.Open(); },
                Style::Secondary, {220, 70})
          .GetComponent<engine::RectTransform>()
          ->Apply(UiLayout::At({1, 1}, {-130, -60}, {220, 70}));
}

}  // namespace hoopduel::app
