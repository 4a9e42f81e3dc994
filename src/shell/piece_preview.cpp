/*
 * Turns the five pending picture names into what is on show. The setters and ApplySkin only fill
 * the pending set; Apply copies it to the shown set and hands that to the rig and the row of
 * images, so a setter's change stays unseen until Apply runs.
 */
#include "shell/piece_preview.hpp"

#include "actors/appearance/mix_and_match_graphic.hpp"
#include "progression/ctrl_data_game.hpp"

namespace hoopduel {
void PiecePreview::Apply() {
  shown_ = pictures_;
  if (Rig) {
    Rig->Attachment_Head(shown_[kHead]);
    Rig->Attachment_Hand(shown_[kHand]);
    Rig->Attachment_Item_Hand(shown_[kItemHand]);
    Rig->Attachment_Leg(shown_[kLeg]);
    Rig->Attachment_Item_Leg(shown_[kItemLeg]);
    Rig->Apply();
  }
  const DataGame* catalogue = CtrlDataGame::Ins ? &CtrlDataGame::Ins->Resource : nullptr;
  for (int part = 0; part < kParts; ++part) {
    engine::Image* image = Images[static_cast<std::size_t>(part)];
    // Without a catalogue the rig is already dressed, but the row keeps its old sprites.
    if (!image || !catalogue) continue;
    const std::string& picture = shown_[static_cast<std::size_t>(part)];
    image->sprite = catalogue->Texture(picture);
    // The empty picture leaves its place blank rather than a plain box.
    image->SetEnabled(!picture.empty() && picture != catalogue->Sprite_Null);
  }
}

// Hand and hand item both index Hands, leg and leg item both index Leg, so the order of ids
// matters.
void PiecePreview::ApplySkin(const std::array<int, 5>& ids) {
  if (!CtrlDataGame::Ins) return;
  const DataGame& c = CtrlDataGame::Ins->Resource;
  Attachment_Head(c.PictureOf(c.Heads, ids[0]));
  Attachment_Hand(c.PictureOf(c.Hands, ids[1]));
  Attachment_Item_Hand(c.PictureOf(c.Hands, ids[2]));
  Attachment_Leg(c.PictureOf(c.Leg, ids[3]));
  Attachment_Item_Leg(c.PictureOf(c.Leg, ids[4]));
  Apply();
}

}  // namespace hoopduel
