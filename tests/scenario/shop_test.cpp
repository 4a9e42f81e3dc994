// The shop played through the real scene: the first-run records, buying (too few coins, exactly enough, and
// after a restart), owned marks and prices out of reach, trying on without equipping, equipping by kind, damaged records, scrolling and the mark key.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "progression/character_preview.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "progression/profile_data.hpp"
#include "progression/shop_controller.hpp"
#include "shell/coin_burst.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

using nlohmann::json;

class ShopTest : public GameFixture {
 protected:
  ShopController& Shop() { return Controller<ShopController>(); }
  ProfileData& Data() { return Controller<ProfileData>(); }
  // Parses the raw stored text, so a key holding anything but valid JSON throws and fails the
  // test.
  json Stored(std::string_view key) const { return json::parse(store.GetString(key)); }
  void OpenShop() {
    ReachHome();
    Click("Home/Shop");
    ASSERT_TRUE(Shown(ScreenId::Shop));
  }
  // The first button of a tab of this kind still for sale (or owned).
  Item& Find(ShopTab tab, ItemKind kind, bool forSale) {
    // isBuy reads the opposite way to what one may expect: true means the piece is still to be
    // bought, false that it is owned. Id 0 is skipped for hands and legs because it is worn from
    // the start; asking for an owned hand therefore gives one that is not yet equipped. Heads have
    // only one free piece, so there id 0 is allowed.
    for (Item* b : Shop().Buttons(tab))
      if (b->type == kind && b->isBuy == forSale && (tab == ShopTab::Shop_Head || b->idItem > 0)) return *b;
    // A reference cannot be empty, so a missing button ends the test here.
    throw std::logic_error("no such button");
  }
  static bool On(const engine::Component* widget) { return widget->gameObject().ActiveSelf(); }
  // Buys with just enough coins.
  void BuyAtCost(Item& button) {
    // SaveCoin sets the balance rather than adding to it, so the purchase starts from exactly the
    // price whatever was there before.
    Data().SaveCoin(button.cost);
    button.Buy();
  }
};

TEST_F(ShopTest, OwnedPiecesSayOwnedUntilWornAndPricesOutOfReachAreGreyed) {
  OpenShop();
  Click("Shop/TabHand");
  const std::vector<Item*>& hands = Shop().Buttons(ShopTab::Shop_Hand);
  Frames(1);
  EXPECT_FALSE(hands[0]->OwnedMark->ActiveSelf()) << "worn: it says EQUIPPED";
  EXPECT_TRUE(hands[1]->OwnedMark->ActiveSelf()) << "free from the start, not worn";
  EXPECT_FALSE(Find(ShopTab::Shop_Hand, ItemKind::Default, true).OwnedMark->ActiveSelf()) << "for sale";
  Click("Shop/TabHead");
  Item& piece = Find(ShopTab::Shop_Head, ItemKind::Default, true);
  // The two balances sit on either side of the limit: for a price of 100, 99 coins must grey it
  // and 100 must leave it white.
  for (const int coins : {piece.cost - 1, piece.cost}) {
    SCOPED_TRACE(coins);
    Data().SaveCoin(coins);
    Frames(1);
    EXPECT_EQ(piece.TextCost->color == engine::Color::White(), coins >= piece.cost);
  }
}

TEST_F(ShopTest, AFirstRunGivesOneHeadAndThreeHandsAndLegsFreeAndEquipsTheFirstOfEach) {
  ReachHome();
  // The default of -1 tells a marker stored as 0 from one that was not written at all.
  EXPECT_EQ(store.GetInt("First", -1), 0);
  for (auto [tab, key, free] : {std::tuple{ShopTab::Shop_Head, "Key_Shop_Head", 1},
                                {ShopTab::Shop_Hand, "Key_Shop_Hand", 3},
                                {ShopTab::Shop_Leg, "Key_Shop_Leg", 3}}) {
    SCOPED_TRACE(key);
    const json records = Stored(key)["ListItems"];
    ASSERT_EQ(records.size(), Shop().Buttons(tab).size());
    for (std::size_t k = 0; k < records.size(); ++k) {
      // Free pieces come first in each list: with three free, indexes 0 to 2 are owned and index 3
      // is the first for sale.
      const bool isFree = static_cast<int>(k) < free;
      // The whole entry is compared, so an extra or missing field fails as well as a wrong value.
      EXPECT_EQ(records[k], (json{{"id", k}, {"isBuy", !isFree}, {"isUse", false}, {"isFree", isFree}})) << k;
      EXPECT_EQ(Shop().Buttons(tab)[k]->PriceTag->ActiveSelf(), !isFree) << "price tag of " << k;
    }
  }
  // The worn pieces are read from the profile's ids; the shop entries checked above keep isUse
  // false even for the piece that is equipped.
  EXPECT_EQ(Data().GetIdHead(), 0);
  EXPECT_EQ(Data().GetIdHand(), 0);
  EXPECT_EQ(Data().GetIdLeg(), 0);
}

TEST_F(ShopTest, BuyingWithExactlyTheCostLeavesNothingAndThePieceIsStillOwnedAfterARestart) {
  OpenShop();
  Item& head = Find(ShopTab::Shop_Head, ItemKind::Default, true);
  // The id is copied because the button is looked up afresh by it after the restart, where the old
  // reference is no longer used.
  const int id = head.idItem;
  Data().SaveCoin(head.cost);
  head.Buy();
  EXPECT_EQ(Data().GetCoin(), 0);
  EXPECT_EQ(Data().GetIdHead(), id);
  EXPECT_TRUE(On(head.ImgSelect2));
  EXPECT_FALSE(head.PriceTag->ActiveSelf());
  // Entries sit at the index equal to their id, so the id can index the list directly.
  EXPECT_EQ(Stored("Key_Shop_Head")["ListItems"][id]["isBuy"], false);
  ASSERT_NE(head.Celebration, nullptr);
  EXPECT_TRUE(head.Celebration->Playing()) << "coins fly up for a purchase";
  // The coins are made at the first throw, on the burst, and shown while they fly.
  ASSERT_EQ(head.Celebration->coins.size(), 12u);
  for (const engine::RectTransform* coin : head.Celebration->coins) {
    EXPECT_EQ(coin->transform().Parent(), &head.Celebration->transform());
    EXPECT_TRUE(coin->gameObject().ActiveInHierarchy());
  }
  Seconds(1.5f);
  EXPECT_FALSE(head.Celebration->Playing());

  Restart();
  ReachHome();
  Item& again = *Shop().GetHeadById(id);
  EXPECT_FALSE(again.isBuy);
  EXPECT_FALSE(again.PriceTag->ActiveSelf());
  EXPECT_EQ(Data().GetCoin(), 0);
  // The first head is put on before the bought one, so the last tap has a visible change to make.
  Shop().GetHeadById(0)->Click();
  EXPECT_EQ(Data().GetIdHead(), 0);
  again.Click();
  EXPECT_EQ(Data().GetIdHead(), id) << "a bought piece equips with a tap after a restart";
}

TEST_F(ShopTest, TooFewCoinsBuysNothingAndSaysSo) {
  OpenShop();
  for (ShopTab tab : {ShopTab::Shop_Head, ShopTab::Shop_Hand, ShopTab::Shop_Leg}) {
    Item& button = Find(tab, ItemKind::Default, true);
    SCOPED_TRACE(button.idItem);
    // The stored text itself is kept for comparison, so any change a refused purchase made to the
    // record would show.
    const std::string record = store.GetString(ShopController::KeyOf(tab));
    // Events pile up over the three tabs, so each refusal is measured as one more than the count
    // before it.
    const int statuses = CountEvents("status");
    Data().SaveCoin(button.cost - 1);
    button.Buy();
    EXPECT_EQ(Data().GetCoin(), button.cost - 1);
    EXPECT_TRUE(button.isBuy);
    EXPECT_TRUE(button.PriceTag->ActiveSelf());
    EXPECT_EQ(store.GetString(ShopController::KeyOf(tab)), record);
    EXPECT_EQ(CountEvents("status"), statuses + 1);
    EXPECT_FALSE(button.Celebration->Playing());
  }
}

TEST_F(ShopTest, APieceForSaleIsTriedOnButNotEquippedAndLeavingTheShopTakesItOff) {
  OpenShop();
  CharacterPreview& preview = *Shop().TargetGraphic;
  // The name is copied before trying anything on, since the preview changes its sprite in place.
  const std::string worn = preview.HeadSprite;
  Item& head = Find(ShopTab::Shop_Head, ItemKind::Default, true);
  head.Click();
  EXPECT_EQ(preview.HeadSprite, head.Picture);
  EXPECT_TRUE(On(head.ImgSelect));
  // The piece shows on the preview and is framed, yet the profile still names the first head:
  // trying on and equipping are kept apart.
  EXPECT_EQ(Data().GetIdHead(), 0);
  Click("Shop/Back");
  EXPECT_EQ(preview.HeadSprite, worn);
  EXPECT_EQ(Data().GetIdHead(), 0);
}

// A hand item goes over the last plain hand tapped; a full piece takes both; a plain hand keeps the item.
TEST_F(ShopTest, HandPiecesEquipByTheirKind) {
  OpenShop();
  Item& plain = Find(ShopTab::Shop_Hand, ItemKind::Default, false);
  Item& item = Find(ShopTab::Shop_Hand, ItemKind::Item, true);
  Item& full = Find(ShopTab::Shop_Hand, ItemKind::FullItem, true);
  // Tapping an owned plain hand also makes it the hand that a later item is worn over.
  plain.Click();
  EXPECT_EQ(Shop().HandDefault, plain.idItem);
  BuyAtCost(item);
  EXPECT_EQ(Data().GetIdItemHand(), item.idItem);
  // The purchase alone has filled the item slot; the tap then checks that the hand underneath is
  // still the plain one and not replaced by the item.
  item.Click();
  EXPECT_EQ(Data().GetIdHand(), plain.idItem);
  EXPECT_EQ(Data().GetIdItemHand(), item.idItem);

  Shop().GetHandById(0)->Click();
  EXPECT_EQ(Data().GetIdHand(), 0);
  EXPECT_EQ(Data().GetIdItemHand(), item.idItem) << "a plain hand keeps the item";

  BuyAtCost(full);
  full.Click();
  EXPECT_EQ(Data().GetIdHand(), full.idItem);
  // An item id of -1 means that no item is worn.
  EXPECT_EQ(Data().GetIdItemHand(), -1) << "a full piece takes the item's place too";
}

TEST_F(ShopTest, ADamagedRecordIsReplacedByTheFirstRunOneWithOneWarning) {
  // The first text does not parse at all; the second is valid JSON, but its single entry names an
  // id that no button has, so nothing in it can be kept.
  const char* damaged[] = {"{not json", R"({"ListItems":[{"id":999,"isBuy":false,"isUse":true,"isFree":false}]})"};
  ReachHome();
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // The coins and the leg record serve as controls: damage to the hand record must not spill
    // over to either.
    Data().SaveCoin(777);
    const std::string legs = store.GetString("Key_Shop_Leg");
    store.SetString("Key_Shop_Hand", text);
    // The capture has to be in place before the restart, because the warning comes while the
    // stored records are loaded.
    engine::log::Capture log;
    Restart();
    ReachHome();
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) { return l.find("Key_Shop_Hand") != std::string::npos; }),
              1);
    // Index 3 is the first hand that is not free, so finding it for sale shows that the first-run
    // record is back.
    EXPECT_EQ(Stored("Key_Shop_Hand")["ListItems"][3]["isBuy"], true);
    EXPECT_EQ(store.GetString("Key_Shop_Leg"), legs);
    EXPECT_EQ(Data().GetCoin(), 777);
  }
}

// A bought head beside one entry that does not read: the bad entry is the only thing lost, the stored text is
// kept aside under its own key, and the purchase stands.
TEST_F(ShopTest, ABadShopEntryCostsThatEntryAlone) {
  // In order: an unknown id, a fractional id, an id given as text, a missing field, a second entry
  // for id 1, and something that is not an object.
  const char* badEntries[] = {
      R"({"id":999,"isBuy":false,"isUse":false,"isFree":false})", R"({"id":1.5,"isBuy":false,"isUse":false,"isFree":false})",
      R"({"id":"2","isBuy":false,"isUse":false,"isFree":false})", R"({"id":2,"isBuy":false,"isFree":false})",
      R"({"id":1,"isBuy":true,"isUse":false,"isFree":false})",  R"([1,2])",
  };
  ReachHome();
  for (const char* bad : badEntries) {
    SCOPED_TRACE(bad);
    json record = Stored("Key_Shop_Head");
    // Head 1 is marked as bought. The repeated entry for the same id says it is for sale, so the
    // earlier entry has to win for the purchase to stand.
    record["ListItems"][1] = json{{"id", 1}, {"isBuy", false}, {"isUse", true}, {"isFree", false}};
    record["ListItems"].push_back(json::parse(bad));
    const std::string text = record.dump();
    store.SetString("Key_Shop_Head", text);
    engine::log::Capture log;
    Restart();
    ReachHome();
    EXPECT_TRUE(log.Contains("\"Key_Shop_Head.unread-1\""));
    EXPECT_EQ(store.GetString("Key_Shop_Head.unread-1"), text);
    EXPECT_EQ(Stored("Key_Shop_Head")["ListItems"][1]["isBuy"], false);
    EXPECT_FALSE(Shop().Buttons(ShopTab::Shop_Head)[1]->isBuy);
    // One entry per button again: the bad one has been dropped, not stored back.
    EXPECT_EQ(Stored("Key_Shop_Head")["ListItems"].size(), Shop().Buttons(ShopTab::Shop_Head).size());
    // Clearing the kept copy lets the next round expect the same key name.
    store.DeleteKey("Key_Shop_Head.unread-1");
  }
}

TEST_F(ShopTest, AMissingFirstMarkerNeverResetsStoredPurchases) {
  ReachHome();
  json record = Stored("Key_Shop_Leg");
  // Leg 4 is for sale on a first run, so marking it bought makes a reset to the first-run record
  // show up as a difference.
  record["ListItems"][4]["isBuy"] = false;
  store.SetString("Key_Shop_Leg", record.dump());
  store.DeleteKey("First");
  Restart();
  ReachHome();
  EXPECT_EQ(Stored("Key_Shop_Leg"), record);
  EXPECT_EQ(store.GetInt("First", -1), 0);
}

TEST_F(ShopTest, TheListsScrollByWheelAndByDrag) {
  OpenShop();
  // The scroll view sits on the parent of the object that holds the head buttons.
  engine::ScrollView& list =
      *Shop().HeadButtonParent->gameObject().transform().Parent()->gameObject().GetComponent<engine::ScrollView>();
  const engine::Vector2 over{880, 450};
  const float top = list.ContentPosition().y;
  // The event is filled by position, so the pad fields carry placeholders to reach the last one,
  // the wheel amount.
  host->input().Inject({engine::InputEvent::Type::PointerWheel, engine::KeyCode::None, over, engine::PadButton::None,
                        engine::PadAxis::LeftX, -2});
  Frames(1);
  const float wheeled = list.ContentPosition().y;
  EXPECT_LT(wheeled, top) << "turning the wheel towards the user shows later rows";
  using Type = engine::InputEvent::Type;
  host->input().Inject({Type::PointerDown, engine::KeyCode::None, over});
  // A frame runs between press, move and release so that the list meets them as separate steps of
  // a drag.
  Frames(1);
  // Canvas y grows downwards, so adding 80 moves the pointer down the screen.
  host->input().Inject({Type::PointerMove, engine::KeyCode::None, over + engine::Vector2{0, 80}});
  Frames(1);
  host->input().Inject({Type::PointerUp, engine::KeyCode::None, over + engine::Vector2{0, 80}});
  Frames(1);
  EXPECT_GT(list.ContentPosition().y, wheeled) << "dragging down goes back up the list";
}

TEST_F(ShopTest, TheMarkKeyFramesEveryButtonOnlyWithDevelopmentKeys) {
  OpenShop();
  const auto framed = [&] {
    return std::count_if(Shop().Item_Heads.begin(), Shop().Item_Heads.end(), [](Item* b) { return On(b->ImgSelect); });
  };
  // The starting count is recorded instead of assumed to be zero, so the first press is judged
  // only by whether it changes anything.
  const auto before = framed();
  Press(engine::KeyCode::X);
  EXPECT_EQ(framed(), before);
  host->input().SetDevShortcuts(true);
  Press(engine::KeyCode::X);
  EXPECT_EQ(framed(), static_cast<long>(Shop().Item_Heads.size()));
}

}  // namespace
}  // namespace hoopduel::testing
