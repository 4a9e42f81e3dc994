#include "shell/controls_help.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "actors/game_controls.hpp"
#include "shell/game_manager.hpp"
#include "shell/pause_keys.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel {
namespace {

constexpr int kOverlayOrder = 900;  // above the game's canvases, below the adverts
constexpr float kLineHeight = 40;
constexpr engine::Color kGold{1.0f, 0.83f, 0.3f, 1.0f};
constexpr engine::Color kSoft{0.78f, 0.82f, 0.95f, 1.0f};

// Returns the height the lines take; `made`, when given, receives the texts.
float AddLines(engine::GameObject& parent, const std::vector<std::string>& lines, engine::Vector2 at, float width,
               int fontSize, engine::Color color = engine::Color::White(), std::vector<engine::Text*>* made = nullptr) {
  const float step = static_cast<float>(fontSize) * 1.4f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float y = at.y + static_cast<float>(i) * step;
    engine::Text& text = engine::ui::CreateText(
        parent, "Line", engine::UiLayout::At({0, 0}, {at.x, y}, {width, fontSize * 1.3f}), lines[i], fontSize, color);
    if (made) made->push_back(&text);
  }
  return step * static_cast<float>(lines.size());
}

std::string OverlayLine(const ControlsHelp::Line& line) {
  return line.control + ": " + line.keys + (line.pad.empty() ? "" : " · " + line.pad);
}

// A phone has the four buttons on the screen and the pause button in its top right corner.
std::vector<ControlsHelp::Line> TouchLines() {
  return {{"Move", "Hold the left or right arrow, bottom left", "Slide across to turn without lifting"},
          {"Jump", "The up arrow, bottom right", ""},
          {"Swing or throw", "The ball button, bottom right corner", ""},
          {"Pause", "The II button, top right", ""}};
}

// A couch match: each player's keys on one line, and the pad each of them may join with.
std::vector<ControlsHelp::Line> CouchLines(const GameControls& c, const engine::InputBinding& move) {
  const auto keys = [](const engine::InputBinding& p1, const engine::InputBinding& p2) {
    return "P1 " + GameControls::Describe({p1.keys, {}}) + "   P2 " + GameControls::Describe({p2.keys, {}});
  };
  const auto pads = [](const engine::InputBinding& b) { return "own pad: " + GameControls::Describe({{}, b.buttons}); };
  engine::InputBinding move1 = c.P1_Left, move2 = c.P2_Left;
  move1.keys.insert(move1.keys.end(), c.P1_Right.keys.begin(), c.P1_Right.keys.end());
  move2.keys.insert(move2.keys.end(), c.P2_Right.keys.begin(), c.P2_Right.keys.end());
  return {{"Move", keys(move1, move2), pads(move)},
          {"Jump", keys(c.P1_Jump, c.P2_Jump), pads(c.Jump)},
          {"Swing or throw", keys(c.P1_Swing, c.P2_Swing), pads(c.Swing)},
          {"Pause", GameControls::Describe({c.Pause.keys, {}}), GameControls::Describe({{}, c.Pause.buttons})}};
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
  if (const auto* match = scene.Service<MatchController>(); match && match->TwoPlayers()) return CouchLines(c, move);
  const auto line = [](std::string control, const engine::InputBinding& b) {
    return Line{std::move(control), GameControls::Describe({b.keys, {}}), GameControls::Describe({{}, b.buttons})};
  };
  return {line("Move", move), line("Jump", c.Jump), line("Swing or throw", c.Swing), line("Pause", c.Pause)};
}

// The court reads the overlay through the scene: while it shows, the countdown waits.
void ControlsHelp::Awake() {
  if (!scene().Service<ControlsHelp>()) scene().SetService<ControlsHelp>(this);
}

void ControlsHelp::Start() {
  BuildOverlay();
  ListOnPauseScreen();
  WriteLines();
  if (auto* settings = scene().Service<SettingsController>())
    settings->controlsChanged.Add(this, &ControlsHelp::WriteLines);
}

void ControlsHelp::OnDestroy() {
  if (auto* settings = scene().Service<SettingsController>())
    settings->controlsChanged.Remove(this, &ControlsHelp::WriteLines);
  if (scene().Service<ControlsHelp>() == this) scene().SetService<ControlsHelp>(nullptr);
}

void ControlsHelp::BuildOverlay() {
  engine::GameObject& canvas = engine::ui::CreateCanvas(scene(), "ControlsHelp", kOverlayOrder).gameObject();
  // The cover catches no pointer: a tap anywhere closes it (LateUpdate) and still lands on what lies under it,
  // so the first tap on the pause button pauses.
  engine::GameObject& cover =
      engine::ui::CreateImage(canvas, "Cover", engine::UiLayout::Fill(), {0.02f, 0.03f, 0.08f, 0.82f}).gameObject();
  cover.GetComponent<engine::Image>()->raycastTarget = false;
  const std::size_t count = Lines(scene()).size();
  AddLines(cover, {"HOW TO PLAY"}, {90, 150}, 1100, 48, kGold);
  AddLines(cover, std::vector<std::string>(count), {90, 250}, 1100, 28, engine::Color::White(), &overlayLines_);
  const char* dismiss = engine::TouchOnly(scene()) ? "Tap to start" : "Press any key or tap to start";
  AddLines(cover, {dismiss}, {90, 250 + kLineHeight * (count + 1.5f)}, 1100, 24, kSoft);
  canvas.SetActive(false);
  overlay_ = &canvas;
}

// A panel left of the pause card: each control in gold, then its keys, then its gamepad buttons.
void ControlsHelp::ListOnPauseScreen() {
  const GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  for (hoopduel::GameScreen* screen : manager->Screens)
    if (screen->typeScreen == ScreenId::Pause) ListOn(screen->gameObject());
}

void ControlsHelp::ListOn(engine::GameObject& pauseScreen) {
  constexpr float kWidth = 300, kTop = 110, kHeight = 390;
  engine::GameObject& panel = engine::ui::CreateImage(pauseScreen, "Controls",
                                                      engine::UiLayout::At({0, 0}, {30, kTop}, {kWidth, kHeight}),
                                                      {0.05f, 0.07f, 0.2f, 0.85f})
                                  .gameObject();
  float y = 14;
  y += AddLines(panel, {"CONTROLS"}, {0, y}, kWidth, 26, kGold) + 6;
  for (const Line& line : Lines(scene())) {
    y += AddLines(panel, {line.control}, {0, y}, kWidth, 20, kGold);
    y += AddLines(panel, {""}, {0, y}, kWidth, 17, engine::Color::White(), &panelKeys_);
    y += AddLines(panel, {""}, {0, y}, kWidth, 15, kSoft, &panelButtons_) + 8;
  }
}

void ControlsHelp::WriteLines() {
  const std::vector<Line> lines = Lines(scene());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < overlayLines_.size()) overlayLines_[i]->text = OverlayLine(lines[i]);
    if (i < panelKeys_.size()) panelKeys_[i]->text = lines[i].keys;
    if (i < panelButtons_.size()) panelButtons_[i]->text = lines[i].pad;
  }
}

void ControlsHelp::LateUpdate() {
  auto* store = scene().Service<engine::KeyValueStore>();
  const MatchController* match = scene().Service<MatchController>();
  // A couch match lists both players' keys; the next single-player match its own again.
  if (const bool couch = match && match->TwoPlayers(); couch != couchWritten_) {
    couchWritten_ = couch;
    WriteLines();
  }
  const bool countingDown = PauseKeys::MatchRunning(scene()) && match && match->isWaitingStart;
  if (OverlayShown()) {
    if (!countingDown || AnyPress()) Dismiss();
    return;
  }
  // The cheap test first: the profile is asked only during a countdown, not every frame of a match.
  if (!countingDown || !store || store->GetInt(Key_ControlsShown, 0) == 1) return;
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
    if (e.type == Type::KeyDown || e.type == Type::PadButtonDown || e.type == Type::PointerDown) return true;
  return false;
}

}  // namespace hoopduel
