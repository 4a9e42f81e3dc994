/*
 * The settings panel here is its own game object, which Open and Close switch on and off while
 * dropping any waiting remap and half-made reset. Handlers pass a change to SettingCtrl::Ins or
 * the scene's WindowMode and then call Refresh to rewrite the texts. A remap waits in Update until
 * a frame brings a key press. The second ResetProgress call carries the values named by
 * SettingsKeys across a full wipe of the store, then saves and asks for a reload.
 */
#include "shell/settings_windown.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/input/window_mode.hpp"
#include "engine/store/key_value_store.hpp"
#include "shell/game_controls.hpp"
#include "shell/setting_ctrl.hpp"

namespace hoopduel {
namespace {

// Rounds instead of cutting off: 0.296 shows 30%, where a cast alone would show 29%.
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }

void Show(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// What a progress reset keeps: the player's settings, not what he earned.
struct KeptKey {
  std::string key;
  // Tells ResetProgress which typed getter reads the value, and so which setter puts it back.
  enum class Kind { Int, Float, Text } kind;
};

// A setting missing from this list is lost at the next reset. The names must match the keys the
// values are stored under; a control named "Jump" is looked up as "Keys_Jump".
std::vector<KeptKey> SettingsKeys() {
  using K = KeptKey::Kind;
  std::vector<KeptKey> keys = {{SettingCtrl::Key_Sound, K::Int},         {SettingCtrl::Key_Music, K::Int},
                               {SettingCtrl::Key_VolumeMusic, K::Float}, {SettingCtrl::Key_VolumeSound, K::Float},
                               {"Window_X", K::Int},  {"Window_Y", K::Int}, {"Window_Width", K::Int},
                               {"Window_Height", K::Int}, {"Window_Fullscreen", K::Int}, {"Controls_Shown", K::Int}};
  for (std::string_view name : GameControls::RemappableNames()) keys.push_back({"Keys_" + std::string(name), K::Text});
  return keys;
}

}  // namespace

void SettingsWindown::Open() {
  gameObject().SetActive(true);
  // An armed reset must not outlast a visit, or the first press in the next one would wipe the
  // progress without asking.
  resetArmed_ = false;
  remapping_.clear();
  Refresh();
}

void SettingsWindown::Close() {
  remapping_.clear();
  resetArmed_ = false;
  gameObject().SetActive(false);
}

bool SettingsWindown::IsOpen() const { return gameObject().ActiveSelf(); }

void SettingsWindown::StepMusic(float delta) {
  if (SettingCtrl::Ins) SettingCtrl::Ins->SetMusicVolume(SettingCtrl::Ins->MusicVolume() + delta);
  Refresh();
}

void SettingsWindown::StepSound(float delta) {
  if (SettingCtrl::Ins) SettingCtrl::Ins->SetSoundVolume(SettingCtrl::Ins->SoundVolume() + delta);
  Refresh();
}

void SettingsWindown::ToggleFullscreen() {
  if (auto* window = scene().Service<engine::WindowMode>()) window->ToggleFullscreen();
  Refresh();
}

void SettingsWindown::StartRemap(const std::string& name) {
  remapping_ = name;
  Refresh();
}

void SettingsWindown::Update() {
  if (Remapping()) CatchRemapKey();
}

// Events other than key presses are skipped, so a click or a pad button does not end the wait. The
// first key press does: Escape changes nothing, and any other key becomes the only key of the
// control.
void SettingsWindown::CatchRemapKey() {
  const auto* input = scene().Service<engine::Input>();
  if (!input || !SettingCtrl::Ins) return;
  for (const engine::InputEvent& e : input->FrameEvents()) {
    if (e.type != engine::InputEvent::Type::KeyDown) continue;
    if (e.key != engine::KeyCode::Escape) {
      GameControls controls = SettingCtrl::Ins->Controls();
      // The result of Find is used directly, so StartRemap must be given a name that GameControls
      // knows.
      engine::InputBinding binding{{e.key}, controls.Find(remapping_)->buttons};
      SettingCtrl::Ins->RemapControl(remapping_, binding);
    }
    remapping_.clear();
    Refresh();
    return;
  }
}

void SettingsWindown::ResetProgress() {
  // The armed state has no time limit: stepping a volume between the two presses leaves it set,
  // while Open and Close clear it.
  if (!resetArmed_) {
    resetArmed_ = true;
    Refresh();
    return;
  }
  auto* store = scene().Service<engine::KeyValueStore>();
  if (!store) return;
  using K = KeptKey::Kind;
  // The variant keeps each value's type, so the loop after the wipe can choose the matching
  // setter.
  std::vector<std::pair<std::string, std::variant<int, float, std::string>>> values;
  for (const KeptKey& k : SettingsKeys()) {
    // A key that was not stored stays absent after the reset instead of being written with a
    // made-up value.
    if (!store->HasKey(k.key)) continue;
    if (k.kind == K::Int) values.push_back({k.key, store->GetInt(k.key)});
    else if (k.kind == K::Float) values.push_back({k.key, store->GetFloat(k.key)});
    else values.push_back({k.key, store->GetString(k.key)});
  }
  // Every value to keep must be in the list by now, because the store holds nothing to read back
  // afterwards.
  store->DeleteAll();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
    else store->SetString(key, std::get<std::string>(value));
  }
  store->Save();
  engine::log::Info("settings: progress reset; the game starts over from a first run");
  scene().RequestReload();
}

void SettingsWindown::Refresh() {
  if (SettingCtrl::Ins) {
    Show(MusicValue, Percent(SettingCtrl::Ins->MusicVolume()));
    Show(SoundValue, Percent(SettingCtrl::Ins->SoundVolume()));
  }
  const auto* window = scene().Service<engine::WindowMode>();
  // The dash tells a scene without a window service apart from a window that is not fullscreen.
  Show(FullscreenValue, !window ? "-" : window->IsFullscreen() ? "ON" : "OFF");
  Show(ResetLabel, resetArmed_ ? "SURE? PRESS AGAIN" : "RESET PROGRESS");
  const GameControls& controls = GameControls::Of(scene());
  for (ControlRow& row : Controls) {
    // Each row searches its own copy, so filling in the texts cannot alter the bindings in use.
    GameControls copy = controls;
    const engine::InputBinding* binding = copy.Find(row.name);
    Show(row.value, row.name == remapping_ ? "press a key (Escape: keep)"
                    : binding             ? GameControls::Describe({binding->keys, {}})
                                          : "");
  }
}

}  // namespace hoopduel
