// Every stored record writes its members in declaration order under their exact names, reads back the same,
// and a damaged record falls back to the owner's default with a warning.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/store/key_value_store.hpp"
#include "progression/item_catalogue.hpp"
#include "progression/stored_records.hpp"
#include "progression/stored_value.hpp"

namespace hoopduel {
namespace {

// Compares texts rather than records, so a record type needs no equality of its own. A member lost
// or changed in reading shows up when the copy is written again and its text differs.
template <class RecordT>
void ExpectRoundTrip(const RecordT& record, const char* text) {
  SCOPED_TRACE(text);
  EXPECT_EQ(engine::json::Write(record), text);
  const auto back = engine::json::Read<RecordT>(text);
  // ASSERT leaves this helper only: an unreadable text is never dereferenced below, and the
  // calling test still goes on to its next record.
  ASSERT_TRUE(back);
  EXPECT_EQ(engine::json::Write(*back), text);
}

TEST(StoredRecordsTest, EachRecordWritesItsMembersInOrderAndReadsBack) {
  // The two entries hold opposite flags, so isBuy, isUse and isFree are each written and read back
  // both as true and as false.
  ExpectRoundTrip(ListItemSave{{{0, false, true, true}, {4, true, false, false}}},
                  R"({"ListItems":[{"id":0,"isBuy":false,"isUse":true,"isFree":true},)"
                  R"({"id":4,"isBuy":true,"isUse":false,"isFree":false}]})");
  ExpectRoundTrip(Skins{{{{3, 1, -1, 2, 4}}}}, R"({"SKins":[{"skin":[3,1,-1,2,4]}]})");
  ExpectRoundTrip(BracketSide{{{{{"V_1", "V_2", 1, 0}}}}},
                  R"({"Matchs":[{"Matchs":[{"P1":"V_1","P2":"V_2","resultP1":1,"resultP2":0}]}]})");
  ExpectRoundTrip(MissionSaveList{{{9, 2, 5, {1, 3}}}},
                  R"({"List":[{"idMisson":9,"CurrMisson":2,"ProcessCurr":5,"LoopCurr":[1,3]}]})");
  ExpectRoundTrip(ShownMissionIds{{0, 1, 2, 3, 9}}, R"({"IdMission":[0,1,2,3,9]})");
  // Enum members are stored as numbers: Shop_Head is written as 2, and so is FullItem below.
  // Renumbering either enum would change what already stored records mean.
  ExpectRoundTrip(SkinSave{ShopTab::Shop_Head, 7}, R"({"typeSkin":2,"rSkin":7})");
  ExpectRoundTrip(DailyRewardDate{25, 12, 2026}, R"({"day":25,"Month":12,"Years":2026})");
  ExpectRoundTrip(ItemInfo{ItemKind::FullItem, 3, "glove.svg", 900},
                  R"({"type":2,"id":3,"Img":"glove.svg","cost":900})");
}

TEST(StoredRecordsTest, ADamagedRecordReadsAsTheDefaultAndLogsItsKey) {
  engine::MemoryStore store;
  // Valid JSON, but day is text where the record holds a number, so it is the member's type that
  // fails and not the syntax. The text has no Years either, so the 3 read below comes from the
  // default passed in.
  store.SetString("Key_reward_Day", R"({"day":"soon"})");
  // Here the stored value is of the wrong kind altogether, an integer where a record's text
  // belongs. With no default passed, the read gives an empty list.
  store.SetInt("Key_Mission", 4);
  engine::log::Capture log;
  EXPECT_EQ(ReadStoredRecord(store, "Key_reward_Day", DailyRewardDate{1, 2, 3}).Years, 3);
  EXPECT_TRUE(log.Contains("Key_reward_Day"));
  EXPECT_TRUE(ReadStoredRecord<MissionSaveList>(store, "Key_Mission").List.empty());
  EXPECT_TRUE(log.Contains("Key_Mission"));
  EXPECT_EQ(store.GetInt("Key_Mission"), 4);  // the damaged value stays for a look

  WriteStoredRecord(store, "Key_reward_Day", DailyRewardDate{9, 9, 2027});
  EXPECT_EQ(ReadStoredRecord<DailyRewardDate>(store, "Key_reward_Day").day, 9);
}

TEST(DataGameTest, AnEntryWhoseIdIsNotItsPositionIsNamed) {
  ItemCatalogue data;
  data.Heads.Heads = {{ItemKind::Default, 0, "a.svg", 0}};
  data.Hands.Heads = {{ItemKind::Default, 0, "b.svg", 0}, {ItemKind::Item, 1, "c.svg", 0}};
  // Leg is still empty at this point, which counts as no mismatch; Heads holds id 0 and Hands
  // holds ids 0 and 1, each at its own position.
  EXPECT_FALSE(data.FindIdMismatch());
  data.Leg.Heads = {{ItemKind::Default, 0, "d.svg", 0}, {ItemKind::Default, 2, "e.svg", 0}};
  EXPECT_EQ(data.FindIdMismatch().value_or(""), "Leg[1] has id 2: an item's id must be its position");
}

}  // namespace
}  // namespace hoopduel
