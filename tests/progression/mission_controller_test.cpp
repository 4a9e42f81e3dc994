// Missions: the five rows on show, counting only what is shown, reaching a target, plain and doubled claims
// that pay, count the claims mission and rotate the rows, the home button's dot while a claim waits, stage order,
// restarts and damaged records.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/ads/scripted_advertising.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui_factory.hpp"
#include "progression/profile_data.hpp"
#include "progression/mission_controller.hpp"
#include "shell/waiting_badge.hpp"

namespace hoopduel {
namespace {

// Ten rows: mission k needs k + 1 events in its first stage and pays 100 × (k + 1) coins; later stages pay more.
struct MissionRun {
  engine::Scene scene;
  engine::Engine engine{scene};
  engine::ScriptedAdvertising ads;
  MissionController* missions = nullptr;
  ProfileData* data = nullptr;

  explicit MissionRun(engine::KeyValueStore& store, std::vector<int> loops = {1, 1, 1}) {
    // The services are registered before the components that use them are added.
    scene.SetService<engine::KeyValueStore>(&store);
    scene.SetService<engine::Advertising>(&ads);
    // Videos count as watched to the end at once, unless a test asks to finish them by hand.
    ads.AnswerAtOnce(true);
    engine::Scene::Batch batch(scene);
    data = &scene.CreateObject("CtrlDataGame").AddComponent<ProfileData>();
    missions = &scene.CreateObject("MissonCtrl").AddComponent<MissionController>();
    engine::GameObject& canvas = engine::ui::CreateCanvas(scene, "Canvas").gameObject();
    for (int k = 0; k < 10; ++k) {
      engine::GameObject& object = engine::ui::CreateObject(canvas, "Mission" + std::to_string(k), {});
      auto& row = object.AddComponent<MissionRow>();
      row.id = k;
      row.Title = "Do it X times";
      // Each pair is the pay and the number of events: mission 1 asks for 2, 4 and then 6 events
      // and pays 200, 1000 and 2000.
      row.reward = {{100 * (k + 1), k + 1}, {1000, 2 * (k + 1)}, {2000, 3 * (k + 1)}};
      row.StageUses = loops;
      row.progressText = &engine::ui::CreateText(object, "Count", {}, "", 20);
      row.text_Mission = &engine::ui::CreateText(object, "Title", {}, "", 20);
      row.ClaimButton = &engine::ui::CreateButton(object, "Claim", {}, {});
      row.VideoClaimButton = &engine::ui::CreateButton(object, "ClaimX2", {}, {});
      // Rows are added in id order, which Row relies on when it uses the id as an index.
      missions->ListItemMission.push_back(&row);
    }
  }
  // Members are destroyed in reverse order, so ads and engine would go before the scene. Clearing
  // the scene here removes its components while both still exist.
  ~MissionRun() { scene.Clear(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  MissionRow& Row(int id) { return *missions->ListItemMission[static_cast<std::size_t>(id)]; }
  std::vector<int> Shown() const { return missions->GetShownMissions(); }
  void Report(int id, int times) {
    for (int i = 0; i < times; ++i) missions->UpdateMission(id);
  }
  bool Claimable(int id) { return Row(id).ClaimButton->gameObject().ActiveSelf(); }
};

class MissionTest : public ::testing::Test {
 protected:
  engine::MemoryStore store;
  // Declared after the store, so the run that refers to it is destroyed first.
  std::unique_ptr<MissionRun> run = std::make_unique<MissionRun>(store);
  void SetUp() override { run->Frames(1); }
  void Restart() {
    // The old run has to go before the new one is built. A plain assignment would build the new
    // run first, and two runs would share the store for a moment.
    run.reset();
    run = std::make_unique<MissionRun>(store);
    run->Frames(1);
  }
};

// All ten missions have a saved record from the start, though five are on show. The X in the title
// is replaced by the stage's target, 2 for mission 1.
TEST_F(MissionTest, AFirstRunShowsZeroOneTwoThreeAndNineAllAtTheStartOfTheirFirstStage) {
  EXPECT_EQ(run->Shown(), (std::vector<int>{0, 1, 2, 3, 9}));
  for (int id = 0; id < 10; ++id) {
    const bool shown = id <= 3 || id == 9;
    EXPECT_EQ(run->Row(id).gameObject().ActiveSelf(), shown) << id;
    EXPECT_EQ(run->Row(id).Curr, 0);
    EXPECT_EQ(run->Row(id).ProcessCurr, 0);
  }
  EXPECT_EQ(run->missions->GetMissionSaves().size(), 10u);
  EXPECT_EQ(run->Row(1).progressText->text, "0/2");
  EXPECT_EQ(run->Row(1).text_Mission->text, "Do it 2 times");
}

TEST_F(MissionTest, AnEventForAMissionNotOnShowNeverCounts) {
  run->Report(5, 3);
  EXPECT_EQ(run->Row(5).ProcessCurr, 0);
  // The rows on show are a saved list; ReflectMission is what brings the rows in line with it.
  run->missions->SaveShownMissions({0, 1, 2, 5, 9});
  run->missions->ReflectMission();
  EXPECT_EQ(run->Row(5).ProcessCurr, 0) << "events from before it came on show were kept";
  EXPECT_EQ(run->Row(5).progressText->text, "0/6") << "a row coming on show shows its stage";
  run->Report(5, 1);
  EXPECT_EQ(run->Row(5).ProcessCurr, 1);
}

TEST_F(MissionTest, ReachingTheTargetFillsTheBarShowsBothClaimsAndCountsNoFurther) {
  // Five events against a target of 2: the count stops at 2 and the rest are dropped.
  run->Report(1, 5);
  EXPECT_EQ(run->Row(1).ProcessCurr, 2);
  EXPECT_EQ(run->Row(1).progressText->text, "2/2");
  // 70 frames are about 1.17 s, enough for the bar to fill and the buttons to appear.
  run->Frames(70);  // a full bar takes a second
  EXPECT_TRUE(run->Claimable(1));
  EXPECT_TRUE(run->Row(1).VideoClaimButton->gameObject().ActiveSelf());
  EXPECT_FALSE(run->Claimable(0));
  run->missions->Sort();
  EXPECT_EQ(run->missions->ScreenOrder.front(), &run->Row(1)) << "claimable rows come first";
  EXPECT_EQ(run->missions->ScreenOrder[1], &run->Row(0)) << "the others keep id order";
}

// Mission 2 needs 3 events and pays 300. The claim itself is an event for mission 9. The stage
// drawn next is 0 again, because the stage a fresh row starts on is not counted as given.
TEST_F(MissionTest, ClaimingPaysCountsTheClaimsMissionAndReplacesTheRowByOneNotOnShow) {
  run->Report(2, 3);
  const int coins = run->data->GetCoin();
  run->Row(2).Claim();
  EXPECT_EQ(run->data->GetCoin() - coins, 300);
  EXPECT_EQ(run->Row(9).ProcessCurr, 1);
  EXPECT_EQ(run->Row(2).ProcessCurr, 0);
  EXPECT_EQ(run->Row(2).Curr, 0) << "stage 0 may be given once more";
  const std::vector<int> shown = run->Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 2), 0);
  // The newcomer is put at the end of the list. It can only be 4 to 8, as the others were on show
  // already or have just been claimed.
  const int added = shown.back();
  EXPECT_TRUE(added >= 4 && added <= 8) << added;
  EXPECT_FALSE(run->Row(2).gameObject().ActiveSelf());
  EXPECT_TRUE(run->Row(added).gameObject().ActiveSelf());
}

TEST_F(MissionTest, TheHomeButtonsDotShowsWhileAClaimWaits) {
  EXPECT_FALSE(MissionBadge::ClaimWaiting(run->scene));
  // No frame runs before the check, so the dot follows the count and does not wait for the bar to
  // fill.
  run->Report(1, 2);
  EXPECT_TRUE(MissionBadge::ClaimWaiting(run->scene));
  run->Row(1).Claim();
  EXPECT_FALSE(MissionBadge::ClaimWaiting(run->scene));
  run->Report(5, 6);
  EXPECT_FALSE(MissionBadge::ClaimWaiting(run->scene)) << "a mission not on show waits for nothing";
}

// Mission 9 is exempt from both effects of a claim: it is not replaced, and its own claim does not
// count, or its new count would start at 1.
TEST_F(MissionTest, ClaimingTheClaimsMissionKeepsItOnShowAndCountsNothingExtra) {
  run->Report(9, 10);
  const int coins = run->data->GetCoin();
  run->Row(9).Claim();
  EXPECT_EQ(run->data->GetCoin() - coins, 1000);
  EXPECT_EQ(run->Row(9).ProcessCurr, 0);
  EXPECT_EQ(run->Shown(), (std::vector<int>{0, 1, 2, 3, 9}));
}

TEST_F(MissionTest, TheDoubledClaimPaysExactlyTwiceAndOnlyForAVideoWatchedToTheEnd) {
  // From here a video stays open until FinishVideo says whether it was watched.
  run->ads.AnswerAtOnce(std::nullopt);
  run->Report(0, 1);
  const int coins = run->data->GetCoin();
  run->Row(0).ClaimReward();
  // Breaking off the video pays nothing and keeps the count, so the same row can be tried again.
  ASSERT_TRUE(run->ads.FinishVideo(false));
  EXPECT_EQ(run->data->GetCoin(), coins);
  EXPECT_EQ(run->Row(0).ProcessCurr, 1) << "an unwatched video left the row unclaimable";
  run->Row(0).ClaimReward();
  ASSERT_TRUE(run->ads.FinishVideo(true));
  EXPECT_EQ(run->data->GetCoin() - coins, 200);

  // A video that ends after the stage was claimed the plain way pays nothing more.
  run->missions->SaveShownMissions({0, 1, 2, 3, 9});
  run->missions->ReflectMission();
  run->Report(0, 1);
  run->Row(0).ClaimReward();
  // The plain claim comes while the video is still running. It uses up the reached target, so the
  // video's end finds nothing left to pay.
  run->Row(0).Claim();
  const int afterPlain = run->data->GetCoin();
  ASSERT_TRUE(run->ads.FinishVideo(true));
  EXPECT_EQ(run->data->GetCoin(), afterPlain);
}

// Loop counts of {2, 0, 1} give stage 0 twice, skip stage 1, give stage 2 once and then repeat it.
// With all counts at zero the last stage comes at once, and a row without stages answers 0.
TEST(MissionStages, EachStageIsGivenAsOftenAsItsLoopCountThenTheLastRepeats) {
  struct Case {
    std::vector<int> loops;
    std::vector<int> stages;  // what successive draws return
  } cases[] = {
      {{1, 1, 1}, {0, 1, 2, 2, 2}},
      {{2, 0, 1}, {0, 0, 2, 2}},
      {{0, 0, 0}, {2, 2}},
  };
  for (const Case& c : cases) {
    MissionRow row;
    row.StageUses = c.loops;
    row.StageUsesGiven.assign(c.loops.size(), 0);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < c.stages.size(); ++i) drawn.push_back(row.NextStage());
    EXPECT_EQ(drawn, c.stages);
  }
  MissionRow empty;
  EXPECT_EQ(empty.NextStage(), 0);
}

// The claim of mission 3 leaves three traces to be restored: the changed list, one event for
// mission 9 and one use of stage 0. The coins are kept too.
TEST_F(MissionTest, ARestartKeepsCountsStagesAndTheRowsOnShow) {
  run->Report(3, 4);
  run->Row(3).Claim();
  run->Report(0, 1);
  const std::vector<int> shown = run->Shown();
  const int coins = run->data->GetCoin();
  Restart();
  EXPECT_EQ(run->Shown(), shown);
  EXPECT_EQ(run->Row(0).ProcessCurr, 1);
  EXPECT_EQ(run->Row(9).ProcessCurr, 1);
  EXPECT_EQ(run->Row(3).StageUsesGiven, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(run->data->GetCoin(), coins);
}

TEST_F(MissionTest, ADamagedRecordStartsTheMissionsAfreshWithAWarningNamingItsKeyAndKeepsTheCoins) {
  // The records fail in different ways: broken JSON, stage 7 of three, one loop count where three
  // are needed, mission 1 listed twice, an id of 40 among ten rows, and an array in place of an
  // object. Well-formed JSON is thus not enough; the values are checked as well.
  struct Case {
    const char* key;
    const char* text;
  } cases[] = {
      {"Key_Mission", "{not json"},
      {"Key_Mission", R"({"List":[{"idMisson":0,"CurrMisson":7,"ProcessCurr":0,"LoopCurr":[0,0,0]}]})"},
      {"Key_Mission", R"({"List":[{"idMisson":0,"CurrMisson":0,"ProcessCurr":0,"LoopCurr":[0]}]})"},
      {"Key_Get_Mission", R"({"IdMission":[0,1,1,3,9]})"},
      {"Key_Get_Mission", R"({"IdMission":[0,1,2,3,40]})"},
      {"Key_Get_Mission", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    run->Report(0, 1);
    run->data->SaveCoin(4321);
    store.SetString(c.key, c.text);
    // The capture starts before the restart, since the warning comes while the records are loaded.
    engine::log::Capture log;
    Restart();
    EXPECT_TRUE(log.Contains(c.key));
    EXPECT_EQ(run->Shown(), (std::vector<int>{0, 1, 2, 3, 9}));
    EXPECT_EQ(run->data->GetCoin(), 4321);
    // The count is checked just for a damaged Key_Mission, the record that holds it; the other key
    // holds the list of rows on show.
    if (std::string_view(c.key) == "Key_Mission") { EXPECT_EQ(run->Row(0).ProcessCurr, 0); }
  }
}

}  // namespace
}  // namespace hoopduel
