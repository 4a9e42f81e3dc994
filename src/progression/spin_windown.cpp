/*
 * Handles the opening of the wheel screen and of the reward screen. Opening the wheel makes sure
 * the item segment offers a piece still for sale; opening the reward screen shows the fragment
 * that FragmentSelect names and then grants it. Both work through the scene's SpinCtrl, and each
 * new draw is followed by a repaint, so the picture on the wheel matches the stored piece.
 */
#include "progression/spin_windown.hpp"

#include <string>

#include "engine/audio/sound_player.hpp"
#include "engine/core/log.hpp"
#include "progression/spin_ctrl.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {
namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void SetShown(engine::Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void SpinWindown::EventOpen() {
  if (GameMananger* manager = scene().Service<GameMananger>()) {
    manager->ShowMenuPieces(true, false);
    manager->ShowDemoCharacter(false);
  }
  SpinCtrl* spin = scene().Service<SpinCtrl>();
  if (!spin) return;
  if (spin->HasRandomSkin()) {
    const SkinSave skin = spin->GetSkinSave();
    engine::log::Info("GetSkin 1 : {}  {}", skin.rSkin, static_cast<int>(skin.typeSkin));
    // isBuy is false once the piece is owned, for instance after it was bought in the shop since
    // the last visit, so a new one is drawn.
    if (!spin->isBuy(skin.rSkin, skin.typeSkin)) {
      engine::log::Info("GetSkin 2");
      spin->RandomSkin();
    }
  } else {
    spin->RandomSkin();
    engine::log::Info("1");
  }
  spin->ApplyChageFragmentSkin();
}

void DestroySefl::EventOpen() {
  SpinCtrl* spin = scene().Service<SpinCtrl>();
  if (!spin) return;
  // The piece just won is owned now: the item segment offers another one.
  if (imgReward && imgReward->gameObject().ActiveSelf()) {
    spin->RandomSkin();
    spin->ApplyChageFragmentSkin();
  }
  engine::PlaySound(scene(), "GetReward");
  // A negative FragmentSelect turns into a huge index here and fails the bound check, so nothing
  // is shown or granted.
  const auto segment = static_cast<std::size_t>(spin->FragmentSelect);
  if (segment < spin->List_Fragment.size()) ShowReward(*spin->List_Fragment[segment]);
}

void DestroySefl::ShowCoins(int coins) {
  if (reward) reward->text = std::to_string(coins);
  SetShown(reward, true);
  SetShown(imgReward, false);
  SetShown(PlushSpin, false);
  SetShown(TransCoin, true);
}

void DestroySefl::ShowReward(Fragment& fragment) {
  switch (fragment.type) {
    case typeReward::Coin:
      ShowCoins(fragment.reward);
      break;
    case typeReward::Skin: {
      const auto* item = dynamic_cast<const SkinFragment*>(&fragment);
      // With no piece on offer the segment shows its coin amount instead.
      if (item && !item->OffersPiece()) {
        ShowCoins(fragment.reward);
        break;
      }
      SetShown(reward, false);
      if (imgReward && fragment.Skin) imgReward->sprite = fragment.Skin->sprite;
      SetShown(imgReward, true);
      SetShown(PlushSpin, false);
      SetShown(TransCoin, false);
      break;
    }
    case typeReward::Spin:
      // A fresh offer, and the wheel shows it: the piece on the segment is always the piece it gives.
      if (SpinCtrl* spin = scene().Service<SpinCtrl>()) {
        spin->RandomSkin();
        spin->ApplyChageFragmentSkin();
      }
      SetShown(reward, false);
      SetShown(imgReward, false);
      SetShown(PlushSpin, true);
      SetShown(TransCoin, false);
      break;
  }
  // Runs for every kind of reward once the widgets are set; the cases above break out of the
  // switch instead of returning so that this is reached.
  fragment.ApplyReward();
}

void DestroySefl::Collect() {
  if (auto* manager = scene().Service<GameMananger>()) manager->CloseSingle(TypeScreen::ShowReward);
}

}  // namespace hoopduel
