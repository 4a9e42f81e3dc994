/*
 * Puts chosen pictures on a CharacterPreview and checks what its SkeletonGraphic shows and which
 * texture it draws from. The setters only note the pictures; Apply builds the custom skin and
 * shows it at once, and a later frame packs everything shown into one atlas and swaps in the
 * repacked skin. Packed looks are kept in a cache owned by the skeleton service, so the tests
 * count packs and destroyed textures to tell a reuse from a new pack.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "actors/appearance/appearance_fixture.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel {
namespace {

using testing_appearance::AppearanceTest;

struct MixAndMatchGraphicTest : AppearanceTest {
  engine::SkeletonGraphic* graphic = nullptr;
  // Each call makes a new object under the canvas and points graphic at it, so Look and ShownPath
  // read the latest preview.
  CharacterPreview& Preview() {
    engine::GameObject& object = scene.CreateObject("P1", &canvas->transform());
    graphic = &object.AddComponent<engine::SkeletonGraphic>(rig);
    graphic->GetAnimationState().SetAnimation(0, "idle", true);
    auto& preview = object.AddComponent<CharacterPreview>();
    testing_appearance::SetRigSlots(preview);
    return preview;
  }
  // Chooses the pictures but shows none of them; Apply has to follow.
  static void Dress(CharacterPreview& p) {
    p.SetHeadPicture("head_03.svg");
    p.SetHandPicture("hand_02.svg");
    p.SetHandItemPicture("item_hand_band.svg");
    p.SetLegItemPicture("item_null.svg");
    p.SetLegPicture("leg_02.svg");
  }
  // What each slot shows: picture, drawn size and where in the atlas.
  std::vector<std::tuple<std::string, float, float, engine::UvRect>> Look() const {
    std::vector<std::tuple<std::string, float, float, engine::UvRect>> look;
    const engine::Skeleton& s = graphic->GetSkeleton();
    // Slots without a region are left out. The atlas rectangle is part of the entry, so two looks
    // are equal only if their pieces also sit in the same place in the atlas.
    for (int i = 0; i < static_cast<int>(s.Slots().size()); ++i)
      if (const auto* r = dynamic_cast<const engine::RegionAttachment*>(s.ShownAttachment(i)))
        look.emplace_back(r->path, r->width, r->height, r->uv);
    return look;
  }
  std::string ShownPath(const char* slot) const {
    const engine::Skeleton& s = graphic->GetSkeleton();
    const auto* r = dynamic_cast<const engine::RegionAttachment*>(s.ShownAttachment(s.FindSlotIndex(slot)));
    return r ? r->path : "";
  }
};

TEST_F(MixAndMatchGraphicTest, PutsTheFivePicturesOnTheirSlotsFromOneAtlas) {
  auto& preview = Preview();
  engine.Frame(1 / 60.0f);
  Dress(preview);
  EXPECT_EQ(ShownPath("head"), "head_base.svg");  // nothing shows before Apply
  preview.Apply();
  EXPECT_EQ(ShownPath("head"), "head_03.svg");  // at once, its atlas packed late in the frame
  EXPECT_EQ(preview.runtimeAtlas, nullptr);
  engine.Frame(1 / 60.0f);

  // The custom skin holds just the five chosen pieces. The skin that is worn is the repacked one,
  // which also takes in the rig's own pieces such as the jersey.
  EXPECT_EQ(preview.CustomSkin()->Name(), "custom skin");
  EXPECT_EQ(preview.CustomSkin()->GetEntries().size(), 5u);
  EXPECT_EQ(graphic->GetSkeleton().GetSkin()->Name(), "repacked skin");
  const std::pair<const char*, const char*> expected[] = {{"head", "head_03.svg"}, {"hand", "hand_02.svg"},
      {"itemHand", "item_hand_band.svg"}, {"itemLeg", "item_null.svg"}, {"leg", "leg_02.svg"},
      {"jersey", "jersey_base.svg"}};
  for (const auto& [slot, picture] : expected) EXPECT_EQ(ShownPath(slot), picture) << slot;
  // Every region the rig shows, its own pieces and the new ones, draws from the one atlas.
  ASSERT_NE(preview.runtimeAtlas, nullptr);
  EXPECT_LE(preview.runtimeAtlas->width, 1024);
  EXPECT_EQ(graphic->OverriddenTexture(), preview.runtimeAtlas);
  const engine::Skeleton& s = graphic->GetSkeleton();
  for (int i = 0; i < static_cast<int>(s.Slots().size()); ++i)
    if (const auto* r = dynamic_cast<const engine::RegionAttachment*>(s.ShownAttachment(i))) {
      // One region left on its old page would be drawn with the wrong texture, since the graphic
      // overrides the texture for the whole skeleton.
      EXPECT_EQ(r->page, preview.runtimeAtlas) << s.Slots()[i].Data().name;
    }
}

TEST_F(MixAndMatchGraphicTest, ALookShownAgainComesFromTheCacheWithItsAtlasAndTexture) {
  auto& preview = Preview();
  engine.Frame(1 / 60.0f);
  Dress(preview);
  preview.Apply();
  engine.Frame(1 / 60.0f);  // the first atlas is packed and becomes a texture
  // Taken after the frame that packs, because the atlas rectangles change there.
  const auto look = Look();
  const auto firstAtlas = preview.runtimeAtlas;
  const std::size_t texturesBefore = renderer.destroyed.size();
  const int packs = skeletons.RepackedSkins().Packs();

  preview.SetHeadPicture("head_02.svg");
  preview.Apply();  // another look, then the first one again
  engine.Frame(1 / 60.0f);
  EXPECT_NE(preview.runtimeAtlas, firstAtlas);
  Dress(preview);
  preview.Apply();
  engine.Frame(1 / 60.0f);
  // The cap on new packs is one, for the look with head_02.svg; going back to the first look adds
  // none. The same atlas pointer and the unchanged count of destroyed textures show that nothing
  // was rebuilt or uploaded again.
  EXPECT_EQ(skeletons.RepackedSkins().Packs(), packs + 1);
  EXPECT_EQ(preview.runtimeAtlas, firstAtlas);
  EXPECT_EQ(graphic->OverriddenTexture(), firstAtlas);
  EXPECT_EQ(preview.CustomSkin()->GetEntries().size(), 5u);
  EXPECT_EQ(Look(), look);
  EXPECT_EQ(renderer.destroyed.size(), texturesBefore);  // the first look's texture was kept for it
}

// Apply dresses the skeleton even while the object is inactive, but packing waits for a frame in
// which it is active. Two looks applied while hidden therefore cost one pack, for the last of
// them, and the frame after that adds no other.
TEST_F(MixAndMatchGraphicTest, AHiddenPreviewPacksOnlyTheLookItWearsWhenItFirstShows) {
  auto& preview = Preview();
  engine.Frame(1 / 60.0f);
  preview.gameObject().SetActive(false);  // its screen is not shown
  const auto packs = [&] { return skeletons.RepackedSkins().Packs(); };
  const int before = packs();
  preview.SetHeadPicture("head_02.svg");
  preview.Apply();
  Dress(preview);
  preview.Apply();
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(packs(), before);
  EXPECT_EQ(preview.runtimeAtlas, nullptr);
  EXPECT_EQ(ShownPath("head"), "head_03.svg");  // it wears the look all the same

  preview.gameObject().SetActive(true);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(packs(), before + 1);
  ASSERT_NE(preview.runtimeAtlas, nullptr);
  EXPECT_EQ(graphic->OverriddenTexture(), preview.runtimeAtlas);
  EXPECT_EQ(graphic->GetSkeleton().GetSkin()->Name(), "repacked skin");
  EXPECT_EQ(ShownPath("head"), "head_03.svg");
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(packs(), before + 1);
}

// The two rounds cover the two ways to go without an atlas: first repacking is off with a reader
// present, then it is on but the reader is null. In both the graphic wears the custom skin object
// itself, and slots that skin does not cover still show the rig's own pieces.
TEST_F(MixAndMatchGraphicTest, WithoutRepackingOrAPictureReaderTheCustomSkinShows) {
  for (bool repack : {false, true}) {
    SCOPED_TRACE(repack);
    auto& preview = Preview();
    preview.repack = repack;
    scene.SetService<engine::PictureLoader>(repack ? nullptr : &pictures);
    engine.Frame(1 / 60.0f);
    Dress(preview);
    preview.Apply();
    EXPECT_EQ(graphic->GetSkeleton().GetSkin(), preview.CustomSkin());
    EXPECT_EQ(preview.runtimeAtlas, nullptr);
    EXPECT_EQ(ShownPath("head"), "head_03.svg");
    EXPECT_EQ(ShownPath("jersey"), "jersey_base.svg");  // the rest of the rig from its own skin
  }
}

TEST_F(MixAndMatchGraphicTest, ALookFromTheCatalogueShowsItsPiecesAndUnknownPiecesChangeNothing) {
  auto& data = scene.CreateObject("CtrlDataGame").AddComponent<ProfileData>();
  data.Catalogue.EmptyPicture = "item_null.svg";
  data.Catalogue.Heads.Heads = {{ItemKind::Default, 0, "head_base.svg", 0}, {ItemKind::Default, 1, "head_cap.svg", 10}};
  // Plain hands and hand items share one list and one run of ids; the kind tells them apart.
  data.Catalogue.Hands.Heads = {{ItemKind::Default, 0, "hand_base.svg", 0},
                               {ItemKind::Item, 1, "item_hand_watch.svg", 10}};
  data.Catalogue.Leg.Heads = {{ItemKind::Default, 0, "leg_base.svg", 0}, {ItemKind::Item, 1, "item_leg_star.svg", 10}};
  auto& preview = Preview();
  engine.Frame(1 / 60.0f);

  // The ids stand for head, hand, hand item, leg and leg item, in that order. No frame runs before
  // the checks, as the new look shows at once.
  preview.ApplySkin({1, 0, 1, 0, 1});
  const std::pair<const char*, const char*> dressed[] = {{"head", "head_cap.svg"}, {"hand", "hand_base.svg"},
      {"itemHand", "item_hand_watch.svg"}, {"leg", "leg_base.svg"}, {"itemLeg", "item_leg_star.svg"}};
  for (const auto& [slot, picture] : dressed) EXPECT_EQ(ShownPath(slot), picture) << slot;

  // An id missing from the catalogue keeps the piece already worn. A leg of -3 is such an id,
  // while -1 for an item is a real choice and takes the item off.
  preview.ApplySkin({7, 7, 7, -3, 7});
  for (const auto& [slot, picture] : dressed) EXPECT_EQ(ShownPath(slot), picture) << slot;
  preview.ApplySkin({0, 0, -1, 0, -1});  // no items: the empty picture
  EXPECT_EQ(ShownPath("itemHand"), "item_null.svg");
  EXPECT_EQ(ShownPath("itemLeg"), "item_null.svg");
  EXPECT_EQ(ShownPath("head"), "head_base.svg");
}

}  // namespace
}  // namespace hoopduel
