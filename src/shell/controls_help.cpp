#include "shell/controls_help.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "actors/game_controls.hpp"
#include "shell/game_manager.hpp"
#include "shell/pause_keys.hpp"

namespace hoopduel {
namespace {

constexpr int kOverlayOrder = 900;  // above the game's canvases, below the adverts
constexpr float kLineHeight = 40;
constexpr engine::Color kGold{1.0f, 0.83f, 0.3f, 1.0f};
constexpr engine::Color kSoft{0.78f, 0.82f, 0.95f, 1.0f};

// Returns the height the lines take.
float AddLines(engine::GameObject& parent, const std::vector<std::string>& lines, engine::Vector2 at, float width,
               int fontSize, engine::Color color = engine::Color::White()) {
  const float step = static_cast<float>(fontSize) * 1.4f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float y = at.y + static_cast<float>(i) * step;
    engine::ui::CreateText(parent, "Line", engine::UiLayout::At({0, 0}, {at.x, y}, {width, fontSize * 1.3f}),
                           lines[i], fontSize, color);
  }
  return step * static_cast<float>(lines.size());
}

// A phone has the four buttons on the screen and the pause button in its top right corner.
std::vector<ControlsHelp::Line> TouchLines() {
  return {{"Move", "Hold the left or right arrow, bottom left", "Slide across to turn without lifting"},
          {"Jump", "The up arrow, bottom right", ""},
          {"Swing or throw", "The ball button, bottom right corner", ""},
          {"Pause", "The II button, top right", ""}};
}

}  // namespace

std::vector<ControlsHelp::Line> ControlsHelp::Lines(const engine::Scene& scene) {
  if (engine::TouchOnly(scene)) return TouchLines();
  const GameControls& c = GameControls::Of(scene);
  // Both directions in one line; the stick named once.
  engine::InputBinding move = c.Left;
  move.keys.insert(move.keys.end(), c.Right.keys.begin(), c.Right.keys.end());
  for (engine::PadButton b : c.Right.buttons)
    if (b != engine::PadButton::StickRight) move.buttons.push_back(b);
  const auto line = [](std::string control, const engine::InputBinding& b) {
    return Line{std::move(control), GameControls::Describe({b.keys, {}}), GameControls::Describe({{}, b.buttons})};
  };
  return {line("Move", move), line("Jump", c.Jump), line("Swing or throw", c.Swing), line("Pause", c.Pause)};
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
  std::vector<std::string> lines;
  for (const Line& line : Lines(scene()))
    lines.push_back(line.control + ": " + line.keys + (line.pad.empty() ? "" : " · " + line.pad));
  AddLines(cover.gameObject(), {"HOW TO PLAY"}, {90, 150}, 1100, 48, kGold);
  AddLines(cover.gameObject(), lines, {90, 250}, 1100, 28);
  const char* dismiss = engine::TouchOnly(scene()) ? "Tap to start" : "Press any key or tap to start";
  AddLines(cover.gameObject(), {dismiss}, {90, 250 + kLineHeight * (lines.size() + 1.5f)},
           1100, 24, kSoft);
  canvas.SetActive(false);
  overlay_ = &canvas;
}

// A panel left of the pause card: each control in gold, then its keys, then its gamepad buttons.
void ControlsHelp::ListOnPauseScreen() {
  const GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  for (hoopduel::Screens* screen : manager->Screens)
    if (screen->typeScreen == ScreenId::Pause) ListOn(screen->gameObject());
}

void ControlsHelp::ListOn(engine::GameObject& pauseScreen) const {
  constexpr float kWidth = 300, kTop = 110, kHeight = 390;
  engine::GameObject& panel = engine::ui::CreateImage(pauseScreen, "Controls",
                                                      engine::UiLayout::At({0, 0}, {30, kTop}, {kWidth, kHeight}),
                                                      {0.05f, 0.07f, 0.2f, 0.85f})
                                  .gameObject();
  float y = 14;
  y += AddLines(panel, {"CONTROLS"}, {0, y}, kWidth, 26, kGold) + 6;
  for (const Line& line : Lines(scene())) {
    y += AddLines(panel, {line.control}, {0, y}, kWidth, 20, kGold);
    y += AddLines(panel, {line.keys}, {0, y}, kWidth, 17);
    y += AddLines(panel, {line.pad}, {0, y}, kWidth, 15, kSoft) + 8;
  }
}

void ControlsHelp::LateUpdate() {
  auto* store = scene().Service<engine::KeyValueStore>();
  const MatchController* match = scene().Service<MatchController>();
  const bool countingDown = PauseKeys::MatchRunning(scene()) && match && match->isWaitingStart;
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
