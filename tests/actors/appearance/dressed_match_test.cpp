// The pieces worn in a real match: the CPU of a bracket match in the looks its place hands over, shown alike on
// the versus screen and on court, and the player and the CPU sharing the clones of the pieces both wear.
#include <stdexcept>
#include <string>

#include "actors/appearance/equipment_skin.hpp"
#include "actors/character.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "progression/profile_data.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel::testing {
namespace {

class DressedMatchTest : public GameFixture {
 protected:
  // From home through the versus screen to the first frame of the match, against `look` when it is given.
  void PlayAgainst(const std::array<int, 5>* look) {
    ASSERT_TRUE(RunUntil([&] { return CountEvents("screen_open") >= 2; }, 10)) << "home never opened";
    manager().isQuickMatch = look == nullptr;
    if (look) Controller<ProfileData>().SetOpponentLook(*look);
    match().PickCpuLevel();
    manager().OpenScreen(ScreenId::Vs);
    Seconds(3.2f);
    Tap({640, 400});
    Frames(2);
    ASSERT_EQ(CountEvents("dress_cpu"), 1);
  }
  static const engine::Attachment* Shown(const engine::Skeleton& s, const char* slot) {
    return s.ShownAttachment(s.FindSlotIndex(slot));
  }
  static const engine::Attachment* Shown(const Character& who, const char* slot) {
    return Shown(who.AnimationHandle->GetSkeleton(), slot);
  }
  static std::string PictureOn(const engine::Skeleton& s, const char* slot) {
    const auto* region = dynamic_cast<const engine::RegionAttachment*>(Shown(s, slot));
    return region ? region->path : "";
  }
  static std::string PictureOn(const Character& who, const char* slot) {
    return PictureOn(who.AnimationHandle->GetSkeleton(), slot);
  }
  const VsScreen& Versus() {
    for (const GameScreen* screen : manager().Screens)
      if (const auto* vs = dynamic_cast<const VsScreen*>(screen)) return *vs;
    throw std::logic_error("no versus screen");
  }
  const ItemCatalogue& Catalogue() const { return Controller<ProfileData>().Catalogue; }
};

TEST_F(DressedMatchTest, TheCpuOfABracketMatchWearsItsPlacesLooksOnCourtAsOnTheVersusScreen) {
  const std::array<int, 5> look{10, 7, 8, 5, 9};  // robot head, blue hand with its band, green leg with a star
  PlayAgainst(&look);
  const ItemCatalogue& c = Catalogue();
  ASSERT_EQ(c.KindOf(c.Hands, look[2]), ItemKind::Item);
  ASSERT_EQ(c.KindOf(c.Leg, look[4]), ItemKind::Item);
  const struct {
    const char* slot;
    std::string picture;
  } worn[] = {{"head", c.PictureOf(c.Heads, look[0])},   {"hand", c.PictureOf(c.Hands, look[1])},
              {"itemHand", c.PictureOf(c.Hands, look[2])}, {"leg", c.PictureOf(c.Leg, look[3])},
              {"itemLeg", c.PictureOf(c.Leg, look[4])}};
  const VsScreen* versus = &Versus();
  ASSERT_TRUE(versus->P2);
  for (const auto& w : worn) {
    EXPECT_EQ(PictureOn(*match().AI, w.slot), w.picture) << w.slot;
    EXPECT_NE(PictureOn(*match().Player, w.slot), w.picture) << w.slot << " went on the player too";
  }
  EXPECT_EQ(versus->P2->HeadSprite, worn[0].picture);
  EXPECT_EQ(versus->P2->handSprite, worn[1].picture);
  EXPECT_EQ(versus->P2->ItemHandSprite, worn[2].picture);
  EXPECT_EQ(versus->P2->LegSprite, worn[3].picture);
  EXPECT_EQ(versus->P2->ItemLegSprite, worn[4].picture);
}

TEST_F(DressedMatchTest, IdsTheCatalogueLacksLeaveThosePiecesAsTheyWereOnCourtAndOnTheVersusScreen) {
  const std::array<int, 5> look{99, 99, -1, 99, -1};
  PlayAgainst(&look);
  const ItemCatalogue& c = Catalogue();
  const engine::Skeleton& preview = Versus().P2->GetComponent<engine::SkeletonGraphic>()->GetSkeleton();
  const struct {
    const char* slot;
    std::string picture;  // the rig's own piece
  } kept[] = {{"head", c.PictureOf(c.Heads, 0)}, {"hand", c.PictureOf(c.Hands, 0)}, {"leg", c.PictureOf(c.Leg, 0)}};
  for (const auto& k : kept) {
    EXPECT_EQ(PictureOn(*match().AI, k.slot), k.picture) << k.slot;
    EXPECT_EQ(PictureOn(preview, k.slot), k.picture) << k.slot;
  }
}

TEST_F(DressedMatchTest, ThePlayerAndTheCpuShareTheClonesOfThePiecesBothWear) {
  store.SetInt("Hand", 7);
  store.SetInt("Item_Hand", 8);
  const std::array<int, 5> look{3, 7, 8, 0, -1};
  PlayAgainst(&look);
  EXPECT_EQ(Shown(*match().Player, "hand"), Shown(*match().AI, "hand"));
  EXPECT_EQ(Shown(*match().Player, "itemHand"), Shown(*match().AI, "itemHand"));
  EXPECT_NE(Shown(*match().Player, "head"), Shown(*match().AI, "head"));

  // The next match dresses both again from the same clones.
  const auto& cache = Controller<ProfileData>().Dresser->equipSystem->cachedAttachments;
  const std::size_t made = cache.size();
  Controller<ProfileData>().ApplyPlayer();
  Frames(1);
  EXPECT_EQ(cache.size(), made);
}

}  // namespace
}  // namespace hoopduel::testing
