// The tournament played through the real scene: the stored bracket of a new tournament, the CPU levels and the
// opponents' looks round by round, the coin flips of the other pairs, the lines that replay after a restart,
// the final's prize, and damaged records.
#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "progression/profile_data.hpp"
#include "progression/tournament_controller.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel::testing {
namespace {

using Look = BracketPlace::Look;
using nlohmann::json;

class TournamentTest : public GameFixture {
 protected:
  TournamentController& Tour() { return Controller<TournamentController>(); }
  const Look& Opponent() const { return Controller<ProfileData>().OpponentLook; }
  BracketPlace& Place(const char* key) {
    BracketPlace* place = Tour().GetPlace(key);
    if (!place) throw std::logic_error(std::string("no place ") + key);
    return *place;
  }
  json Stored(std::string_view key) const { return json::parse(store.GetString(key)); }
  Look StoredLook(std::size_t k) const { return Stored("Key_Skins")["SKins"][k]["skin"].get<Look>(); }
  // Head, hand and leg: the versus screen drops an item that a full piece leaves no room for, nothing else.
  static std::array<int, 3> Worn(const Look& l) { return {l[0], l[1], l[3]}; }
  json LastEvent(const char* kind) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if ((*it)["event"] == kind) return *it;
    return {};
  }
  int LastLevel() const { return LastEvent("select_ai").value("index", -1); }
  void OpenBracket() {
    ReachHome();
    Click("Home/Tournament");
    ASSERT_TRUE(Shown(ScreenId::Tournament));
  }
  // Waits for the lines, presses play, and checks the versus screen came up for a tournament match.
  void PlayNext() {
    // The lines draw while the screen's cover fades.
    ASSERT_TRUE(RunUntil([&] { return !Tour().isTourLoading() && !manager().coverFading; }, 10))
        << "the lines never finished";
    Click("Tourment/Play");
    ASSERT_TRUE(Shown(ScreenId::Vs));
    ASSERT_FALSE(manager().isQuickMatch);
  }
  // Plays the match out with this score, then takes the result screen's way on to the bracket.
  void Finish(int player, int cpu) {
    manager().OpenScreen(ScreenId::Play);
    Seconds(2);  // the versus screen's cover fades and lets taps through again
    EXPECT_EQ(LastEvent("dress_cpu")["look"].get<Look>(), Opponent()) << "the CPU wears its place's look";
    EndMatch(player, cpu);
    Click("ResultWindown/Card/Next");
    ASSERT_TRUE(Shown(ScreenId::Tournament));
  }
  // Each pair of the first round other than the player's has exactly one winner.
  void ExpectOneWinnerOfEachOtherPair() {
    for (auto [a, b] : {std::pair{"V_1_3", "V_1_4"}, {"B_V_1_0", "B_V_1_1"}, {"B_V_1_2", "B_V_1_3"}})
      EXPECT_NE(Place(a).isNext, Place(b).isNext) << a << " / " << b;
  }
};

TEST_F(TournamentTest, ANewTournamentStoresItsBracketInTheKnownLayout) {
  ReachHome();
  EXPECT_EQ(store.GetInt("Key_Tourmnet", -1), 0);
  EXPECT_EQ(Stored("Key_Tourmnet_A"), json::parse(R"({"Matchs":[
      {"Matchs":[{"P1":"V_1","P2":"V_1_0","resultP1":0,"resultP2":0},{"P1":"V_1_3","P2":"V_1_4","resultP1":0,"resultP2":0}]},
      {"Matchs":[{"P1":"V_2_1","P2":"V_2_0","resultP1":0,"resultP2":0}]}]})"));
  EXPECT_EQ(Stored("Key_Tourmnet_B"), json::parse(R"({"Matchs":[
      {"Matchs":[{"P1":"B_V_1_0","P2":"B_V_1_1","resultP1":0,"resultP2":0},{"P1":"B_V_1_2","P2":"B_V_1_3","resultP1":0,"resultP2":0}]},
      {"Matchs":[{"P1":"B_V_2_0","P2":"B_V_2_1","resultP1":0,"resultP2":0}]}]})"));
  ASSERT_EQ(Stored("Key_Skins")["SKins"].size(), 8u);
  for (std::size_t k = 0; k < 8; ++k)
    EXPECT_EQ(Place(TournamentController::kFirstRound[k].data()).Skin, StoredLook(k)) << k;
}

// A whole tournament as a player meets it: every round's levels, opponents' looks and the prize.
TEST_F(TournamentTest, ThreeWonRoundsClimbTheLevelsPayTheFinalAndStartANewBracket) {
  OpenBracket();
  const json looksBefore = Stored("Key_Skins");
  PlayNext();
  EXPECT_GE(LastLevel(), 0);
  EXPECT_LE(LastLevel(), 4);
  EXPECT_EQ(Worn(Opponent()), Worn(Place("V_1_0").Skin));
  EXPECT_EQ(Screen<VsScreen>().TextHeader->text, "TOURNAMENT");

  Finish(5, 2);
  EXPECT_TRUE(Place("V_1").isNext);
  EXPECT_FALSE(Place("V_1_0").isNext);
  ExpectOneWinnerOfEachOtherPair();
  EXPECT_EQ(Tour().Pairings.size(), 2u);
  const json a = Stored("Key_Tourmnet_A");
  EXPECT_EQ(a["Matchs"][0]["Matchs"][0]["resultP1"], 1);
  EXPECT_EQ(a["Matchs"][1]["Matchs"][0]["P1"], "V_2_0");  // later saves list the player's place first

  // The second-round rival wears the look of whichever of its pair won, once its line has brought it there.
  const Look rival = Place("V_1_3").isNext ? StoredLook(2) : StoredLook(3);
  ASSERT_TRUE(Tour().isTourLoading());
  const int picks = CountEvents("select_ai");
  Tour().Play();
  EXPECT_TRUE(Shown(ScreenId::Tournament)) << "play started a match while a line was still being drawn";
  EXPECT_EQ(CountEvents("select_ai"), picks);
  EXPECT_EQ(LastEvent("status")["text"], "MATCH IS LOADING PLEASE WAIT...");
  PlayNext();
  EXPECT_TRUE(std::set<int>({5, 6, 7}).count(LastLevel())) << LastLevel();
  EXPECT_EQ(Worn(Opponent()), Worn(rival));

  Finish(4, 1);
  EXPECT_TRUE(Tour().isFinalMatchTour());
  EXPECT_TRUE(Tour().Prize->ActiveSelf());
  PlayNext();
  EXPECT_EQ(LastLevel(), 8);
  const Look finalist = Place("B_V_2_0").isNext ? Place("B_V_2_0").Skin : Place("B_V_2_1").Skin;
  EXPECT_EQ(Worn(Opponent()), Worn(finalist));
  EXPECT_EQ(Screen<VsScreen>().TextHeader->text, "TOURNAMENT FINAL");

  const int coins = Controller<ProfileData>().GetCoin();
  manager().OpenScreen(ScreenId::Play);
  EndMatch(3, 2);
  EXPECT_EQ(Controller<ProfileData>().GetCoin(), coins + 500);
  EXPECT_TRUE(Shown(ScreenId::TournamentWin));
  EXPECT_NE(Stored("Key_Skins"), looksBefore);
  EXPECT_EQ(Tour().Pairings.size(), 4u);
  for (const BracketPlace* place : Tour().Places) EXPECT_FALSE(place->isNext) << place->PlaceKey;
}

TEST_F(TournamentTest, ALostMatchStartsANewBracket) {
  OpenBracket();
  PlayNext();
  const json looksBefore = Stored("Key_Skins");
  Finish(1, 4);
  EXPECT_NE(Stored("Key_Skins"), looksBefore);
  EXPECT_EQ(Tour().Pairings.size(), 4u);
  EXPECT_FALSE(Place("V_1").isNext);
}

TEST_F(TournamentTest, ARestartMidTournamentRestoresTheRoundAndReplaysTheLines) {
  OpenBracket();
  PlayNext();
  Finish(5, 0);
  std::map<std::string, bool> advanced;
  for (const BracketPlace* place : Tour().Places) advanced[place->PlaceKey] = place->isNext;

  Restart();
  ReachHome();
  EXPECT_EQ(Tour().Pairings.size(), 2u);
  EXPECT_EQ(Tour().PlayerPlace, "V_2_0");
  for (const BracketPlace* place : Tour().Places)
    EXPECT_EQ(place->isNext, advanced[place->PlaceKey]) << place->PlaceKey;
  EXPECT_EQ(Place("V_1").ProgressLine.front()->fillAmount, 0) << "lines are drawn on the bracket, not before";

  Click("Home/Tournament");
  ASSERT_TRUE(RunUntil([&] { return !Tour().isTourLoading(); }, 10));
  for (engine::Image* segment : Place("V_1").ProgressLine) EXPECT_EQ(segment->fillAmount, 1);
  EXPECT_TRUE(Place("V_2_0").CharacterStand->ActiveSelf());
  EXPECT_EQ(Place("V_2_1").Skin, Place("V_1_3").isNext ? StoredLook(2) : StoredLook(3));
  EXPECT_EQ(Place("B_V_2_0").Skin, Place("B_V_1_0").isNext ? StoredLook(4) : StoredLook(5));
  EXPECT_FALSE(Place("V_3").CharacterStand->ActiveSelf());
}

TEST_F(TournamentTest, ADamagedRecordStartsAfreshWithOneWarningAndLeavesTheRestAlone) {
  struct Case {
    const char* key;
    const char* stored;
  };
  const Case cases[] = {
      {"Key_Skins", "{not json"},
      {"Key_Skins", R"({"SKins":[{"skin":[999,0,-1,0,-1}]})"},
      {"Key_Tourmnet_A", R"({"Matchs":[]})"},
      {"Key_Tourmnet_B", R"({"Matchs":[{"Matchs":[{"P1":"nobody","P2":"B_V_1_1","resultP1":1,"resultP2":0}]}]})"},
  };
  ReachHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    Controller<ProfileData>().SaveCoin(1234);
    const std::string other = std::string(c.key) == "Key_Skins" ? "Key_Tourmnet_A" : "Key_Skins";
    const std::string kept = store.GetString(other);
    store.SetString(c.key, c.stored);
    engine::log::Capture log;
    Restart();
    ReachHome();
    const auto warnings = std::count_if(log.Lines().begin(), log.Lines().end(),
                                        [&](const std::string& l) { return l.find(c.key) != std::string::npos; });
    EXPECT_EQ(warnings, 1);
    EXPECT_NO_THROW(Stored(c.key));
    EXPECT_NE(store.GetString(c.key), c.stored);
    EXPECT_EQ(store.GetString(other), kept);
    EXPECT_EQ(Controller<ProfileData>().GetCoin(), 1234);
    EXPECT_EQ(Tour().Pairings.size(), 4u);
  }
}

TEST_F(TournamentTest, TheWipeKeyEmptiesTheProfileOnlyWithDevelopmentKeys) {
  ReachHome();
  Press(engine::KeyCode::C);
  EXPECT_TRUE(store.HasKey("Key_Tourmnet"));
  host->input().SetDevShortcuts(true);
  Press(engine::KeyCode::C);
  EXPECT_FALSE(store.HasKey("Key_Tourmnet"));
  EXPECT_FALSE(store.HasKey("Key_Coins"));
}

}  // namespace
}  // namespace hoopduel::testing
