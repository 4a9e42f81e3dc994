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

class MixAndMatchGraphic final : public engine::Component {
 public:
  std::string baseSkinName = "base";
  // The slots are the rig's; the keys name both the template attachment and the entry written.
  engine::Picture HeadSprite;
  std::string HeadSlot, HeadKey = "KeyHead";
  engine::Picture handSprite;
  std::string gunSlot, handKey = "gun";
  engine::Picture ItemHandSprite;
  std::string ItemHandSlot, ItemHandKey = "ItemHand";
  engine::Picture ItemLegSprite;
  std::string ItemLegSlot, ItemLegKey = "ItemLeg";
  engine::Picture LegSprite;
  std::string LegSlot, LegKey = "Leg";
  bool repack = true;
  std::string artRoot;  // where the pictures are read from for repacking (assets/art)
  std::shared_ptr<const engine::Pixels> runtimeAtlas;  // the last repacked atlas; null when not repacked

  // Each stores one picture; nothing shows until Apply.
  void Attachment_Head(const engine::Picture& Img) { HeadSprite = Img; }
  void Attachment_Hand(const engine::Picture& Img) { handSprite = Img; }
  void Attachment_Item_Hand(const engine::Picture& Img) { ItemHandSprite = Img; }
  void Attachment_Item_Leg(const engine::Picture& Img) { ItemLegSprite = Img; }
  void Attachment_Leg(const engine::Picture& Img) { LegSprite = Img; }

  // Dresses the preview rig on this object in the five pictures.
  void Apply();

  const std::shared_ptr<engine::Skin>& CustomSkin() const { return customSkin; }

 private:
  struct Part {
    const engine::Picture& picture;
    const std::string& slot;
    const std::string& key;
  };
  std::array<Part, 5> Parts() const;
  void PutOn(const engine::Skeleton& skeleton, const engine::Skin& base, const Part& part);
  std::shared_ptr<const engine::Skin> Repacked(const engine::Skeleton& skeleton);

  std::shared_ptr<engine::Skin> customSkin;
};

}  // namespace hoopduel
