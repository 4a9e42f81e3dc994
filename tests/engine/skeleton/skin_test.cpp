/*
 * Follows a character's look from single attachments to what a skeleton shows. The tests cover
 * copying and sharing skin entries, cloning a template region for another picture, packing a
 * skin's pictures into one atlas, and keeping packed looks in a cache. Pictures come from memory
 * and are filled with one colour each, so a test can tell from a single pixel whether a region
 * points at the right part of the atlas, and from a load counter whether the pictures were read
 * again. The last tests set skins on a small skeleton and check how world transforms pass from
 * parent to child.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/picture_loader.hpp"
#include "engine/skeleton/repacked_skin_cache.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "small_skeleton.hpp"

namespace engine {
namespace {

// Sets only the name, path and size and leaves the rest at its defaults, so two calls with the
// same arguments give equal but separate regions. The cache tests rely on that.
std::shared_ptr<RegionAttachment> Region(const std::string& name, const std::string& path, float w, float h) {
  auto r = std::make_shared<RegionAttachment>(name);
  r->path = path;
  r->width = w;
  r->height = h;
  return r;
}

TEST(SkinTest, LaterCopiesReplaceEarlierEntriesAndCopiesStandAlone) {
  Skin base("base"), custom("custom skin");
  base.SetAttachment(0, "Leg", Region("Leg", "leg_base.svg", 10, 20));
  base.SetAttachment(1, "gun", Region("gun", "hand_base.svg", 8, 8));
  custom.SetAttachment(1, "gun", Region("gun", "hand_02.svg", 9, 9));

  Skin shown("repacked skin");
  shown.CopySkin(base);
  // The order decides: both skins have "gun" in slot 1, so the custom one copied last wins, while
  // "Leg" exists only in the base and survives. Three entries copied therefore leave two.
  shown.CopySkin(custom);
  ASSERT_EQ(shown.GetEntries().size(), 2u);
  EXPECT_EQ(static_cast<RegionAttachment*>(shown.GetAttachment(1, "gun"))->path, "hand_02.svg");
  EXPECT_EQ(static_cast<RegionAttachment*>(shown.GetAttachment(0, "Leg"))->path, "leg_base.svg");
  // A copy: editing it leaves the template alone. AddSkin shares instead.
  EXPECT_NE(shown.GetAttachment(0, "Leg"), base.GetAttachment(0, "Leg"));
  static_cast<RegionAttachment*>(shown.GetAttachment(0, "Leg"))->x = 5;
  EXPECT_EQ(static_cast<RegionAttachment*>(base.GetAttachment(0, "Leg"))->x, 0);
  Skin shared("shared");
  shared.AddSkin(base);
  EXPECT_EQ(shared.GetAttachment(0, "Leg"), base.GetAttachment(0, "Leg"));
  // Entries are found by slot and name together: "gun" is in slot 1, so asking slot 0 for it gives
  // null.
  EXPECT_EQ(shared.GetAttachment(0, "gun"), nullptr);
}

TEST(SkinTest, ARemappedCloneTakesThePicturesSizeAndKeepsItsPlacement) {
  RegionAttachment tpl("KeyHead");
  tpl.path = "head_base.svg";
  tpl.x = 3, tpl.y = 40, tpl.rotation = -12, tpl.scaleX = 0.5f, tpl.scaleY = 2;
  tpl.width = 100, tpl.height = 120;
  // The uv and page describe where the old picture lies in an atlas. They are set here so that the
  // checks below can show the clone drops them; kept, they would make it draw a part of the old
  // picture.
  tpl.uv = {0.5f, 0, 1, 0.5f};
  tpl.page = std::make_shared<const Pixels>(4, 4);

  const auto clone = tpl.GetRemappedClone({"head_03.svg", 140, 90});
  EXPECT_EQ(clone->Name(), "KeyHead");
  EXPECT_EQ(clone->path, "head_03.svg");
  EXPECT_EQ(clone->page, nullptr);
  EXPECT_EQ(clone->uv, kFullUv);
  EXPECT_EQ(clone->width, 140);
  EXPECT_EQ(clone->height, 90);
  EXPECT_EQ(clone->x, 3);
  EXPECT_EQ(clone->y, 40);
  EXPECT_EQ(clone->rotation, -12);
  EXPECT_EQ(clone->scaleX, 0.5f);
  EXPECT_EQ(clone->scaleY, 2);
  EXPECT_EQ(tpl.path, "head_base.svg");
  // Drawn size follows the picture: 140 × 0.5 wide.
  const auto corners = clone->LocalCorners();
  EXPECT_NEAR(Vector2::Distance(corners[0], corners[1]), 70, 1e-3);
  // The corners go round the rectangle, so this side is the height: 90 × 2 = 180. The rotation of
  // -12 does not change the lengths.
  EXPECT_NEAR(Vector2::Distance(corners[1], corners[2]), 180, 1e-3);
}

// Pictures made in memory: each path gives a picture of a known size filled with one colour.
class MemoryPictures final : public PictureLoader {
 public:
  // Stored under "art/", so a picture is found only when the packing is given "art" as its root.
  void Add(const std::string& path, int w, int h, std::uint32_t fill) { pictures_["art/" + path] = Pixels(w, h, fill); }
  std::optional<Pixels> Load(const std::string& path) const override {
    // Counts each call, including those that find nothing.
    ++loads;
    auto it = pictures_.find(path);
    return it == pictures_.end() ? std::nullopt : std::optional<Pixels>(it->second);
  }
  // Mutable because Load is const. Tests read it to see whether pictures were fetched again.
  mutable int loads = 0;

 private:
  std::map<std::string, Pixels> pictures_;
};

// The colour the atlas holds at the centre of a region's uv rectangle.
std::uint32_t CentreColour(const RegionAttachment& r) {
  // Only for packed regions: the page is dereferenced without a check.
  const Pixels& page = *r.page;
  // The uv holds two opposite corners as x, y pairs in fractions of the page. A region from pixel
  // 2 to 102 on a page 136 wide has its middle at about pixel 52, far from its edges, so rounding
  // cannot reach a neighbour.
  return page.At(static_cast<int>((r.uv[0] + r.uv[2]) / 2 * page.width),
                 static_cast<int>((r.uv[1] + r.uv[3]) / 2 * page.height));
}

TEST(SkinRepackTest, PacksEveryPictureIntoOneAtlasWithPadding) {
  MemoryPictures pictures;
  pictures.Add("a.svg", 100, 50, 0xff0000ff);
  pictures.Add("b.svg", 30, 80, 0x00ff00ff);
  Skin skin("custom skin");
  skin.SetAttachment(0, "A", Region("A", "a.svg", 100, 50));
  skin.SetAttachment(1, "B", Region("B", "b.svg", 30, 80));
  skin.SetAttachment(2, "B", Region("B", "b.svg", 30, 80));  // the same picture packs once
  auto point = std::make_shared<PointAttachment>("tip");
  skin.SetAttachment(3, "tip", point);

  const RepackedSkin repacked = skin.GetRepackedSkin("repacked skin", pictures, "art");
  ASSERT_NE(repacked.atlas, nullptr);
  EXPECT_EQ(repacked.skin->Name(), "repacked skin");
  EXPECT_EQ(pictures.loads, 2);
  // The pictures lie side by side with 2 pixels between them and at each edge, 136 in all. The
  // height is that of the taller picture plus its two edges, 84.
  EXPECT_EQ(repacked.atlas->width, 2 + 100 + 2 + 30 + 2);
  EXPECT_EQ(repacked.atlas->height, 2 + 80 + 2);
  // The corner lies in the padding, which stays fully zero.
  EXPECT_EQ(repacked.atlas->At(0, 0), 0u);
  // An attachment without a picture is passed on as the same object, not as a copy.
  EXPECT_EQ(repacked.skin->GetAttachment(3, "tip"), point.get());
  const auto* a = static_cast<RegionAttachment*>(repacked.skin->GetAttachment(0, "A"));
  const auto* b = static_cast<RegionAttachment*>(repacked.skin->GetAttachment(2, "B"));
  EXPECT_EQ(a->page, repacked.atlas);
  EXPECT_EQ(CentreColour(*a), 0xff0000ffu);
  EXPECT_EQ(CentreColour(*b), 0x00ff00ffu);
  // The uv span times the atlas width gives the packed size in pixels, so this shows the picture
  // was not shrunk.
  EXPECT_FLOAT_EQ((a->uv[2] - a->uv[0]) * repacked.atlas->width, 100);
  EXPECT_EQ(a->width, 100);  // drawn size is untouched by packing
}

TEST(SkinRepackTest, ShrinksPicturesThatWouldNotFitTheLargestAtlas) {
  MemoryPictures pictures;
  Skin skin("big");
  // Six pictures of 700 × 500 need about 2.1 million pixels, and an atlas of 1024 × 1024 has about
  // 1.05 million, so they cannot fit at full size.
  for (int i = 0; i < 6; ++i) {
    const std::string path = "big" + std::to_string(i) + ".svg";
    // Each picture gets its own colour, 0x112233ff, then 0x112234ff and so on, so regions that
    // were mixed up in the atlas would show. A single flat fill also keeps its colour when scaled.
    pictures.Add(path, 700, 500 + i, 0x112233ff + (static_cast<std::uint32_t>(i) << 8));
    skin.SetAttachment(i, "piece", Region("piece", path, 700, 500));
  }
  const RepackedSkin repacked = skin.GetRepackedSkin("repacked skin", pictures, "art");
  ASSERT_NE(repacked.atlas, nullptr);
  EXPECT_LE(repacked.atlas->width, 1024);
  EXPECT_LE(repacked.atlas->height, 1024);
  for (int i = 0; i < 6; ++i) {
    const auto* r = static_cast<RegionAttachment*>(repacked.skin->GetAttachment(i, "piece"));
    EXPECT_EQ(CentreColour(*r), 0x112233ffu + (static_cast<std::uint32_t>(i) << 8));
    // Fewer than 700 atlas pixels across means this picture really was shrunk.
    EXPECT_LT((r->uv[2] - r->uv[0]) * repacked.atlas->width, 700);
  }
}

TEST(SkinRepackTest, APictureThatCannotBeReadKeepsItsRegionUnchanged) {
  MemoryPictures pictures;
  pictures.Add("a.svg", 10, 10, 0xffffffff);
  Skin skin("s");
  skin.SetAttachment(0, "A", Region("A", "a.svg", 10, 10));
  const auto missing = Region("M", "missing.svg", 10, 10);
  skin.SetAttachment(1, "M", missing);
  log::Capture capture;
  const RepackedSkin repacked = skin.GetRepackedSkin("r", pictures, "art");
  EXPECT_TRUE(capture.Contains("missing.svg"));
  // The very same region object comes back, still naming its own file, and one failed picture does
  // not stop the other from being packed.
  EXPECT_EQ(repacked.skin->GetAttachment(1, "M"), missing.get());
  EXPECT_NE(static_cast<RegionAttachment*>(repacked.skin->GetAttachment(0, "A"))->page, nullptr);
}

// A look of two pieces and a point, as a preview collects it before packing; every call makes new attachments.
Skin PreviewLook(const std::string& hand = "b.svg") {
  Skin skin("collected");
  skin.SetAttachment(0, "A", Region("A", "a.svg", 10, 10));
  skin.SetAttachment(1, "gun", Region("gun", hand, 10, 10));
  skin.SetAttachment(2, "tip", std::make_shared<PointAttachment>("tip"));
  return skin;
}

TEST(RepackedSkinCacheTest, ALookPackedLatelyComesBackWithoutReadingOrPackingAgain) {
  MemoryPictures pictures;
  pictures.Add("a.svg", 10, 10, 0xff0000ffu);
  pictures.Add("b.svg", 10, 10, 0x00ff00ffu);
  RepackedSkinCache cache;
  // The look passed in is a temporary that is gone after the call, so the cache has to recognise
  // it later by its contents and not by its address.
  const RepackedSkin first = cache.Repack(PreviewLook(), "repacked skin", pictures, "art");
  ASSERT_NE(first.atlas, nullptr);
  EXPECT_EQ(pictures.loads, 2);
  // Equal entries in new attachments (a preview clones its pieces again at each showing) are the same look.
  const RepackedSkin again = cache.Repack(PreviewLook(), "repacked skin", pictures, "art");
  EXPECT_EQ(again.skin, first.skin);
  EXPECT_EQ(again.atlas, first.atlas);
  EXPECT_EQ(pictures.loads, 2);
  // Counts the times a skin was really packed, not the calls: two calls, one pack.
  EXPECT_EQ(cache.Packs(), 1);
}

TEST(RepackedSkinCacheTest, AnyDifferenceInTheSkinOrWhereItPacksPacksAnew) {
  MemoryPictures pictures;
  for (const char* path : {"a.svg", "b.svg", "c.svg"}) pictures.Add(path, 10, 10, 0xffffffffu);
  // Gives the skin's own attachment, so a change through the pointer edits the skin in place. The
  // cast is unchecked, so the slot must hold a region.
  const auto regionAt = [](Skin& s, int slot, const char* name) {
    return static_cast<RegionAttachment*>(s.GetAttachment(slot, name));
  };
  struct Case {
    const char* what;
    std::function<void(Skin&)> edit;
    // The defaults equal what the first call below uses, so a case that leaves them out differs
    // only by its edit.
    std::string name = "repacked skin", artRoot = "art";
  };
  const Case cases[] = {
      {"another picture", [](Skin& s) { s.SetAttachment(1, "gun", Region("gun", "c.svg", 10, 10)); }},
      {"moved", [&](Skin& s) { regionAt(s, 0, "A")->x = 1; }},
      {"another part of the picture",
       [&](Skin& s) {
         regionAt(s, 0, "A")->uv = {0, 0, 0.5f, 1};
       }},
      {"tinted",
       [&](Skin& s) {
         regionAt(s, 0, "A")->color = {1, 0, 0, 1};
       }},
      {"a point moved", [](Skin& s) { static_cast<PointAttachment*>(s.GetAttachment(2, "tip"))->y = 3; }},
      {"a point in place of a picture",
       [](Skin& s) { s.SetAttachment(1, "gun", std::make_shared<PointAttachment>("gun")); }},
      {"one piece more", [](Skin& s) { s.SetAttachment(3, "A", Region("A", "a.svg", 10, 10)); }},
      {"one piece less", [](Skin& s) { s.RemoveAttachment(0, "A"); }},
      {"another name", [](Skin&) {}, "other skin"},
      {"another art folder", [](Skin&) {}, "repacked skin", "elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cache for each case starts the count at zero, so a count of 2 means that both the
    // plain look and the changed one were packed.
    RepackedSkinCache cache;
    const RepackedSkin first = cache.Repack(PreviewLook(), "repacked skin", pictures, "art");
    Skin edited = PreviewLook();
    c.edit(edited);
    // In the art folder case no picture is found, since they are all stored under "art/", yet it
    // must still count as a new pack and not return the earlier skin.
    const RepackedSkin other = cache.Repack(edited, c.name, pictures, c.artRoot);
    EXPECT_EQ(cache.Packs(), 2);
    EXPECT_NE(other.skin, first.skin);
  }
}

TEST(RepackedSkinCacheTest, KeepsTheLooksShownLatelyAndLetsTheOldestGo) {
  MemoryPictures pictures;
  for (const char* path : {"a.svg", "b.svg", "c.svg", "d.svg"}) pictures.Add(path, 10, 10, 0xffffffffu);
  // Room for two looks, so the third different one pushes another out.
  RepackedSkinCache cache(2);
  // A weak pointer, so the test does not keep the atlas alive itself and can see when the cache
  // lets go of it.
  std::weak_ptr<const Pixels> oldest = cache.Repack(PreviewLook("b.svg"), "r", pictures, "art").atlas;
  cache.Repack(PreviewLook("c.svg"), "r", pictures, "art");
  cache.Repack(PreviewLook("b.svg"), "r", pictures, "art");  // shown again: now the latest
  cache.Repack(PreviewLook("d.svg"), "r", pictures, "art");  // makes room by letting c go
  // Packed so far are b, c and d; the second showing of b came from the cache. Had the cache
  // dropped looks by age of packing alone, b would have gone instead of c.
  EXPECT_EQ(cache.Packs(), 3);
  EXPECT_FALSE(oldest.expired());
  // Found in the cache, and again the latest, so the next new look pushes out d and not b.
  cache.Repack(PreviewLook("b.svg"), "r", pictures, "art");
  EXPECT_EQ(cache.Packs(), 3);
  cache.Repack(PreviewLook("c.svg"), "r", pictures, "art");
  // c had been let go, so showing it again costs a fourth pack.
  EXPECT_EQ(cache.Packs(), 4);
  cache.Repack(PreviewLook("a.svg"), "r", pictures, "art");  // b goes, and nothing else holds its atlas
  EXPECT_TRUE(oldest.expired());
}

TEST(SkeletonSkinTest, SettingASkinSwapsThePiecesTheSlotsShow) {
  const auto data = testing_skeleton::LoadSmallSkeleton();
  Skeleton skeleton(data);
  skeleton.SetSkin("base");
  const int hand = skeleton.FindSlotIndex("hand");
  ASSERT_GE(hand, 0);
  EXPECT_EQ(static_cast<RegionAttachment*>(skeleton.Slots()[hand].GetAttachment())->path, "hand_open.svg");

  auto equips = std::make_shared<Skin>("Equips");
  equips->CopySkin(*data->FindSkin("base"));
  const auto* tpl = static_cast<RegionAttachment*>(equips->GetAttachment(hand, "open"));
  // The template pointer leads into the skin being changed, and this call replaces that entry, so
  // the clone is made first and the pointer is not used afterwards. The copy above keeps the
  // shared base skin out of it.
  equips->SetAttachment(hand, "open", tpl->GetRemappedClone({"glove.svg", 12, 7}));
  // The glove sits under the same slot and name as the open hand, so setting the skin is enough
  // for the slot to show it.
  skeleton.SetSkin(equips);
  EXPECT_EQ(static_cast<RegionAttachment*>(skeleton.Slots()[hand].GetAttachment())->path, "glove.svg");
  // The far hand follows the near one, so it wears the glove too.
  EXPECT_EQ(skeleton.ShownAttachment(skeleton.FindSlotIndex("handBack")), skeleton.Slots()[hand].GetAttachment());
  log::Capture capture;
  // An unknown name is not fatal: the call returns false and logs the name.
  EXPECT_FALSE(skeleton.SetSkin("gold"));
  EXPECT_TRUE(capture.Contains("no skin named 'gold'"));
}

TEST(SkeletonTest, WorldTransformsChainThroughParents) {
  const auto data = testing_skeleton::LoadSmallSkeleton();
  Skeleton skeleton(data);
  skeleton.FindBone("root")->rotation = 90;
  skeleton.FindBone("root")->scaleX = 2;
  // Bone fields are plain values, so world positions reflect the changes above only after this
  // call.
  skeleton.UpdateWorldTransform();
  // The root turns a quarter and doubles along its own x: the arm's origin (10, 0) lands at (0, 20), the arm
  // (a further quarter turn) points along -x, and the hand 20 along the arm lands at (-20, 20).
  const Bone& arm = *skeleton.FindBone("arm");
  EXPECT_NEAR(arm.worldX, 0, 1e-4);
  EXPECT_NEAR(arm.worldY, 20, 1e-4);
  const Bone& hand = *skeleton.FindBone("hand");
  EXPECT_NEAR(hand.worldX, -20, 1e-4);
  EXPECT_NEAR(hand.worldY, 20, 1e-4);
  // Two quarter turns make half a turn, which could be given as 180 or -180 degrees. The cosine is
  // -1 for both, so the check accepts either.
  EXPECT_NEAR(std::cos(hand.WorldRotation() * mathf::kDeg2Rad), -1, 1e-4);
}

}  // namespace
}  // namespace engine
