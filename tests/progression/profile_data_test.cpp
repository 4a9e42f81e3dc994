// The player's profile: first-run values, the item keys' "nothing worn" on first lookup, coins kept across a
// restart, damaged values read as defaults without touching the rest, and the dressing of both characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <memory>

#include "progression/character_dresser.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "engine/store/sqlite_store.hpp"
#include "progression/profile_data.hpp"
#include "progression/shop_controller.hpp"

namespace hoopduel {
namespace {

ItemInfo Piece(ItemKind type, int id, const char* picture) { return {type, id, picture, 0}; }

// Hands: two plain ones, an item, a full piece; legs alike.
ItemCatalogue TestCatalogue() {
  ItemCatalogue data;
  data.EmptyPicture = "none.svg";
  data.Heads.Heads = {Piece(ItemKind::Default, 0, "head0.svg"), Piece(ItemKind::Default, 1, "head1.svg")};
  data.Hands.Heads = {Piece(ItemKind::Default, 0, "hand0.svg"), Piece(ItemKind::Default, 1, "hand1.svg"),
                      Piece(ItemKind::Item, 2, "band.svg"), Piece(ItemKind::FullItem, 3, "glove.svg")};
  data.Leg.Heads = {Piece(ItemKind::Default, 0, "leg0.svg"), Piece(ItemKind::Item, 1, "pad.svg"),
                    Piece(ItemKind::FullItem, 2, "boot.svg")};
  return data;
}

// The equipper's pieces for the test catalogue, each family's kind as the catalogue says.
WearablePieces TestPieces(const ItemCatalogue& catalogue) {
  const auto piece = [](int id, EquipType type) { return std::make_shared<EquipPiece>(EquipPiece{id, type}); };
  WearablePieces pieces;
  for (const ItemInfo& head : catalogue.Heads.Heads) pieces.AssetHead.push_back(piece(head.id, EquipType::Head));
  for (const ItemInfo& hand : catalogue.Hands.Heads)
    pieces.AssetHand.push_back(piece(hand.id, hand.type == ItemKind::Item ? EquipType::ItemHand : EquipType::Hand));
  for (const ItemInfo& leg : catalogue.Leg.Heads)
    pieces.AssetLeg.push_back(piece(leg.id, leg.type == ItemKind::Item ? EquipType::ItemLeg : EquipType::Leg));
  pieces.Null_Hand = piece(-1, EquipType::Hand);
  pieces.Null_Item_Hand = piece(-1, EquipType::ItemHand);
  pieces.Null_Leg = piece(-1, EquipType::Leg);
  pieces.Null_Item_Leg = piece(-1, EquipType::ItemLeg);
  return pieces;
}

// One run of the game as far as the profile goes; the outfits put on are read from the trace.
struct ProfileRun {
  struct Outfit {
    std::string who;  // "dress" for the player, "dress_cpu" for the CPU
    CharacterDresser::Look look;
  };
  engine::Scene scene;
  engine::Engine engine{scene};
  ProfileData* data = nullptr;
  std::vector<Outfit> worn;
  engine::Trace trace{[this](const engine::Trace::Json& line) {
    const std::string kind = line.value("event", "");
    if (kind == "dress" || kind == "dress_cpu") worn.push_back({kind, line["look"].get<CharacterDresser::Look>()});
  }};

  explicit ProfileRun(engine::KeyValueStore& store) {
    scene.SetService<engine::KeyValueStore>(&store);
    scene.SetService<engine::Trace>(&trace);
    engine::Scene::Batch batch(scene);
    auto& object = scene.CreateObject("CtrlDataGame");
    data = &object.AddComponent<ProfileData>();
    data->Catalogue = TestCatalogue();
    data->WearablePieces = TestPieces(data->Catalogue);
    data->Dresser = &object.AddComponent<CharacterDresser>();
    scene.CreateObject("ShopCtrl").AddComponent<ShopController>();
  }
  ~ProfileRun() { scene.Clear(); }
  void Frame() { engine.Frame(1.0f / 60); }
};

TEST(ProfileDataTest, FirstRunGivesCoinsAndTheFirstHeadAndLeavesTheOtherPiecesUnwritten) {
  engine::MemoryStore store;
  ProfileRun run(store);
  EXPECT_EQ(run.data->GetCoin(), 1000);
  EXPECT_EQ(store.GetInt("Head", -5), 0);
  for (const char* key : {"Hand", "Leg", "Item_Hand", "Item_Leg"}) EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(run.data->GetIdHand(), 0);
  EXPECT_EQ(run.data->GetIdLeg(), 0);
}

TEST(ProfileDataTest, AnAbsentItemReadsZeroUntilItsPictureIsLookedUpThenNothingIsWorn) {
  engine::MemoryStore store;
  ProfileRun run(store);
  EXPECT_EQ(run.data->GetIdItemHand(), 0);
  EXPECT_EQ(run.data->GetItemHand(), "none.svg");
  EXPECT_EQ(run.data->GetIdItemHand(), -1);
  EXPECT_EQ(run.data->GetItemHand(), "none.svg");
  EXPECT_EQ(run.data->GetItemLeg(), "none.svg");
  EXPECT_EQ(store.GetInt("Item_Leg"), -1);

  run.data->SetHead(1);
  run.data->SetHand(1);
  run.data->SetItemHand(2);
  EXPECT_EQ(run.data->GetHead(), "head1.svg");
  EXPECT_EQ(run.data->GetHand(), "hand1.svg");
  EXPECT_EQ(run.data->GetItemHand(), "band.svg");
}

TEST(ProfileDataTest, CoinsAddAndSpendAndSurviveARestart) {
  const auto dir = std::filesystem::temp_directory_path() / ("hoopduel-coins-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    auto store = engine::SqliteStore::Open(dir / "profile.db");
    ProfileRun run(*store);
    run.data->AddCoin(100);
    run.data->SpendCoin(250);
    EXPECT_EQ(run.data->GetCoin(), 850);
  }
  {
    auto store = engine::SqliteStore::Open(dir / "profile.db");
    ProfileRun run(*store);
    EXPECT_EQ(run.data->GetCoin(), 850);  // not reset to the first-run 1000
    engine::log::Capture log;
    run.data->SpendCoin(900);
    EXPECT_EQ(run.data->GetCoin(), 0);  // the shop checks first; a balance never goes below nothing
    EXPECT_TRUE(log.Contains("outside 0 to"));
  }
  std::filesystem::remove_all(dir);
}

// A balance that is no whole number of coins in range is kept aside under its own key, where no payment
// overwrites it, and the balance starts again from the first-run one; nothing else is touched.
TEST(ProfileDataTest, ABalanceThatIsNoWholeNumberInRangeIsKeptAsideNotReadAsNothing) {
  const struct {
    const char* what;
    std::function<void(engine::KeyValueStore&)> store;
  } cases[] = {
      {"text", [](engine::KeyValueStore& s) { s.SetString("Key_Coins", "lots"); }},
      {"a fraction", [](engine::KeyValueStore& s) { s.SetFloat("Key_Coins", 2600.5f); }},
      {"below nothing", [](engine::KeyValueStore& s) { s.SetInt("Key_Coins", -40); }},
      {"above the most", [](engine::KeyValueStore& s) { s.SetInt("Key_Coins", ProfileData::kMaxCoins + 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::MemoryStore store;
    c.store(store);
    const engine::KeyValueStore::Entries before = store.ReadAllEntries();
    store.SetInt("Head", 1);
    engine::log::Capture log;
    ProfileRun run(store);
    EXPECT_EQ(run.data->GetCoin(), ProfileData::kFirstCoins);
    EXPECT_TRUE(log.Contains("\"Key_Coins\"") && log.Contains("\"Key_Coins.unread-1\""));
    run.data->AddCoin(50);
    EXPECT_EQ(store.ReadAllEntries().at("Key_Coins.unread-1"), before.at("Key_Coins"));
    EXPECT_EQ(run.data->GetIdHead(), 1);
  }
}

// Payments that would pass the most a balance holds stop there, with a warning; nothing wraps round.
TEST(ProfileDataTest, CoinsStopAtTheMostABalanceHolds) {
  engine::MemoryStore store;
  store.SetInt("Key_Coins", ProfileData::kMaxCoins - 10);
  ProfileRun run(store);
  engine::log::Capture log;
  run.data->AddCoin(1000);
  EXPECT_EQ(run.data->GetCoin(), ProfileData::kMaxCoins);
  run.data->AddCoin(2147483647);
  EXPECT_EQ(run.data->GetCoin(), ProfileData::kMaxCoins);
  EXPECT_TRUE(log.Contains("outside 0 to"));
  run.data->SpendCoin(ProfileData::kMaxCoins);
  EXPECT_EQ(run.data->GetCoin(), 0);
}

// A stored piece the catalogue does not have (an old profile, a hand-edited file) is worn as the key's default
// both in the player's own preview and in the match, with one warning naming the key; the stored value stays.
TEST(ProfileDataTest, AnEquippedIdOutsideTheCatalogueIsWornAsTheDefaultEverywhere) {
  struct Case {
    const char* key;
    int stored;
    int expectedId;
    CharacterDresser::Look look;  // as dressed for the match, every other piece at its first-run value
  };
  const Case cases[] = {
      {"Head", 7, 0, {0, 0, -1, 0, -1}},       {"Head", -3, 0, {0, 0, -1, 0, -1}},
      {"Hand", 4, 0, {0, 0, -1, 0, -1}},       {"Leg", 99, 0, {0, 0, -1, 0, -1}},
      {"Item_Hand", 12, -1, {0, 0, -1, 0, -1}}, {"Item_Leg", -2, -1, {0, 0, -1, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    engine::MemoryStore store;
    for (const char* key : {"Hand", "Leg"}) store.SetInt(key, 0);
    for (const char* key : {"Item_Hand", "Item_Leg"}) store.SetInt(key, -1);
    store.SetInt("Key_Coins", 420);
    store.SetInt(c.key, c.stored);
    engine::log::Capture log;
    ProfileRun run(store);
    const std::string key = c.key;
    const std::map<std::string, std::pair<int (ProfileData::*)() const, std::string>> expected = {
        {"Head", {&ProfileData::GetIdHead, "head0.svg"}},
        {"Hand", {&ProfileData::GetIdHand, "hand0.svg"}},
        {"Leg", {&ProfileData::GetIdLeg, "leg0.svg"}},
        {"Item_Hand", {&ProfileData::GetIdItemHand, "none.svg"}},
        {"Item_Leg", {&ProfileData::GetIdItemLeg, "none.svg"}},
    };
    EXPECT_EQ((run.data->*expected.at(key).first)(), c.expectedId);
    const std::map<std::string, std::string> preview = {{"Head", run.data->GetHead()},
                                                        {"Hand", run.data->GetHand()},
                                                        {"Leg", run.data->GetLeg()},
                                                        {"Item_Hand", run.data->GetItemHand()},
                                                        {"Item_Leg", run.data->GetItemLeg()}};
    EXPECT_EQ(preview.at(key), expected.at(key).second);
    run.data->ApplySkin();
    ASSERT_EQ(run.worn.size(), 1u);
    EXPECT_EQ(run.worn[0].look, c.look);

    const auto warnings = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
      return line.find('"' + key + '"') != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(store.GetInt(c.key), c.stored);  // kept for a catalogue that has it again
    EXPECT_EQ(run.data->GetCoin(), 420);
  }
}

TEST(ProfileDataTest, DressingTwiceInAFramePutsThePlayerOnFirstThenTheCpuOnce) {
  engine::MemoryStore store;
  ProfileRun run(store);
  run.data->OpponentLook = {1, 0, -1, 0, 1};
  run.data->SetHand(1);
  run.data->SetItemHand(2);
  run.data->SetLeg(0);
  run.data->SetItemLeg(-1);
  run.data->ApplyPlayer();
  run.data->ApplyPlayer();
  run.Frame();
  run.Frame();
  ASSERT_EQ(run.worn.size(), 2u);
  EXPECT_EQ(run.worn[0].who, "dress");
  EXPECT_EQ(run.worn[0].look, (CharacterDresser::Look{0, 1, 2, 0, -1}));
  EXPECT_EQ(run.worn[1].who, "dress_cpu");
  EXPECT_EQ(run.worn[1].look, (CharacterDresser::Look{1, 0, -1, 0, 1}));
  EXPECT_FALSE(run.data->dressPending);
}

TEST(ProfileDataTest, AFullPieceClearsItsItemEvenWhenOneIsStored) {
  engine::MemoryStore store;
  ProfileRun run(store);
  run.data->SetHand(3);      // the full glove
  run.data->SetItemHand(2);  // a band still stored from before
  run.data->SetLeg(2);       // the full boot
  run.data->SetItemLeg(1);
  run.data->ApplySkin();
  ASSERT_EQ(run.worn.size(), 1u);
  EXPECT_EQ(run.worn[0].look, (CharacterDresser::Look{0, 3, -1, 2, -1}));
}

}  // namespace
}  // namespace hoopduel
