// A menu preview of a character (shop, versus and result screens, tournament places): five pictures put on the
// preview rig as clones of the template skin's pieces, repacked with the rest of the rig into one atlas.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/pixels.hpp"
#include "engine/skeleton/attachment.hpp"
#include "engine/skeleton/skin.hpp"

namespace engine {
class Skeleton;
class SkeletonGraphic;
}  // namespace engine

namespace hoopduel {

class CharacterPreview final : public engine::Component {
 public:
  std::string baseSkinName = "base";
  std::string kitSkinName;  // a skin worn over the rig's own pieces (the away kit); empty: the rig's own
  // Pictures are files of the art folder. The slots are the rig's; the keys name both the template attachment
  // and the entry written.
  std::string HeadSprite, HeadSlot, HeadKey = "KeyHead";
  std::string handSprite, handSlot, handKey = "gun";
  std::string ItemHandSprite, ItemHandSlot, ItemHandKey = "ItemHand";
  std::string ItemLegSprite, ItemLegSlot, ItemLegKey = "ItemLeg";
  std::string LegSprite, LegSlot, LegKey = "Leg";
  bool repack = true;
  std::string artRoot;  // the art folder
  std::shared_ptr<const engine::Pixels> runtimeAtlas;  // the last repacked atlas; null when not repacked

  // Each stores one picture; nothing shows until Apply.
  void SetHeadPicture(const std::string& Img) { HeadSprite = Img; }
  void SetHandPicture(const std::string& Img) { handSprite = Img; }
  void SetHandItemPicture(const std::string& Img) { ItemHandSprite = Img; }
  void SetLegItemPicture(const std::string& Img) { ItemLegSprite = Img; }
  void SetLegPicture(const std::string& Img) { LegSprite = Img; }

  // Dresses the preview rig on this object in the five pictures.
  void Apply();
  // Repacks the look put on last into one atlas (a look shown lately comes packed from the skeletons' cache).
  void LateUpdate() override;
  // Head, hand, hand item (−1: none), leg, leg item (−1: none), as catalogue positions; then Apply. A position
  // the catalogue lacks leaves that piece as it was.
  void ApplySkin(const std::array<int, 5>& ids);

  const std::shared_ptr<engine::Skin>& CustomSkin() const { return customSkin; }

 private:
  struct Part {
    const std::string& picture;
    const std::string& slot;
    const std::string& key;
  };
  std::array<Part, 5> Parts() const;
  void PutOn(const engine::Skeleton& skeleton, const engine::Skin& base, const Part& part);
  std::shared_ptr<engine::Skin> Collected(const engine::Skeleton& skeleton) const;
  void Show(engine::SkeletonGraphic& graphic, std::shared_ptr<const engine::Skin> shown);

  std::shared_ptr<engine::Skin> customSkin;
  // The look put on last, as worn until it is repacked; null when no repack is due.
  std::shared_ptr<engine::Skin> unpackedLook;
};

}  // namespace hoopduel
