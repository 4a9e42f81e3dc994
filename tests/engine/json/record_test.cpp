/*
 * Checks that structs which list their fields in JSON_RECORD or JSON_RECORD_NAMED are written as
 * compact JSON and read back. The list serves both directions: Write puts the fields out in its
 * order, and Read looks for the same names. Read gives back an empty result when the text is
 * broken or does not fit the struct, and puts the reason into the string passed to it.
 */
#include <gtest/gtest.h>

#include "engine/json/record.hpp"

namespace engine::json {
namespace {

// The mixed letter case matters, because the members' spelling goes into the JSON as it stands.
struct DateRecord {
  int day = 0;
  int Month = 0;
  int Years = 0;
  JSON_RECORD(day, Month, Years)
};

// Covers the kinds of field together: text, float, bool, a list of numbers, a nested record and a
// list of records.
struct Prize {
  std::string name;
  float chance = 0;
  bool owned = false;
  std::vector<int> ids;
  DateRecord when;
  std::vector<DateRecord> history;
  JSON_RECORD(name, chance, owned, ids, when, history)
};

TEST(RecordTest, WritesMembersInDeclarationOrderUnderTheirNames) {
  EXPECT_EQ(Write(DateRecord{17, 12, 2026}), R"({"day":17,"Month":12,"Years":2026})");
}

// Stored names that differ from the members' are written and read under the stored names.
struct RenamedRecord {
  int missionId = 0;
  std::vector<int> looks;
  // Arguments alternate between stored name and member. The stored spelling is part of the data
  // format, so correcting it would stop existing text from being read.
  JSON_RECORD_NAMED("idMisson", missionId, "SKins", looks)
};

TEST(RecordTest, NamedFieldsKeepTheirStoredNames) {
  const std::string text = Write(RenamedRecord{4, {1, -1}});
  EXPECT_EQ(text, R"({"idMisson":4,"SKins":[1,-1]})");
  const auto back = Read<RenamedRecord>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->missionId, 4);
  EXPECT_EQ(back->looks, (std::vector<int>{1, -1}));
}

TEST(RecordTest, NestedRecordsListsAndFloatsRoundTrip) {
  const Prize prize{"Cap", 0.1f, true, {3, -1, 7}, {1, 2, 2027}, {{5, 6, 2025}}};
  const std::string text = Write(prize);
  // The float is written in the short form that reads back to the same float; widened to double
  // first, 0.1f would come out as 0.10000000149011612.
  EXPECT_EQ(text,
            R"({"name":"Cap","chance":0.1,"owned":true,"ids":[3,-1,7],"when":{"day":1,"Month":2,"Years":2027},)"
            R"("history":[{"day":5,"Month":6,"Years":2025}]})");
  const auto back = Read<Prize>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Cap");
  EXPECT_EQ(back->chance, 0.1f);
  EXPECT_EQ(back->ids, (std::vector<int>{3, -1, 7}));
  EXPECT_EQ(back->history.at(0).Years, 2025);
}

TEST(RecordTest, BadTextFailsWithAReasonInsteadOfCrashing) {
  struct Case { const char* text; const char* reason; };
  // Columns count from 1 and point at where reading stopped: the second text has 18 characters, so
  // its missing end is column 19. The number 1e400 is too big even for a double and fails as JSON,
  // while 99999999999 parses and fails only when it has to fit an int.
  for (const Case& c : {Case{"", "not valid JSON (line 1, column 1)"},
                        Case{"{\"day\":1,\"Month\":2", "not valid JSON (line 1, column 19)"},
                        Case{"{\n  \"day\": 1,\n  \"Month\": x\n}", "not valid JSON (line 3, column 12)"},
                        Case{"{\"day\":1e400,\"Month\":2,\"Years\":3}", "not valid JSON (line 1, column 12)"},
                        Case{"{\"day\":1,\"Month\":2}", "missing field 'Years'"},
                        Case{"{\"day\":\"x\",\"Month\":2,\"Years\":3}", "field 'day': expected an integer"},
                        Case{"{\"day\":1.5,\"Month\":2,\"Years\":3}", "field 'day': expected an integer"},
                        Case{"{\"day\":99999999999,\"Month\":2,\"Years\":3}", "field 'day': integer out of range"},
                        Case{"[1,2,3]", "expected an object"},
                        Case{"{\"day\":1,\"Month\":2,\"Years\":3,\"day\":4}", "member 'day' is given twice"}}) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Read<DateRecord>(c.text, &error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST(RecordTest, RunawayTextIsRefusedWithAReason) {
  struct Case { std::string text; const char* reason; };
  // A parser that recurses per level could run out of stack on 100000 brackets, so depth is
  // capped; arrays and objects are tried separately because both nest.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObject = [] {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "{\"a\":";
    return text + "1" + std::string(100000, '}');
  }();
  const Prize sound{"Cap", 0.5f, true, {}, {}, {}};
  std::string huge = Write(sound);
  // 1e308 fits a double but not a float, whose largest value is about 3.4e38, so the text parses
  // and the field refuses it. The rest of the record is sound, which leaves this as the one cause.
  huge.replace(huge.find("0.5"), 3, "1e308");
  for (const Case& c : {Case{deep, "nested deeper than 64 levels"}, Case{deepObject, "nested deeper than 64 levels"},
                        Case{huge, "field 'chance': number out of range"}}) {
    SCOPED_TRACE(c.reason);
    std::string error;
    EXPECT_FALSE(Read<Prize>(c.text, &error));
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace engine::json
