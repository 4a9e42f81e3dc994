/*
 * Calls the base CPU's moves directly on a CPU from the shared fixture and reads back what they
 * leave behind. The tests set slots, flags and positions by hand instead of letting the script
 * pick an action. Many moves just record an intent in flags such as isMoveLeft or isPullBall;
 * Move() then carries out a jump and lets go of the ball. Moves that count time use the fixture's
 * step of 0.02 s, so a number of calls stands for a duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cpu/cpu_fixture.hpp"

namespace hoopduel::testing {
namespace {

using AiBehaviourTest = CpuFixture;

// Slots count leftward from PosInit: x = -0.5 gives (5.7 + 0.5) / 1 = 6.2, slot 6. The two
// roundings differ right of PosInit, where x = 6.2 gives -0.5: UpdateCourtSlot floors it to -1,
// SlotOfX truncates it to 0.
TEST_F(AiBehaviourTest, SlotsOfTwelveOnACourtTwelveWide) {
  AI& cpu = CreateCpu();
  EXPECT_FLOAT_EQ(cpu.SlotWidth, 1);
  EXPECT_FLOAT_EQ(cpu.PosInit, 5.7f);
  const struct {
    float x;
    int floorSlot;
    int truncatedSlot;
  } table[] = {{cpu.PosInit, 0, 0}, {-0.5f, 6, 6}, {6.2f, -1, 0}, {4.69f, 1, 1}, {-5.9f, 11, 11}};
  for (const auto& row : table) {
    cpu.transform().SetPosition({row.x, -3});
    cpu.UpdateCourtSlot();
    EXPECT_EQ(cpu.CourtSlot, row.floorSlot) << row.x;
    EXPECT_EQ(cpu.SlotOfX(row.x), row.truncatedSlot) << row.x;
  }
}

TEST_F(AiBehaviourTest, MovesTowardTheBallsSlotAndStopsOnIt) {
  AI& cpu = CreateCpu();
  cpu.CourtSlot = 4;
  const struct {
    float ballX;
    bool right, left;
  } table[] = {{5.5f, true, false}, {-3, false, true}, {1.5f, false, false}};
  // From slot 4, ball x 5.5 is slot 0, to the right, and -3 is slot 8, to the left. 1.5 is slot 4
  // itself, so the left flag set by the row before must be cleared.
  for (const auto& row : table) {
    ball->transform().SetPosition({row.ballX, 0});
    cpu.OnMoveToBall();
    EXPECT_EQ(cpu.isMoveRight, row.right) << row.ballX;
    EXPECT_EQ(cpu.isMoveLeft, row.left) << row.ballX;
  }
}

TEST_F(AiBehaviourTest, RandomTargetsNeverTheEdgeSlotsAndMeasuredFromZero) {
  AI& cpu = CreateCpu();
  std::set<float> targets;
  for (int slot = 0; slot < 12; ++slot) {
    for (int draw = 0; draw < 20; ++draw) {
      cpu.transform().SetPosition({static_cast<float>(slot), -3});
      cpu.CourtSlot = slot;
      // A target at the CPU's own position counts as reached, so the call below draws a new one
      // instead of walking.
      cpu.TargetX = static_cast<float>(slot);
      cpu.Stop();
      cpu.OnMoveRandom();
      EXPECT_FALSE(cpu.isMoveLeft || cpu.isMoveRight);  // choosing is all this call does
      EXPECT_GT(std::fabs(cpu.TargetX - static_cast<float>(slot)), 0.2f);
      targets.insert(cpu.TargetX);
    }
  }
  EXPECT_EQ(*targets.begin(), 1.0f);
  EXPECT_EQ(*targets.rbegin(), 11.0f);
  cpu.TargetX = -2;
  cpu.OnMoveRandom();
  EXPECT_TRUE(cpu.isMoveLeft);
}

TEST_F(AiBehaviourTest, ARandomMoveWithNoTargetToChooseGivesUp) {
  AI& cpu = CreateCpu();
  // Slots a hundredth of a unit wide: every target the draw can reach lies within 0.2 of the CPU.
  cpu.SlotWidth = 0.01f;
  cpu.CourtSlot = 5;
  cpu.transform().SetPosition({0.05f, -3});
  cpu.TargetX = 0.05f;
  // The call has to return even though no draw can meet the distance rule; redrawing without a
  // limit would hang here.
  cpu.OnMoveRandom();
  EXPECT_FALSE(cpu.isMoveLeft || cpu.isMoveRight);
}

TEST_F(AiBehaviourTest, ProtectingTheHoopJumpsRightForDraws6To29Only) {
  AI& cpu = CreateCpu();
  cpu.CourtSlot = 1;  // the jump's release flag shows that OnJumpRight ran
  // A separate generator in the same state foretells each draw. This holds while OnMoveProtectHoop
  // takes exactly one Range(0, 1000) per call; an extra draw would put the two out of step.
  engine::Random copy = scene.random();
  int jumps = 0;
  for (int tick = 0; tick < 5000; ++tick) {
    const int draw = copy.Range(0, 1000);
    cpu.isPullBall = false;
    cpu.OnMoveProtectHoop();
    EXPECT_EQ(cpu.isPullBall, draw >= 6 && draw <= 29) << draw;
    jumps += cpu.isPullBall;
  }
  // 24 of about 1000 values jump, so 5000 ticks give about 120.
  EXPECT_NEAR(jumps, 120, 40);
}

TEST_F(AiBehaviourTest, TheRetreatShotIsArmedOnlyFromSlotTenOrLess) {
  AI& cpu = CreateCpu();
  cpu.isMoveBackShotTaken = true;
  cpu.moveBackShotDelay = -1;
  cpu.CourtSlot = 11;
  cpu.OnStartMoveBackHaveBall();
  EXPECT_TRUE(cpu.isMoveLeft);
  EXPECT_TRUE(cpu.isMoveBackShotTaken);
  cpu.CourtSlot = 10;
  cpu.OnStartMoveBackHaveBall();
  EXPECT_TRUE(cpu.isMoveRight);
  EXPECT_FALSE(cpu.isMoveBackShotTaken);
  EXPECT_FLOAT_EQ(cpu.moveBackShotDelay, 0.5f);
}

TEST_F(AiBehaviourTest, TheRetreatWaitsThenShootsOnceAndEndsWhenTheBallIsGone) {
  AI& cpu = CreateCpu();
  cpu.isBall = true;
  cpu.CourtSlot = 3;
  cpu.OnStartMoveBackHaveBall();
  // 30 calls make 0.6 s, past the 0.5 s delay. The shot may be a jump shot or a throw from the
  // ground, so either outcome passes.
  for (int tick = 0; tick < 30; ++tick) cpu.OnMoveBackHaveBall();
  EXPECT_TRUE(cpu.isMoveBackShotTaken);
  EXPECT_TRUE((cpu.isJump && cpu.hasPullBall) || (cpu.isJumpGround && cpu.CurrentState == CharacterState::throw1));
  cpu.isBall = false;
  cpu.changeStatus = false;
  cpu.SetupTimer(5, [] {}, [] {});
  cpu.OnMoveBackHaveBall();
  EXPECT_TRUE(cpu.OnAction.Empty());
  EXPECT_TRUE(cpu.changeStatus);
}

// Drives a jump through Move() with vertical speeds set by hand, because no physics world is there
// to apply gravity to the body.
class JumpShotTest : public CpuFixture {
 protected:
  // One physics step of the CPU's movement while `vy` is its vertical speed.
  static void Air(AI& cpu, float vy) {
    cpu.Body->SetVelocity({0, vy});
    cpu.isGround = false;
    cpu.Move();
  }
};

TEST_F(JumpShotTest, TheBallLeavesOnTheFirstFallingStepNotAtTheApex) {
  AI& cpu = CreateCpu();
  match->isWaitingStart = false;
  cpu.timeStartJump = 0.03f;
  cpu.Force = 7;
  cpu.isBall = true;
  // Asked for before isGround is set, the jump still takes off in the next Move(); OnJump is
  // refused in the air.
  cpu.OnJumpThrowBall();
  cpu.isGround = true;
  cpu.Move();  // take-off
  EXPECT_FLOAT_EQ(cpu.Body->Velocity().y, 7);
  EXPECT_TRUE(cpu.isPullBall);
  EXPECT_EQ(cpu.CurrentState, CharacterState::jump1);
  Air(cpu, 5);
  EXPECT_EQ(cpu.CurrentState, CharacterState::jump1);  // 0.03 s of take-off is two steps
  Air(cpu, 2);
  EXPECT_EQ(cpu.CurrentState, CharacterState::jump2);
  Air(cpu, 0);  // the apex still counts as rising
  EXPECT_TRUE(cpu.isBall);
  Air(cpu, -0.1f);
  EXPECT_FALSE(cpu.isBall);
  EXPECT_FALSE(cpu.isPullBall || cpu.hasPullBall);
  EXPECT_EQ(cpu.CurrentState, CharacterState::jump3);
}

TEST_F(JumpShotTest, AJumpWithoutTheReleaseFlagKeepsTheBall) {
  AI& cpu = CreateCpu();
  cpu.isBall = true;
  cpu.OnJump();
  EXPECT_FALSE(cpu.isJump);  // only from the ground
  cpu.isGround = true;
  cpu.OnJump();
  cpu.Move();
  Air(cpu, -1);
  Air(cpu, -1);
  EXPECT_TRUE(cpu.isBall);
}

TEST_F(AiBehaviourTest, ForceBackDropsAHeldBallAndOtherwiseDoesNothing) {
  AI& cpu = CreateCpu();
  ball->gameObject().AddComponent<engine::Rigidbody2D>();
  ball->Start();
  cpu.transform().SetPosition({1, -3});
  cpu.KnockBack();
  EXPECT_EQ(cpu.transform().Position().x, 1);
  EXPECT_FALSE(cpu.isBall);
  cpu.CatchBall();
  EXPECT_TRUE(cpu.isBall);
  EXPECT_TRUE(ball->Body->IsKinematic());
  EXPECT_EQ(ball->LastHand, &cpu);
  cpu.KnockBack();
  EXPECT_FALSE(cpu.isBall);
  EXPECT_FALSE(ball->Body->IsKinematic());
  EXPECT_EQ(cpu.Body->Velocity().x, 0);
}

TEST_F(AiBehaviourTest, ThreePointersFromBelowSlotEight) {
  AI& cpu = CreateCpu();
  cpu.CourtSlot = 7;
  cpu.SetUpTypeScoreJump();
  EXPECT_EQ(cpu.type, BasketKind::Point_3);
  cpu.CourtSlot = 8;
  cpu.SetUpTypeScoreJump();
  EXPECT_EQ(cpu.type, BasketKind::Point_2);
  // The CPU still stands in slot 8, so three points here show that SetUpTypeScore goes by the
  // ball's slot, not the CPU's.
  ball->CourtSlot = 2;
  cpu.SetUpTypeScore();
  EXPECT_EQ(cpu.type, BasketKind::Point_3);
}

TEST_F(AiBehaviourTest, SwingsWaitForTheirCoolDownAndOnlyFromTheGround) {
  AI& cpu = CreateCpu();
  cpu.OnStartActionAttack();
  cpu.isGround = true;
  cpu.OnActionTriggerAttack();
  EXPECT_EQ(cpu.CurrentState, CharacterState::swing);
  EXPECT_FLOAT_EQ(cpu.delay, 0.6f);
  cpu.CurrentState = CharacterState::idle;
  // 29 calls use up 0.58 s of the 0.6 s, so no swing is due yet.
  for (int tick = 0; tick < 29; ++tick) cpu.OnActionTriggerAttack();
  EXPECT_EQ(cpu.CurrentState, CharacterState::idle);
  cpu.isGround = false;
  for (int tick = 0; tick < 3; ++tick) cpu.OnActionTriggerAttack();
  EXPECT_EQ(cpu.CurrentState, CharacterState::idle);  // the cool-down ran out in the air: it restarts, no swing
}

TEST_F(AiBehaviourTest, HolderOperationsSwitchTheBoxes) {
  AI& cpu = CreateCpu();
  cpu.BoxAttack = &scene.CreateObject("BoxAttack");
  cpu.BoxCatchBall = &scene.CreateObject("BoxCatchBall");
  // A do-nothing entry, there to show which of the operations below empties the list.
  cpu.OnActionTrigger.Add(&cpu, [] {});
  cpu.OnTriggerPlayerHaveBall();
  EXPECT_TRUE(cpu.BoxAttack->ActiveSelf());
  EXPECT_FALSE(cpu.BoxCatchBall->ActiveSelf());
  EXPECT_FALSE(cpu.OnActionTrigger.Empty());
  cpu.OnTriggerStatusMoveCatchBall();
  EXPECT_FALSE(cpu.BoxAttack->ActiveSelf());
  EXPECT_TRUE(cpu.BoxCatchBall->ActiveSelf());
  EXPECT_TRUE(cpu.OnActionTrigger.Empty());
  cpu.OnTriggerCpuHaveBall();
  EXPECT_FALSE(cpu.BoxAttack->ActiveSelf() || cpu.BoxCatchBall->ActiveSelf());
}

}  // namespace
}  // namespace hoopduel::testing
