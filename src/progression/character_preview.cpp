#include "progression/character_preview.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/picture_loader.hpp"
#include "engine/skeleton/picture_file.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "engine/skeleton/skeleton_render_system.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel {

std::array<CharacterPreview::Part, 5> CharacterPreview::Parts() const {
  return {Part{HeadSprite, HeadSlot, HeadKey}, Part{handSprite, handSlot, handKey},
          Part{ItemHandSprite, ItemHandSlot, ItemHandKey}, Part{ItemLegSprite, ItemLegSlot, ItemLegKey},
          Part{LegSprite, LegSlot, LegKey}};
}

void CharacterPreview::Apply() {
  auto* graphic = GetComponent<engine::SkeletonGraphic>();
  if (!graphic) return;
  engine::Skeleton& skeleton = graphic->GetSkeleton();
  if (!customSkin) customSkin = std::make_shared<engine::Skin>("custom skin");
  const auto base = skeleton.Data().FindSkin(baseSkinName);
  if (!base) {
    engine::log::Warn("preview: the rig has no template skin '{}'", baseSkinName);
    return;
  }
  for (const Part& part : Parts()) PutOn(skeleton, *base, part);

  runtimeAtlas.reset();
  // The atlas is packed late in the preview's next frame on screen, for the look it wears then: a screen never
  // shown (the shop and the tournament dress theirs at start) packs nothing, nor does a look replaced in the
  // same frame. Until then the preview wears the same pieces unpacked. Without a picture reader (a run that
  // shows nothing) it wears the custom skin as it is.
  unpackedLook = repack && scene().Service<engine::PictureLoader>() ? Collected(skeleton) : nullptr;
  Show(*graphic, unpackedLook ? unpackedLook : customSkin);
}

void CharacterPreview::LateUpdate() {
  if (!unpackedLook) return;
  const std::shared_ptr<engine::Skin> collected = std::move(unpackedLook);
  unpackedLook = nullptr;
  auto* graphic = GetComponent<engine::SkeletonGraphic>();
  const auto* pictures = scene().Service<engine::PictureLoader>();
  if (!graphic || !pictures) return;
  auto* skeletons = scene().Service<engine::SkeletonRenderSystem>();
  const engine::RepackedSkin repacked =
      skeletons ? skeletons->RepackedSkins().Repack(*collected, "repacked skin", *pictures, artRoot)
                : collected->GetRepackedSkin("repacked skin", *pictures, artRoot);
  runtimeAtlas = repacked.atlas;
  Show(*graphic, repacked.skin);
}

void CharacterPreview::Show(engine::SkeletonGraphic& graphic, std::shared_ptr<const engine::Skin> shown) {
  engine::Skeleton& skeleton = graphic.GetSkeleton();
  skeleton.SetSkin(std::move(shown));
  skeleton.SetToSetupPose();
  graphic.Advance(0);
  graphic.OverrideTexture(runtimeAtlas);
  // The atlas of the previous look is held by nothing now, unless the cache keeps it for a later showing.
  if (auto* skeletons = scene().Service<engine::SkeletonRenderSystem>()) skeletons->ReleaseUnusedAtlases();
}

void CharacterPreview::ApplySkin(const std::array<int, 5>& ids) {
  const ProfileData* data = scene().Service<ProfileData>();
  if (!data) return;
  const ItemCatalogue& catalogue = data->Catalogue;
  const auto pick = [&](std::string& sprite, const PieceList& list, int id, bool item) {
    if (item && id == -1) sprite = catalogue.EmptyPicture;
    else if (id >= 0 && id < static_cast<int>(list.Heads.size())) sprite = list.Heads[static_cast<std::size_t>(id)].Img;
  };
  pick(HeadSprite, catalogue.Heads, ids[0], false);
  pick(handSprite, catalogue.Hands, ids[1], false);
  pick(ItemHandSprite, catalogue.Hands, ids[2], true);
  pick(LegSprite, catalogue.Leg, ids[3], false);
  pick(ItemLegSprite, catalogue.Leg, ids[4], true);
  Apply();
}

// A part without a picture, slot or template keeps what the custom skin held.
void CharacterPreview::PutOn(const engine::Skeleton& skeleton, const engine::Skin& base, const Part& part) {
  const int slotIndex = skeleton.FindSlotIndex(part.slot);
  const auto* tpl = slotIndex < 0 ? nullptr
                                  : dynamic_cast<const engine::RegionAttachment*>(base.GetAttachment(slotIndex, part.key));
  if (!tpl) {
    engine::log::Warn("preview: no template '{}' on slot '{}'", part.key, part.slot);
    return;
  }
  if (part.picture.empty()) return;
  auto* sizes = scene().Service<engine::PictureSizes>();
  const engine::Picture picture = sizes ? sizes->Of(part.picture) : engine::ReadPicture(artRoot, part.picture);
  if (picture.width > 0) customSkin->SetAttachment(slotIndex, part.key, tpl->GetRemappedClone(picture));
}

// The rig's own pieces, the kit's and the custom ones in one skin (later entries replace earlier ones).
std::shared_ptr<engine::Skin> CharacterPreview::Collected(const engine::Skeleton& skeleton) const {
  auto collected = std::make_shared<engine::Skin>("collected skin");
  if (skeleton.Data().defaultSkin) collected->AddSkin(*skeleton.Data().defaultSkin);
  if (const auto kit = kitSkinName.empty() ? nullptr : skeleton.Data().FindSkin(kitSkinName)) collected->AddSkin(*kit);
  collected->AddSkin(*customSkin);
  return collected;
}

}  // namespace hoopduel
