/*
 * Dresses two characters that share one rig and checks which pictures end up on their slots. The
 * wardrobe lives in ProfileData; CharacterDresser sorts it into families, keeps the chosen ids,
 * and works through an AttachmentEquipper whose target says who is dressed. A test therefore runs
 * one frame first, then sets the target if it looks at characters, and only then equips. The
 * result is read from the skeleton's shown attachments, not from the dresser's own record.
 */
#include <gtest/gtest.h>

#include "progression/character_dresser.hpp"
#include "actors/appearance/equipment_skin.hpp"
#include "actors/appearance/appearance_fixture.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel {
namespace {

// A small wardrobe: three heads; hands 0 and 1 plain, 2 an item, 3 a full piece; legs 0 and 2 plain, 1 an item.
struct CharacterDresserTest : testing_appearance::AppearanceTest {
  ProfileData* data = nullptr;
  CharacterDresser* equipper = nullptr;
  EquipmentSkin* player = nullptr;
  EquipmentSkin* cpu = nullptr;

  static EquipAsset Piece(int id, EquipType type, const char* picture) {
    return std::make_shared<EquipPiece>(EquipPiece{id, type, {picture, 20, 20}, ""});
  }
  EquipmentSkin& Character(const char* name) {
    auto& skeleton = scene.CreateObject(name).AddComponent<engine::SkeletonAnimation>(rig);
    auto& visuals = skeleton.gameObject().AddComponent<EquipmentSkin>();
    visuals.skeletonAnimation = &skeleton;
    return visuals;
  }
  void SetUp() override {
    AppearanceTest::SetUp();
    engine::Scene::Batch batch(scene);
    engine::GameObject& object = scene.CreateObject("CtrlDataGame");
    data = &object.AddComponent<ProfileData>();
    WearablePieces& pieces = data->WearablePieces;
    pieces.AssetHead = {Piece(0, EquipType::Head, "head_base.svg"), Piece(1, EquipType::Head, "head_02.svg"),
                        Piece(2, EquipType::Head, "head_03.svg")};
    pieces.AssetHand = {Piece(0, EquipType::Hand, "hand_base.svg"), Piece(1, EquipType::Hand, "hand_02.svg"),
                        Piece(2, EquipType::ItemHand, "item_hand_band.svg"), Piece(3, EquipType::Hand, "hand_boxing.svg")};
    pieces.AssetLeg = {Piece(0, EquipType::Leg, "leg_base.svg"), Piece(1, EquipType::ItemLeg, "item_leg_pad.svg"),
                       Piece(2, EquipType::Leg, "leg_02.svg")};
    // The null pieces differ by family: an empty hand or leg falls back to the base picture, an
    // empty item to item_null.svg.
    pieces.Null_Hand = Piece(-1, EquipType::Hand, "hand_base.svg");
    pieces.Null_Leg = Piece(-1, EquipType::Leg, "leg_base.svg");
    pieces.Null_Item_Hand = Piece(-1, EquipType::ItemHand, "item_null.svg");
    pieces.Null_Item_Leg = Piece(-1, EquipType::ItemLeg, "item_null.svg");
    auto& system = object.AddComponent<AttachmentEquipper>();
    system.skeletonDataAsset = rig;
    system.equippables = testing_appearance::RigHooks();
    equipper = &object.AddComponent<CharacterDresser>();
    equipper->equipSystem = &system;
    player = &Character("Player");
    cpu = &Character("AI");
  }
  // A slot that shows nothing, or something other than a region, gives an empty string, because
  // dynamic_cast yields null for both.
  static std::string Shown(const EquipmentSkin& who, const char* slot) {
    const engine::Skeleton& s = who.skeletonAnimation->GetSkeleton();
    const auto* region = dynamic_cast<const engine::RegionAttachment*>(s.ShownAttachment(s.FindSlotIndex(slot)));
    return region ? region->path : "";
  }
  // Same order as CharacterDresser::Look, so ids and pictures can be compared place by place.
  std::array<std::string, 5> Look(const EquipmentSkin& who) const {
    return {Shown(who, "head"), Shown(who, "hand"), Shown(who, "itemHand"), Shown(who, "leg"), Shown(who, "itemLeg")};
  }
};

TEST_F(CharacterDresserTest, EachFamilyChoosesOnlyAmongItsOwnPieces) {
  engine.Frame(1 / 60.0f);
  // AssetHand mixes both kinds: of its four pieces three are of type Hand and one is an ItemHand.
  ASSERT_EQ(equipper->HandAsset.size(), 3u);  // the full piece sits with the plain hands
  ASSERT_EQ(equipper->ItemHandAsset.size(), 1u);
  equipper->EquipHand(1);
  equipper->EquipItemHand(2);
  equipper->EquipLeg(2);
  equipper->EquipItemLeg(1);
  equipper->EquipHead(1);
  const CharacterDresser::Look chosen{1, 1, 2, 2, 1};
  ASSERT_EQ(equipper->Selected(), chosen);

  using Equip = void (*)(CharacterDresser&, int);
  // Lambdas without captures convert to plain function pointers, which lets the table below hold
  // them.
  const Equip hand = [](CharacterDresser& e, int id) { e.EquipHand(id); };
  const Equip itemHand = [](CharacterDresser& e, int id) { e.EquipItemHand(id); };
  const Equip leg = [](CharacterDresser& e, int id) { e.EquipLeg(id); };
  const Equip itemLeg = [](CharacterDresser& e, int id) { e.EquipItemLeg(id); };
  const Equip head = [](CharacterDresser& e, int id) { e.EquipHead(id); };
  const struct {
    const char* what;
    Equip equip;
    int id;
  } strangers[] = {
      {"a hand item's id as a hand", hand, 2},    {"a plain hand's id as a hand item", itemHand, 0},
      {"a leg item's id as a leg", leg, 1},       {"a plain leg's id as a leg item", itemLeg, 2},
      {"an unknown hand", hand, 40},              {"an unknown head", head, 40},
      {"a negative head", head, -1},
  };
  // Pieces must be found by id and not by position: id 2 is a hand item, yet index 2 of HandAsset
  // holds the piece with id 3. The whole selection is compared each time, so a stranger may not
  // disturb another family either.
  for (const auto& s : strangers) {
    s.equip(*equipper, s.id);
    EXPECT_EQ(equipper->Selected(), chosen) << s.what;
  }
}

TEST_F(CharacterDresserTest, ThePlayersOutfitGoesOnThePlayerOnly) {
  engine.Frame(1 / 60.0f);
  // The target is set before anything is equipped. The CPU uses the same rig data, so its
  // unchanged head shows that the outfit went to one skeleton and not into the shared data.
  equipper->equipSystem->target = player;
  equipper->EquipHand(3);
  equipper->EquipItemHandNull();
  equipper->EquipLeg(2);
  equipper->EquipItemLeg(1);
  equipper->EquipCharacter(2);
  const std::array<std::string, 5> dressed{"head_03.svg", "hand_boxing.svg", "item_null.svg", "leg_02.svg",
                                           "item_leg_pad.svg"};
  EXPECT_EQ(Look(*player), dressed);
  EXPECT_EQ(Shown(*cpu, "head"), "head_base.svg");
}

TEST_F(CharacterDresserTest, TheCpuWearsTheVersusLooksAndUnknownPiecesChangeNothing) {
  engine.Frame(1 / 60.0f);
  using Pictures = std::array<std::string, 5>;
  const Pictures full{"head_03.svg", "hand_02.svg", "item_hand_band.svg", "leg_02.svg", "item_leg_pad.svg"};
  const struct {
    const char* what;
    CharacterDresser::Look look;
    Pictures shown;
  } looks[] = {
      {"every piece", {2, 1, 2, 2, 1}, full},
      {"-1 for both items", {1, 3, -1, 0, -1}, {"head_02.svg", "hand_boxing.svg", "item_null.svg", "leg_base.svg", "item_null.svg"}},
      {"back to every piece", {2, 1, 2, 2, 1}, full},
      {"ids no family holds", {30, 30, 30, 30, 30}, full},
      {"items given as plain pieces and back", {-1, 2, 0, 1, 2}, full},
  };
  equipper->equipSystem->target = cpu;
  for (const auto& l : looks) {
    equipper->DressAsOpponent(l.look);
    EXPECT_EQ(Look(*cpu), l.shown) << l.what;
  }
  EXPECT_EQ(Shown(*player, "hand"), "hand_base.svg");
}

}  // namespace
}  // namespace hoopduel
