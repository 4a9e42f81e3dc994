// The shop and the tournament driven by input scripts through the program itself, with a real profile on disk:
// a piece bought by tapping is still owned in the next run, and the bracket's play button starts a first-round
// match against one of the five weakest CPU levels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/options.hpp"
#include "engine/store/sqlite_store.hpp"

namespace hoopduel::app {
namespace {
namespace fs = std::filesystem;

class ShopTournamentScriptTest : public ::testing::Test {
 protected:
  fs::path folder = fs::temp_directory_path() / ("hoopduel_script_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the script headless on the test's profile; returns the traced events.
  std::vector<nlohmann::json> Play(const std::string& script, int frames) {
    std::ofstream(folder / "input.txt") << script;
    const std::string input = (folder / "input.txt").string(), trace = (folder / "trace.jsonl").string(),
                      profile = (folder / "profile").string(), count = std::to_string(frames);
    const char* argv[] = {"hoopduel", "--headless", "--config", HOOPDUEL_ASSET_DIR, "--frames", count.c_str(),
                          "--profile", profile.c_str(), "--input", input.c_str(), "--trace", trace.c_str()};
    auto parsed = ParseCommandLine(static_cast<int>(std::size(argv)), argv);
    EXPECT_TRUE(parsed.options);
    if (!parsed.options) return {};
    EXPECT_EQ(Application(std::move(*parsed.options)).Run(), 0);
    std::vector<nlohmann::json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (auto j = nlohmann::json::parse(line); j.contains("event")) events.push_back(j);
    return events;
  }
  // Reads or changes the profile between runs.
  template <class Work>
  auto Stored(Work work) {
    auto store = engine::SqliteStore::Open(folder / "profile" / "profile.db");
    if (!store) throw std::runtime_error("profile not opened");
    return work(*store);
  }
  static std::vector<nlohmann::json> Of(const std::vector<nlohmann::json>& events, const char* kind) {
    std::vector<nlohmann::json> found;
    for (const auto& e : events)
      if (e["event"] == kind) found.push_back(e);
    return found;
  }
};

TEST_F(ShopTournamentScriptTest, APieceBoughtByTappingIsOwnedInTheNextRun) {
  const std::string buy = "60 click Home/Shop\n90 click Shop/ListHead/Content/Item_1/Buy\n";
  // The first-run coins do not reach the dearer heads: the tap is refused, and said so.
  auto events = Play(buy, 120);
  EXPECT_TRUE(Of(events, "coins").empty());
  EXPECT_EQ(Of(events, "status").size(), 1u);

  const int price = Stored([](engine::KeyValueStore& s) {
    const int cost = 1100;  // head 1's price in the catalogue
    s.SetInt("Key_Coins", cost);
    s.Save();
    return cost;
  });
  events = Play(buy, 120);
  ASSERT_EQ(Of(events, "coins").size(), 1u);
  EXPECT_EQ(Of(events, "coins")[0]["before"], price);
  EXPECT_EQ(Of(events, "coins")[0]["after"], 0);

  // Next run: head 0 first, then a tap on the bought head equips it again.
  Play("60 click Home/Shop\n90 click Shop/ListHead/Content/Item_0/Body\n120 click Shop/ListHead/Content/Item_1/Body\n",
       150);
  EXPECT_EQ(Stored([](engine::KeyValueStore& s) { return s.GetInt("Head", -1); }), 1);
}

TEST_F(ShopTournamentScriptTest, ATapOnAPieceScrolledOutOfViewScrollsTheListToItFirst) {
  Play("", 2);
  Stored([](engine::KeyValueStore& s) { s.SetInt("Key_Coins", 100000); return 0; });
  const auto events =
      Play("60 click Home/Shop\n90 click Shop/TabHand\n120 click Shop/ListHand/Content/Item_14/Buy\n", 150);
  ASSERT_EQ(Of(events, "coins").size(), 1u) << "the last hand piece was not bought";
  EXPECT_EQ(Of(events, "coins")[0]["before"], 100000);
}

TEST_F(ShopTournamentScriptTest, TheBracketsPlayButtonStartsAFirstRoundMatch) {
  const auto events = Play("60 click Home/Tournament\n200 click Tourment/Play\n", 240);
  const auto picked = Of(events, "select_ai");
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_LE(picked[0]["index"].get<int>(), 4);
  const auto opened = Of(events, "screen_open");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back()["screen"], "Vs");
}

}  // namespace
}  // namespace hoopduel::app
