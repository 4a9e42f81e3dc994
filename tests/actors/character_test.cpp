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
  // The scene object owns the character, so this pointer is dead once Destroy has taken effect.
  Character* probe_ = nullptr;
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject& object = scene().CreateObject("Probe");
    object.SetLayer(layers::kCharacter);
    object.transform().SetPosition({-6, -3});
    // Keeps the box upright when something bumps into it; a tilted body would upset the ground
    // checks.
    object.AddComponent<engine::Rigidbody2D>().SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    object.AddComponent<engine::BoxCollider2D>().SetSize({0.7f, 2});
    probe_ = &object.AddComponent<Character>();
    probe_->GroundProbeLength = 1.08f;
    auto& rig = scene().CreateObject("Rig", &object.transform()).AddComponent<engine::SkeletonAnimation>(
        engine::SkeletonJson::ReadFile(HOOPDUEL_ASSET_DIR "/skeleton/character.json").data);
    probe_->AnimationHandle = &rig;
  }
  Character& cpu() { return *probe_; }
};

// KeyInput shows whether the pipeline has run: it is empty on a new character and gets its text
// once play is on, so an empty string here means that no step got that far.
TEST_F(CharacterTest, PausedOrOverOnlySwitchesTheBodyOff) {
  Frames(2);  // no match yet: the game is over
  EXPECT_FALSE(cpu().Body->Simulated());
  EXPECT_TRUE(cpu().KeyInput.empty()) << "the pipeline ran while the game was over";
}

TEST_F(CharacterTest, DuringTheCountdownThePipelineWaitsButBodiesSimulate) {
  StartQuickMatch();
  cpu().Body->SetSimulated(true);  // the game-over steps before the match switched it off
  // Emptied so that any text found after the ten frames must have been written during the
  // countdown.
  cpu().KeyInput.clear();
  Frames(10);
  EXPECT_TRUE(cpu().Body->Simulated());
  EXPECT_TRUE(cpu().KeyInput.empty());
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 6));
  Frames(2);
  EXPECT_EQ(cpu().KeyInput, "1000") << "standing, no input, no ball";
  EXPECT_TRUE(cpu().isGround);
  EXPECT_NEAR(cpu().heightAboveGround, 0, 0.05f);
}

TEST_F(CharacterTest, CourtHalvesSplitAtTheCentreAndBeyondTheLeftEdge) {
  Frames(1);
  const float w = match().ScreenWidth;
  struct Case { float x; Ground half; };
  // Both limits belong to Ground_1: x = 0 and x = -w/2 give it, while a step of 0.01 past either
  // one gives Ground_2.
  for (const Case& c : {Case{0, Ground::Ground_1}, Case{-w / 2, Ground::Ground_1}, Case{-w / 2 - 0.01f, Ground::Ground_2},
                        Case{0.01f, Ground::Ground_2}, Case{-1, Ground::Ground_1}}) {
    SCOPED_TRACE(c.x);
    cpu().transform().SetPosition({c.x, -3});
    // Called directly, with no frame in between, so physics cannot move the body off the exact x
    // under test.
    cpu().CalculateStatus();
    EXPECT_EQ(cpu().CurrentGround, c.half);
  }
}

TEST_F(CharacterTest, ThreePointsStartBeyondSlotFour) {
  Frames(1);
  struct Case { int slot; BasketKind type; };
  // Slot 4 is the last one worth two points and 5 the first worth three. Slot 0 comes after 5 to
  // show that the kind falls back to two points and does not stick.
  for (const Case& c : {Case{4, BasketKind::Point_2}, Case{5, BasketKind::Point_3}, Case{0, BasketKind::Point_2}}) {
    cpu().CourtSlot = c.slot;
    cpu().SetUpTypeScore();
    EXPECT_EQ(cpu().GetTypeScore(), c.type);
    // The ball gets the same slot before the jump variant runs, so both ways of setting the kind
    // must agree in each case.
    match().Ball->CourtSlot = c.slot;
    cpu().SetUpTypeScoreJump();
    EXPECT_EQ(cpu().GetTypeScore(), c.type);
  }
}

TEST_F(CharacterTest, SettingTheSameStateTwiceStartsItsAnimationOnce) {
  Frames(1);
  int starts = 0;
  // The comparison adds 1 for swing and 0 for any other name, so another animation starting
  // meanwhile does not spoil the count.
  cpu().AnimState->callbacks.Start.Add(this, [&](engine::TrackEntry& e) { starts += e.Name() == "swing"; });
  cpu().CurrentState = CharacterState::swing;
  cpu().SetUpAnimation();
  // No frame passes between the two calls, so the second one meets the state just as the first
  // left it.
  cpu().CurrentState = CharacterState::swing;
  cpu().SetUpAnimation();
  // These frames give a second start, if one were queued, time to show up in the count.
  Frames(2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(cpu().PreviousState, CharacterState::swing);
  EXPECT_FALSE(cpu().AnimState->GetCurrent(0)->Loop());
}

TEST_F(CharacterTest, TheBallSurvivesDestroyAndCharactersDoNot) {
  Frames(1);
  // Taken while both objects are alive: a Ref turns false when its object is gone, where a plain
  // pointer would dangle and could not be tested.
  engine::Ref<engine::GameObject> ball(&match().Ball->gameObject());
  engine::Ref<engine::GameObject> cpuObject(&cpu().gameObject());
  match().Ball->Destroy();
  cpu().Destroy();
  // Lets a removal that waits for the end of the frame happen before the check.
  Frames(1);
  EXPECT_TRUE(ball);
  EXPECT_FALSE(cpuObject);
}

}  // namespace
}  // namespace hoopduel::testing
