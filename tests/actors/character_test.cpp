// The character base in the real scene: the pipeline's freeze rules, court halves, score kinds, animation
// starts and Destroy.
#include "actors/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/skeleton/skeleton_json.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

// A bare character (no subclass behaviour) standing on the real court.
class CharacterTest : public GameFixture {
 protected:
  Character* probe_ = nullptr;
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject& object = scene().CreateObject("Probe");
    object.SetLayer(layers::kCharacter);
    object.transform().SetPosition({-6, -3});
    object.AddComponent<engine::Rigidbody2D>().SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    object.AddComponent<engine::BoxCollider2D>().SetSize({0.7f, 2});
    probe_ = &object.AddComponent<Character>();
    probe_->High = 1.08f;
    auto& rig = scene().CreateObject("Rig", &object.transform()).AddComponent<engine::SkeletonAnimation>(
        engine::SkeletonJson::ReadFile(HOOPDUEL_ASSET_DIR "/skeleton/character.json").data);
    probe_->AnimationHandle = &rig;
  }
  Character& cpu() { return *probe_; }
};

TEST_F(CharacterTest, PausedOrOverOnlySwitchesTheBodyOff) {
  Frames(2);  // no match yet: the game is over
  EXPECT_FALSE(cpu().Body->Simulated());
  EXPECT_TRUE(cpu().KeyInput.empty()) << "the pipeline ran while the game was over";
}

TEST_F(CharacterTest, DuringTheCountdownThePipelineWaitsButBodiesSimulate) {
  StartQuickMatch();
  cpu().Body->SetSimulated(true);  // the game-over steps before the match switched it off
  cpu().KeyInput.clear();
  Frames(10);
  EXPECT_TRUE(cpu().Body->Simulated());
  EXPECT_TRUE(cpu().KeyInput.empty());
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 6));
  Frames(2);
  EXPECT_EQ(cpu().KeyInput, "1000") << "standing, no input, no ball";
  EXPECT_TRUE(cpu().isGround);
  EXPECT_NEAR(cpu().high, 0, 0.05f);
}

TEST_F(CharacterTest, CourtHalvesSplitAtTheCentreAndBeyondTheLeftEdge) {
  Frames(1);
  const float w = match().WidthScreen;
  struct Case { float x; Ground half; };
  for (const Case& c : {Case{0, Ground::Ground_1}, Case{-w / 2, Ground::Ground_1}, Case{-w / 2 - 0.01f, Ground::Ground_2},
                        Case{0.01f, Ground::Ground_2}, Case{-1, Ground::Ground_1}}) {
    SCOPED_TRACE(c.x);
    cpu().transform().SetPosition({c.x, -3});
    cpu().CaculateStatus();
    EXPECT_EQ(cpu().GroundCurr, c.half);
  }
}

TEST_F(CharacterTest, ThreePointsStartBeyondSlotFour) {
  Frames(1);
  struct Case { int slot; TypeScore type; };
  for (const Case& c : {Case{4, TypeScore::Point_2}, Case{5, TypeScore::Point_3}, Case{0, TypeScore::Point_2}}) {
    cpu().CurrPos = c.slot;
    cpu().SetUpTypeScore();
    EXPECT_EQ(cpu().GetTypeScore(), c.type);
    match().Ball->CurrPos = c.slot;
    cpu().SetUpTypeScoreJump();
    EXPECT_EQ(cpu().GetTypeScore(), c.type);
  }
}

TEST_F(CharacterTest, SettingTheSameStateTwiceStartsItsAnimationOnce) {
  Frames(1);
  int starts = 0;
  cpu().AnimStatus->callbacks.Start.Add(this, [&](engine::TrackEntry& e) { starts += e.Name() == "swing"; });
  cpu().StatusCurr = CharacterState::swing;
  cpu().SetUpAnimation();
  cpu().StatusCurr = CharacterState::swing;
  cpu().SetUpAnimation();
  Frames(2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(cpu().PerviousStatus, CharacterState::swing);
  EXPECT_FALSE(cpu().AnimStatus->GetCurrent(0)->Loop());
}

TEST_F(CharacterTest, TheBallSurvivesDestroyAndCharactersDoNot) {
  Frames(1);
  engine::Ref<engine::GameObject> ball(&match().Ball->gameObject());
  engine::Ref<engine::GameObject> cpuObject(&cpu().gameObject());
  match().Ball->Destroy();
  cpu().Destroy();
  Frames(1);
  EXPECT_TRUE(ball);
  EXPECT_FALSE(cpuObject);
}

}  // namespace
}  // namespace hoopduel::testing
