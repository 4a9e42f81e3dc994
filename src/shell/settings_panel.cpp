/*
 * Each control of the settings panel hands its change to a scene service, SettingsController for
 * volumes, calm effects and keys or WindowMode for fullscreen, and Refresh then reads the values
 * back into the texts, so the panel shows what the service holds and not what was asked for. Awake
 * offers the panel to the scene, where OpenIn finds it. A remap spans frames: StartRemap names the
 * control, Update searches the frame's events through CatchRemapKey, and Bind stores the key. The
 * progress reset lifts the settings out of the store, empties it and puts them back before the
 * game reloads.
 */
#include "shell/settings_panel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/input/window_mode.hpp"
#include "engine/store/key_value_store.hpp"
#include "actors/game_controls.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel {
namespace {

// Rounds to the nearest percent, as steps added in float can end a little low: 0.699 shows 70%,
// where a plain cast would cut it to 69%.
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }

void Show(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// What a progress reset keeps: the player's settings, not what he earned. The window's place is written again
// when the program ends, and the keys overlay shows again as on any first match.
struct KeptValues {
  int sound, music;
  float musicVolume, soundVolume;
  int reduceMotion;
  std::vector<std::pair<std::string, std::string>> keys;

  static KeptValues Read(const engine::KeyValueStore& store) {
    // The second arguments are defaults for keys the store lacks, so after a reset these five are
    // written out even if the player never changed them.
    KeptValues kept{store.GetInt(SettingsController::Key_Sound, 1),
                    store.GetInt(SettingsController::Key_Music, 1),
                    store.GetFloat(SettingsController::Key_VolumeMusic, 1),
                    store.GetFloat(SettingsController::Key_VolumeSound, 1),
                    store.GetInt(SettingsController::Key_ReduceMotion, 0),
                    {}};
    for (const auto* names : {&GameControls::RemappableNames(), &GameControls::TwoPlayerNames()})
      for (std::string_view name : *names) {
        const std::string key = GameControls::StoreKey(name);
        // A control without a stored key gets no entry, so Write leaves it unset and it stays on
        // its default.
        if (store.HasKey(key)) kept.keys.emplace_back(key, store.GetString(key));
      }
    return kept;
  }
  void Write(engine::KeyValueStore& store) const {
    store.SetInt(SettingsController::Key_Sound, sound);
    store.SetInt(SettingsController::Key_Music, music);
    store.SetFloat(SettingsController::Key_VolumeMusic, musicVolume);
    store.SetFloat(SettingsController::Key_VolumeSound, soundVolume);
    store.SetInt(SettingsController::Key_ReduceMotion, reduceMotion);
    for (const auto& [key, text] : keys) store.SetString(key, text);
  }
};

}  // namespace

bool SettingsPanel::OpenIn(engine::Scene& scene) {
  auto* settings = scene.Service<SettingsPanel>();
  if (settings) settings->Open();
  return settings != nullptr;
}

void SettingsPanel::Awake() { scene().SetService<SettingsPanel>(this); }

void SettingsPanel::OnDestroy() {
  // Fighters hidden by a panel that goes away while open are shown again first. The service slot
  // is emptied only if it still points here, so another panel that has taken it keeps it.
  HideMenuFighters(false);
  if (scene().Service<SettingsPanel>() == this) scene().SetService<SettingsPanel>(nullptr);
}

void SettingsPanel::Open() {
  // On an open panel the steps below would drop a remap that is waiting for its key.
  if (IsOpen()) return;
  Panel->SetActive(true);
  if (ResetQuestion) ResetQuestion->SetActive(false);
  remapping_.clear();
  const bool keys = !engine::TouchOnly(scene());
  for (engine::GameObject* widget : KeyWidgets) widget->SetActive(keys);
  // Has to follow the loop over KeyWidgets, which switches on the rows of all pages; this then
  // hides those not on the current one.
  ShowKeyPage(keys);
  HideMenuFighters(true);
  Refresh();
}

void SettingsPanel::Close() {
  // Update looks for a key whenever remapping_ is set, open or not, so a name left here would bind
  // the next key pressed after closing.
  remapping_.clear();
  if (Panel) Panel->SetActive(false);
  HideMenuFighters(false);
}

bool SettingsPanel::IsOpen() const { return Panel && Panel->ActiveSelf(); }

void SettingsPanel::Back() {
  if (ResetQuestion && ResetQuestion->ActiveSelf()) CancelReset();
  else Close();
}

// Shows again whatever it hid before, then, if asked to hide, switches off the fighters active now
// and remembers just those. A fighter that was disabled already is not listed, so closing the
// panel does not turn it on.
void SettingsPanel::HideMenuFighters(bool hide) {
  for (const auto& fighter : hiddenFighters_)
    if (fighter) fighter->SetEnabled(true);
  hiddenFighters_.clear();
  if (!hide) return;
  for (const auto& object : scene().Objects())
    for (engine::SkeletonGraphic* fighter : object->GetComponents<engine::SkeletonGraphic>())
      if (fighter->IsActiveAndEnabled()) {
        fighter->SetEnabled(false);
        hiddenFighters_.emplace_back(fighter);
      }
}

void SettingsPanel::StepMusic(float delta) {
  // The sum is passed on with no limit applied here; the text then shows the volume the controller
  // reports.
  if (auto* settings = scene().Service<SettingsController>()) settings->SetMusicVolume(settings->MusicVolume() + delta);
  Refresh();
}

void SettingsPanel::StepSound(float delta) {
  if (auto* settings = scene().Service<SettingsController>()) settings->SetSoundVolume(settings->SoundVolume() + delta);
  Refresh();
}

void SettingsPanel::ToggleFullscreen() {
  if (auto* window = scene().Service<engine::WindowMode>()) window->ToggleFullscreen();
  Refresh();
}

void SettingsPanel::ToggleReduceMotion() {
  if (auto* settings = scene().Service<SettingsController>()) settings->SetReduceMotion(!settings->ReduceMotion());
  Refresh();
}

void SettingsPanel::StartRemap(const std::string& name) {
  // A second call while a control waits moves the wait to the new name, and the first control
  // keeps its keys.
  remapping_ = name;
  Refresh();
}

bool SettingsPanel::Remapping() const {
  // With a key caught in frame 120, this stays true through frame 120 although remapping_ is
  // already empty, and turns false in frame 121.
  return !remapping_.empty() || caughtFrame_ == scene().time().frameCount;
}

void SettingsPanel::Update() {
  if (!remapping_.empty()) CatchRemapKey();
  if (IsOpen()) ShowFullscreen();  // F11 and Alt+Enter switch it behind the panel's back
}

void SettingsPanel::ShowFullscreen() {
  const auto* window = scene().Service<engine::WindowMode>();
  Show(FullscreenValue, window && window->IsFullscreen() ? "ON" : "OFF");
}

// The first event that binds or gives up ends the wait, and later events of that frame are
// ignored. Anything else, such as a pointer event or another pad button, is passed over and the
// wait goes on into the next frame.
void SettingsPanel::CatchRemapKey() {
  const auto* input = scene().Service<engine::Input>();
  if (!input) return;
  for (const engine::InputEvent& e : input->FrameEvents()) {
    const bool givenUp = (e.type == engine::InputEvent::Type::KeyDown && e.key == engine::KeyCode::Escape) ||
                         (e.type == engine::InputEvent::Type::PadButtonDown && e.button == engine::PadButton::Back);
    // F11 belongs to the window (fullscreen); waiting goes on.
    const bool bindable = e.type == engine::InputEvent::Type::KeyDown && e.key != engine::KeyCode::Escape &&
                          e.key != engine::KeyCode::F11 && e.key != engine::KeyCode::None;
    if (!givenUp && !bindable) continue;
    if (bindable) Bind(e.key);
    // Cleared after Bind, which still needs the name, and before Refresh, which would otherwise
    // keep showing the prompt.
    remapping_.clear();
    caughtFrame_ = scene().time().frameCount;
    Refresh();
    return;
  }
}

// Works on a copy of the controls and hands each changed binding to RemapControl. With Jump on W
// and Swing on Space, and the two sharing keys, giving Space to Jump leaves Swing empty, so Swing
// gets W.
void SettingsPanel::Bind(engine::KeyCode key) {
  SettingsController* settings = scene().Service<SettingsController>();
  if (!settings) return;
  GameControls controls = settings->Controls();
  engine::InputBinding* own = controls.Find(remapping_);
  if (!own) return;
  const std::vector<engine::KeyCode> previous = own->keys;
  for (std::string_view name : GameControls::KeySharers(remapping_)) {
    engine::InputBinding* other = controls.Find(name);
    // The control's own name is tested first so that its keys are not erased. A count of 0 means
    // the other control did not hold the key, so there is nothing to store for it.
    if (name == remapping_ || std::erase(other->keys, key) == 0) continue;
    if (other->keys.empty()) other->keys = previous;
    settings->RemapControl(name, *other);
  }
  settings->RemapControl(remapping_, {{key}, own->buttons});
}

void SettingsPanel::NextKeyPage() {
  keyPage_ = (keyPage_ + 1) % static_cast<int>(KeyPages.size());
  // The waiting row is about to leave the screen, so its wait ends with the page.
  remapping_.clear();
  ShowKeyPage(!engine::TouchOnly(scene()));
  Refresh();
}

void SettingsPanel::ShowKeyPage(bool keys) {
  for (std::size_t page = 0; page < KeyPages.size(); ++page)
    for (engine::GameObject* widget : KeyPages[page]) widget->SetActive(keys && static_cast<int>(page) == keyPage_);
  // keyPage_ indexes both these titles and KeyPages, so the two need the same length and order.
  static constexpr const char* kTitles[] = {"1 PLAYER", "2 PLAYERS: P1", "2 PLAYERS: P2"};
  Show(KeyPageValue, kTitles[keyPage_]);
}

void SettingsPanel::AskResetProgress() {
  if (ResetQuestion) ResetQuestion->SetActive(true);
}

void SettingsPanel::CancelReset() {
  if (ResetQuestion) ResetQuestion->SetActive(false);
}

void SettingsPanel::ResetProgress() {
  auto* store = scene().Service<engine::KeyValueStore>();
  if (!store) return;
  // The order matters: the settings are copied out before DeleteAll and written back before Save,
  // and the reload is asked for last, so that the game starts again from the finished store.
  const KeptValues kept = KeptValues::Read(*store);
  store->DeleteAll();
  kept.Write(*store);
  store->Save();
  engine::log::Info("settings: progress reset; the game starts over as on a first run");
  scene().RequestReload();
}

void SettingsPanel::Refresh() {
  if (const auto* settings = scene().Service<SettingsController>()) {
    Show(MusicValue, Percent(settings->MusicVolume()));
    Show(SoundValue, Percent(settings->SoundVolume()));
    Show(ReduceMotionValue, settings->ReduceMotion() ? "ON" : "OFF");
  }
  ShowFullscreen();
  GameControls controls = GameControls::Of(scene());
  for (ControlRow& row : Controls) {
    const engine::InputBinding* binding = controls.Find(row.name);
    // The waiting row shows the prompt, a known control its keys, and an unknown name stays blank.
    // The button list is passed empty to leave pad buttons out of the text.
    Show(row.value, row.name == remapping_ ? "PRESS A KEY" : binding ? GameControls::Describe({binding->keys, {}}) : "");
  }
}

}  // namespace hoopduel
