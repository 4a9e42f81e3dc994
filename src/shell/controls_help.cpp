#include "shell/controls_help.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/ctrl_game_play.hpp"
#include "shell/game_controls.hpp"
#include "shell/game_mananger.hpp"
#include "shell/pause_keys.hpp"

namespace hoopduel {
namespace {

constexpr int kOverlayOrder = 900;  // above the game's canvases, below the adverts
constexpr int kLineHeight = 44;

void AddLines(engine::GameObject& parent, const std::vector<std::string>& lines, float top, int fontSize) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float y = top + static_cast<float>(i) * static_cast<float>(fontSize) * 1.4f;
    engine::ui::CreateText(parent, "Line", engine::UiLayout::At({0.5f, 0}, {0, y}, {1100, fontSize * 1.3f}),
                           lines[i], fontSize);
  }
}

}  // namespace

std::vector<std::string> ControlsHelp::Lines(const engine::Scene& scene) {
  const GameControls& c = GameControls::Of(scene);
  std::string move = GameControls::Describe(c.Left) + " / " + GameControls::Describe(c.Right);
  return {"Move: " + move, "Jump: " + GameControls::Describe(c.Jump),
          "Swing or throw: " + GameControls::Describe(c.Swing), "Pause: " + GameControls::Describe(c.Pause)};
}

void ControlsHelp::Start() {
  BuildOverlay();
  ListOnPauseScreen();
}

void ControlsHelp::BuildOverlay() {
  engine::GameObject& canvas = engine::ui::CreateCanvas(scene(), "ControlsHelp", kOverlayOrder).gameObject();
  // The whole screen is the dismiss button: a tap anywhere closes it.
  engine::Button& cover =
      engine::ui::CreateButton(canvas, "Cover", engine::UiLayout::Fill(), {0.02f, 0.03f, 0.08f, 0.82f});
  cover.onClick.Add(this, [this] { Dismiss(); });
  const std::vector<std::string> lines = Lines(scene());
  AddLines(cover.gameObject(), {"HOW TO PLAY"}, 150, 48);
  AddLines(cover.gameObject(), lines, 250, 30);
  AddLines(cover.gameObject(), {"Press any key or tap to start"}, 250 + kLineHeight * (lines.size() + 1.5f), 24);
  canvas.SetActive(false);
  overlay_ = &canvas;
}

void ControlsHelp::ListOnPauseScreen() {
  if (!GameMananger::Ins) return;
  for (hoopduel::Screens* screen : GameMananger::Ins->Screens)
    if (screen->typeSceen == TypeScreen::Pause) AddLines(screen->gameObject(), Lines(scene()), 560, 22);
}

void ControlsHelp::LateUpdate() {
  auto* store = scene().Service<engine::KeyValueStore>();
  const bool countingDown = PauseKeys::MatchRunning() && CtrlGamePlay::Ins && CtrlGamePlay::Ins->isWattingStart;
  if (OverlayShown()) {
    if (!countingDown || AnyPress()) Dismiss();
    return;
  }
  if (!store || store->GetInt(Key_ControlsShown, 0) == 1 || !countingDown) return;
  // Written as it shows: closing the game now still counts as having seen it.
  store->SetInt(Key_ControlsShown, 1);
  store->Save();
  Show();
}

void ControlsHelp::Show() {
  if (overlay_) overlay_->SetActive(true);
}

void ControlsHelp::Dismiss() {
  if (overlay_) overlay_->SetActive(false);
}

bool ControlsHelp::AnyPress() const {
  const auto* input = scene().Service<engine::Input>();
  if (!input) return false;
  using Type = engine::InputEvent::Type;
  for (const engine::InputEvent& e : input->FrameEvents())
    if (e.type == Type::KeyDown || e.type == Type::PadButtonDown) return true;
  return false;
}

}  // namespace hoopduel
