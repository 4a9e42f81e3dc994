/*
 * Prepares the wheel's offer when the spin screen opens, and shows and pays the prize when the
 * pop-up opens after a turn. Both work on the scene's LuckySpinController: the screen checks that
 * the offered piece is still for sale, and the pop-up reads SelectedSegment to find what was won.
 * Each new offer is drawn first and then shown, since the wheel takes its picture from the stored
 * record.
 */
#include "progression/lucky_spin_screen.hpp"

#include <string>

#include "engine/audio/sound_player.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/core/log.hpp"
#include "progression/lucky_spin_controller.hpp"
#include "shell/audio_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {
using engine::ui::SetShown;

void LuckySpinScreen::EventOpen() {
  if (GameManager* manager = scene().Service<GameManager>()) {
    manager->ShowMenuPieces(true, false);
    manager->ShowDemoCharacter(false);
  }
  LuckySpinController* spin = scene().Service<LuckySpinController>();
  if (!spin) return;
  if (spin->HasOfferedPiece()) {
    const SkinSave skin = spin->GetOfferedPiece();
    // The record stays readable after its piece is bought in the shop, so ownership is checked
    // separately here.
    if (!spin->isBuy(skin.rSkin, skin.typeSkin)) {
      spin->DrawOfferedPiece();
    }
  } else {
    spin->DrawOfferedPiece();
  }
  spin->ShowOfferedPiece();
}

// The pop-up is reused, and the prize picture keeps its state from the previous opening. It
// therefore tells whether that one gave a piece, and must be read before ShowReward changes it.
void PrizePopup::EventOpen() {
  LuckySpinController* spin = scene().Service<LuckySpinController>();
  if (!spin) return;
  // The piece just won is owned now: the item segment offers another one.
  if (imgReward && imgReward->gameObject().ActiveSelf()) {
    spin->DrawOfferedPiece();
    spin->ShowOfferedPiece();
  }
  engine::PlaySound(scene(), "GetReward");
  // A negative segment becomes a huge unsigned number, so the single comparison below rejects it
  // too.
  const auto segment = static_cast<std::size_t>(spin->SelectedSegment);
  if (segment < spin->Segments.size()) ShowReward(*spin->Segments[segment]);
}

// Sets all four parts, shown or hidden, because the previous prize may have left others visible.
void PrizePopup::ShowCoins(int coins) {
  if (reward) reward->text = std::to_string(coins);
  SetShown(reward, true);
  SetShown(imgReward, false);
  SetShown(FreeRollPicture, false);
  SetShown(TransCoin, true);
}

void PrizePopup::ShowReward(WheelSegment& fragment) {
  switch (fragment.type) {
    case RewardKind::Coin:
      ShowCoins(fragment.reward);
      break;
    case RewardKind::Skin: {
      const auto* item = dynamic_cast<const PieceSegment*>(&fragment);
      // With no piece on offer the item segment pays its coin amount, so the pop-up shows coins
      // instead of a picture.
      if (item && !item->OffersPiece()) {
        ShowCoins(fragment.reward);
        break;
      }
      SetShown(reward, false);
      if (imgReward && fragment.Skin) imgReward->sprite = fragment.Skin->sprite;
      SetShown(imgReward, true);
      SetShown(FreeRollPicture, false);
      SetShown(TransCoin, false);
      break;
    }
    case RewardKind::Spin:
      // A fresh offer, and the wheel shows it: the piece on the segment is always the piece it gives.
      if (LuckySpinController* spin = scene().Service<LuckySpinController>()) {
        spin->DrawOfferedPiece();
        spin->ShowOfferedPiece();
      }
      SetShown(reward, false);
      SetShown(imgReward, false);
      SetShown(FreeRollPicture, true);
      SetShown(TransCoin, false);
      break;
  }
  // Every kind of prize is paid here, as the pop-up opens and after its parts are set. Collect
  // only closes it, so calling ShowReward again just to redraw would pay twice.
  fragment.ApplyReward();
}

void PrizePopup::Collect() {
  if (auto* manager = scene().Service<GameManager>()) manager->CloseSingle(ScreenId::ShowReward);
}

}  // namespace hoopduel
