// The long-lived controllers: game manager, match controller, sound player and settings, the player's profile
// with the item catalogue and its equipper, the shop, missions, the lucky spin and tournament.
#include "progression/equip_button_example.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/ctrl_game_play.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/misson_ctrl.hpp"
#include "progression/shop_ctrl.hpp"
#include "progression/spin_ctrl.hpp"
#include "progression/tourment_ctrl.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/controls_help.hpp"
#include "shell/court_host.hpp"
#include "shell/game_mananger.hpp"
#include "shell/pause_keys.hpp"
#include "shell/setting_ctrl.hpp"
#include "shell/status.hpp"

namespace hoopduel::app {

namespace {

engine::Prefab StatusTemplate(float lifeTime) {
  return {"Status", [lifeTime](engine::GameObject& popUp) {
            auto& status = popUp.AddComponent<Status>();
            status.timeLife = lifeTime;
            engine::ui::CreateImage(popUp, "Back", engine::UiLayout::Fill(), {0.05f, 0.07f, 0.12f, 0.85f});
            status.Staus = &engine::ui::CreateText(popUp, "Staus", engine::UiLayout::Fill(), "", 30);
          }};
}

}  // namespace

void BuildControllers(SceneContext& context) {
  engine::Scene& scene = context.scene;
  context.uiRoot = &engine::ui::CreateCanvas(scene, "Canvas", 0).gameObject();

  context.manager = &scene.CreateObject("GameMananger").AddComponent<GameMananger>();
  context.manager->StatusPreb = StatusTemplate(context.config.shell.statusLifeTime);
  context.manager->gameObject().AddComponent<PauseKeys>();
  context.manager->gameObject().AddComponent<ControlsHelp>();
  context.manager->gameObject().AddComponent<CourtHost>();

  auto& match = scene.CreateObject("CtrlGamePlay").AddComponent<CtrlGamePlay>();
  const MatchConfig& m = context.config.match;
  match.timeGamePlay = m.timeGamePlay;
  match.timeOut = m.timeOut;
  match.speedBackScreen = m.speedBackScreen;
  match.graviry = m.graviry;
  match.StatusForWatting = {m.StatusForWatting[0], m.StatusForWatting[1]};
  match.TimeOut = m.TimeOut;
  context.match = &match;

  auto& data = scene.CreateObject("CtrlDataGame").AddComponent<CtrlDataGame>();
  data.Resource = context.config.catalogue.ToDataGame();
  data.TargetCharacter = &data.gameObject().AddComponent<EquipButtonExample>();
  context.data = &data;
  scene.CreateObject("ShopCtrl").AddComponent<ShopCtrl>();
  scene.CreateObject("TourmentCtrl").AddComponent<TourmentCtrl>();
  scene.CreateObject("MissonCtrl").AddComponent<MissonCtrl>();
  auto& spin = scene.CreateObject("SpinCtrl").AddComponent<SpinCtrl>();
  const SpinConfig& wheel = context.config.spin;
  spin.Speed = wheel.Speed;
  spin.timeDecresion = wheel.timeDecresion;
  spin.RollCoin50 = ToVector(wheel.RollCoin50);
  spin.RollCoin200 = ToVector(wheel.RollCoin200);
  spin.RollCoin500 = ToVector(wheel.RollCoin500);
  spin.RollCoin1000 = ToVector(wheel.RollCoin1000);
  spin.RollSpin = ToVector(wheel.RollSpin);
  spin.RollItem = ToVector(wheel.RollItem);

  scene.CreateObject("SettingCtrl").AddComponent<SettingCtrl>();
  auto& audio = scene.CreateObject("AudioCtrl").AddComponent<AudioCtrl>();
  if (auto* sounds = scene.Service<engine::AudioLibrary>())
    for (const engine::AudioClip& clip : sounds->Clips()) audio.AudioClip.push_back(&clip);
}

}  // namespace hoopduel::app
