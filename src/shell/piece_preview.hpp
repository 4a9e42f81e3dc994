// A fighter's preview on the menu screens: the five pieces he wears (head, hand, hand item, leg, leg item),
// set one by one and shown together on Apply, or all at once from five catalogue ids; shown as a row of
// pictures and, when it has one, on the fighter's rig.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"

namespace hoopduel {

class MixAndMatchGraphic;

class PiecePreview : public engine::Component {
 public:
  enum Part { kHead, kHand, kItemHand, kLeg, kItemLeg, kParts };
  std::array<engine::Image*, kParts> Images{};  // where each piece shows
  MixAndMatchGraphic* Rig = nullptr;            // the fighter who wears them

  void Attachment_Head(const std::string& Img) { pictures_[kHead] = Img; }
  void Attachment_Hand(const std::string& Img) { pictures_[kHand] = Img; }
  void Attachment_Item_Hand(const std::string& Img) { pictures_[kItemHand] = Img; }
  void Attachment_Item_Leg(const std::string& Img) { pictures_[kItemLeg] = Img; }
  void Attachment_Leg(const std::string& Img) { pictures_[kLeg] = Img; }

  // Shows the pictures set so far.
  void Apply();
  // Head, hand, hand item (−1: none), leg, leg item (−1: none), as catalogue positions; then Apply.
  void ApplySkin(const std::array<int, 5>& ids);

  const std::array<std::string, kParts>& Shown() const { return shown_; }

 private:
  std::array<std::string, kParts> pictures_;
  std::array<std::string, kParts> shown_;
};

}  // namespace hoopduel
