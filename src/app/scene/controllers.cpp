// The long-lived controllers: game manager, match controller, sound player and settings, the player's profile
// with the item catalogue and its equipper, the shop, missions, the lucky spin and tournament.
#include "progression/character_dresser.hpp"
#include "app/scene/scene_context.hpp"
#include "app/scene/screen_kit.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "progression/match_reward.hpp"
#include "progression/mission_controller.hpp"
#include "progression/shop_controller.hpp"
#include "progression/lucky_spin_controller.hpp"
#include "progression/tournament_controller.hpp"
#include "shell/audio_controller.hpp"
#include "shell/controls_help.hpp"
#include "shell/court_host.hpp"
#include "shell/game_manager.hpp"
#include "shell/pause_keys.hpp"
#include "shell/settings_controller.hpp"
#include "shell/status_popup.hpp"

namespace hoopduel::app {

namespace {

// The menus' gold-rimmed pill with the message in their bold lettering.
engine::Prefab StatusTemplate(float lifeTime, engine::TextureId pill) {
  // The lifetime and picture id are captured by value because the lambda runs when the prefab is
  // instantiated, after this function has returned; a reference capture would dangle.
  return {"Status", [lifeTime, pill](engine::GameObject& popUp) {
            auto& status = popUp.AddComponent<StatusPopup>();
            status.timeLife = lifeTime;
            // The pill covers the whole pop-up, so it is taken out of raycasts; otherwise it would
            // catch presses meant for the widgets beneath it.
            engine::ui::CreateImage(popUp, "Back", engine::UiLayout::Fill(), engine::Color::White(), pill).raycastTarget =
                false;
            status.Message = &kit::Title(popUp, "Staus", engine::UiLayout::Fill(), "", 32, kit::kGold);
          }};
}

}  // namespace

// Creates the controllers and publishes four pointers in the context: uiRoot, manager, match and
// data. Later builders use them without a null check, as BuildCourt does with match and uiRoot, so
// this has to run before them.
void BuildControllers(SceneContext& context) {
  engine::Scene& scene = context.scene;
  context.uiRoot = &engine::ui::CreateCanvas(scene, "Canvas", 0).gameObject();

  context.manager = &scene.CreateObject("GameMananger").AddComponent<GameManager>();
  context.manager->StatusPrefab =
      StatusTemplate(context.config.shell.statusLifeTime, context.Picture("ui_pill.svg"));
  context.manager->gameObject().AddComponent<PauseKeys>();
  context.manager->gameObject().AddComponent<ControlsHelp>();
  context.manager->gameObject().AddComponent<CourtHost>();

  // Only the configured numbers and texts are set here. BuildCourt later adds the hoops, walls and
  // badge template, and BuildCpuLevels adds the opponents.
  auto& match = scene.CreateObject("CtrlGamePlay").AddComponent<MatchController>();
  const MatchConfig& m = context.config.match;
  match.timeGamePlay = m.timeGamePlay;
  match.timeOut = m.timeOut;
  match.fadeSpeed = m.fadeSpeed;
  match.gravity = m.gravity;
  match.CountdownMessages = {m.CountdownMessages[0], m.CountdownMessages[1]};
  match.TimeOut = m.TimeOut;
  context.match = &match;

  auto& data = scene.CreateObject("CtrlDataGame").AddComponent<ProfileData>();
  // The catalogue must be filled before BuildLooks, which makes the wearable pieces from it. The
  // dresser is still incomplete after the next line: BuildLooks hands it its equip system once
  // both characters have been built.
  data.Catalogue = context.config.catalogue.ToCatalogue();
  data.Dresser = &data.gameObject().AddComponent<CharacterDresser>();
  context.data = &data;
  scene.CreateObject("ShopCtrl").AddComponent<ShopController>();
  scene.CreateObject("TourmentCtrl").AddComponent<TournamentController>();
  scene.CreateObject("MissonCtrl").AddComponent<MissionController>();
  scene.CreateObject("MatchSettlement").AddComponent<MatchSettlement>();
  auto& spin = scene.CreateObject("SpinCtrl").AddComponent<LuckySpinController>();
  const SpinConfig& wheel = context.config.spin;
  spin.Speed = wheel.Speed;
  spin.slowingStep = wheel.slowingStep;
  spin.RollCoin50 = ToVector(wheel.RollCoin50);
  spin.RollCoin200 = ToVector(wheel.RollCoin200);
  spin.RollCoin500 = ToVector(wheel.RollCoin500);
  spin.RollCoin1000 = ToVector(wheel.RollCoin1000);
  spin.RollSpin = ToVector(wheel.RollSpin);
  spin.RollItem = ToVector(wheel.RollItem);

  scene.CreateObject("SettingCtrl").AddComponent<SettingsController>();
  auto& audio = scene.CreateObject("AudioCtrl").AddComponent<AudioController>();
  // The controller keeps the address of each clip, not a copy, so the library has to outlive it
  // and leave its clips in place. Without an audio library no clips are added and the scene still
  // gets built.
  if (auto* sounds = scene.Service<engine::AudioLibrary>())
    for (const engine::AudioClip& clip : sounds->Clips()) audio.Clips.push_back(&clip);
}

}  // namespace hoopduel::app
