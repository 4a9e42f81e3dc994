// The player in the real scene: buttons and keys, jumps and the in-air throw's timing, the ground throw and
// the swing through the rig's events, catching, the stun, the timed actions, the slam-dunk flight, the reset
// and the score kind of a shot.
#include "actors/dunk_waypoint.hpp"
#include "actors/ball.hpp"
#include "actors/button_control.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

// Every test starts in a running match with the player at rest on the floor. player() and ball()
// ask the match again on each call, so a test keeps no pointer of its own.
class PlayerTest : public GameFixture {
 protected:
  Player& player() { return *match().GetPlayer(); }
  Ball& ball() { return *match().GetBall(); }

  void SetUp() override {
    GameFixture::SetUp();
    StartPlaying();
    Seconds(0.5f);  // settled on the floor
  }
  // Hands over the ball by a direct call, so a test that needs it held does not depend on the
  // catch zone. The extra frame lets the catch take effect before the test goes on.
  void Hold() {
    player().CatchBall();
    Frames(1);
  }
  // Advances by exactly one fixed time step, so a test can reason in physics steps. The take-off,
  // stun and timer tests rely on this.
  void Step() { host->Frame(scene().time().fixedDeltaTime); }
  void InjectKey(engine::InputEvent::Type type, engine::KeyCode key) { host->input().Inject({type, key, {}}); }
  // The && reads the name only from events that are sounds, and each match adds 1 to the count.
  int SoundCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e["event"] == "sound" && e["name"] == name;
    return n;
  }
};

// Presses right, adds left, then lets go of left and at last of right. The expected speed runs
// +speed, -speed, +speed, 0, and the state follows as move2, move1, move2, idle.
TEST_F(PlayerTest, HeldButtonsWalkTheNewestDirectionStillHeld) {
  player().btn_Right->OnPointerDown();
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(player().Body->Velocity().x, player().speed);
  EXPECT_EQ(player().CurrentState, CharacterState::move2);
  player().btn_Left->OnPointerDown();  // right still held: left wins at once
  Frames(2);
  EXPECT_FLOAT_EQ(player().Body->Velocity().x, -player().speed);
  EXPECT_EQ(player().CurrentState, CharacterState::move1);
  player().btn_Left->OnPointerUp();  // right is still held: back to it
  Frames(2);
  EXPECT_FLOAT_EQ(player().Body->Velocity().x, player().speed);
  EXPECT_EQ(player().CurrentState, CharacterState::move2);
  player().btn_Right->OnPointerUp();
  Frames(2);
  EXPECT_FLOAT_EQ(player().Body->Velocity().x, 0);
  EXPECT_EQ(player().CurrentState, CharacterState::idle);
  player().btn_Jump->OnPointerUp();  // jump and swing react on press only
  player().btn_Swing->OnPointerUp();
  EXPECT_EQ(CountEvents("player_jump"), 0);
}

// Keys, like fingers, walk the newest direction still held: a D pressed in the frame A comes up is kept, and
// letting go of one of two held directions walks the other.
TEST_F(PlayerTest, KeysWalkTheNewestDirectionStillHeld) {
  using Type = engine::InputEvent::Type;
  using engine::KeyCode;
  // Dividing by the walking speed leaves a sign to compare: -1 for left, 1 for right and 0 for
  // standing still.
  const auto walking = [&] { return player().Body->Velocity().x / player().speed; };
  InjectKey(Type::KeyDown, KeyCode::A);
  Frames(5);
  EXPECT_FLOAT_EQ(walking(), -1);
  // No frame runs between these two events, so the game meets the release of A and the press of D
  // together.
  InjectKey(Type::KeyUp, KeyCode::A);
  InjectKey(Type::KeyDown, KeyCode::D);
  Frames(5);
  EXPECT_FLOAT_EQ(walking(), 1) << "the press in the frame of the release is kept";
  InjectKey(Type::KeyDown, KeyCode::A);
  Frames(5);
  EXPECT_FLOAT_EQ(walking(), -1);
  InjectKey(Type::KeyUp, KeyCode::A);
  Frames(5);
  EXPECT_FLOAT_EQ(walking(), 1) << "D is still held";
  InjectKey(Type::KeyUp, KeyCode::D);
  Frames(5);
  EXPECT_FLOAT_EQ(walking(), 0);
  EXPECT_EQ(player().CurrentState, CharacterState::idle);
}

TEST_F(PlayerTest, JumpIsRefusedDuringAGroundThrowAndInTheAir) {
  // Sets the flag by hand instead of running a ground throw, so the refusal is tested on this flag
  // alone while the player still stands on the floor.
  player().isJumpGround = true;
  player().Jump();
  EXPECT_EQ(CountEvents("player_jump"), 0);
  player().isJumpGround = false;
  player().Jump();
  Seconds(0.2f);
  player().Jump();
  Seconds(0.1f);
  // Of the three calls only the second counts. The first meets the flag, and the third comes 0.2 s
  // after take-off, when the player is in the air.
  EXPECT_EQ(CountEvents("player_jump"), 1);
}

// A press of J is used by exactly one physics step, whether its frame holds no step or two.
TEST_F(PlayerTest, TheJumpKeyIsNeitherLostNorDoubled) {
  using Type = engine::InputEvent::Type;
  InjectKey(Type::KeyDown, engine::KeyCode::J);
  host->Frame(0);  // no physics step in this frame
  // The key is up again before any physics step has run, so the jump in the next frame can only
  // come from a press that was remembered.
  InjectKey(Type::KeyUp, engine::KeyCode::J);
  Frames(1);
  EXPECT_EQ(CountEvents("player_jump"), 1);
  // Leaves time to land. A second press made in the air would be refused, and the final count
  // would stay at 1 instead of reaching 2.
  Seconds(1.5f);
  InjectKey(Type::KeyDown, engine::KeyCode::J);
  host->Frame(2 * scene().time().fixedDeltaTime);  // two steps
  InjectKey(Type::KeyUp, engine::KeyCode::J);
  Frames(1);
  Seconds(1.5f);
  EXPECT_EQ(CountEvents("player_jump"), 2);
}

TEST_F(PlayerTest, AnInAirThrowAskedForDuringTakeOffLeavesAtTheFirstRisingStep) {
  Hold();
  player().Jump();
  Step();
  Step();
  ASSERT_EQ(player().CurrentState, CharacterState::jump1);
  // During take-off the call only records the wish in isPullBall. The ball stays in hand until the
  // state changes to jump2.
  player().Swing();
  EXPECT_TRUE(player().isPullBall);
  // The count is checked before each step, so the step that ends jump1 is the only one in which
  // the throw may appear. The checks after the loop judge exactly that step.
  while (player().CurrentState == CharacterState::jump1) {
    EXPECT_EQ(CountEvents("throw"), 0) << "nothing leaves during the take-off";
    Step();
  }
  EXPECT_EQ(player().CurrentState, CharacterState::jump2);
  EXPECT_EQ(CountEvents("throw"), 1);
  EXPECT_FALSE(player().isBall);
  EXPECT_FALSE(player().isPullBall);
  EXPECT_TRUE(SoundCount("jump") == 1 && SoundCount("Shoot") == 1);
}

TEST_F(PlayerTest, AnInAirThrowAskedForWhileFallingIsDropped) {
  Hold();
  player().Jump();
  // Waits for downward speed with the feet off the floor, since a throw is honoured on the way up
  // and this test needs the way down.
  ASSERT_TRUE(RunUntil([&] { return player().Body->Velocity().y < 0 && !player().isGround; }, 2));
  player().Swing();
  // One step is enough to drop the request. The wish is cleared rather than kept for the next
  // jump, and the ball stays in hand.
  Step();
  EXPECT_EQ(player().CurrentState, CharacterState::jump3);
  EXPECT_FALSE(player().isPullBall);
  EXPECT_TRUE(player().isBall);
  EXPECT_EQ(CountEvents("throw"), 0);
}

TEST_F(PlayerTest, AGroundThrowHopsAtMoveAndReleasesAtAtk) {
  Hold();
  player().Swing();
  EXPECT_EQ(player().CurrentState, CharacterState::throw1);
  EXPECT_TRUE(player().isJumpGround);
  ASSERT_TRUE(RunUntil([&] { return CountEvents("throw") == 1; }, 1.5f));
  // The height is read right after the throw was logged, so a value above 0.05 shows that the
  // player had already left the floor when the ball went.
  EXPECT_GT(player().heightAboveGround, 0.05f) << "the hop came first";
  EXPECT_FALSE(player().isBall);
  // The flag that refuses jumps outlives the release, so the player cannot jump again while the
  // rest of the throw plays.
  ASSERT_TRUE(RunUntil([&] { return !player().isJumpGround; }, 2)) << "cleared when throw1 ends";
}

TEST_F(PlayerTest, ASwingIsLiveOnlyFromItsAtkEvent) {
  // The same call starts throw1 when the ball is held. Here Hold() was not called, so it becomes a
  // swing.
  player().Swing();
  EXPECT_EQ(player().CurrentState, CharacterState::swing);
  EXPECT_TRUE(player().isActiveHand);
  EXPECT_FALSE(player().canHurt);
  // isActiveHand rises with the call, but canHurt comes later, during the animation. Both must be
  // down again at the end, or a finished swing could still hit.
  ASSERT_TRUE(RunUntil([&] { return player().canHurt; }, 1));
  ASSERT_TRUE(RunUntil([&] { return !player().isActiveHand; }, 2));
  EXPECT_FALSE(player().canHurt);
  EXPECT_EQ(SoundCount("swing"), 1);
}

TEST_F(PlayerTest, ABallFallingIntoTheCatchZoneIsCaughtAndCarried) {
  const engine::Vector2 at = player().transform().Position();
  // Placed 3 units up and slightly to the side, with its speed cleared, the ball comes down by
  // gravity alone and no throw is involved.
  ball().transform().SetPosition({at.x + 0.2f, at.y + 3});
  ball().Body->SetVelocity({});
  ASSERT_TRUE(RunUntil([&] { return player().isBall; }, 2));
  // A carried ball hangs on the hand in the transform tree. Being kinematic and a trigger, it is
  // neither pulled down by gravity nor pushed by solid contacts on the way.
  EXPECT_EQ(ball().transform().Parent(), &player().HandPoint->transform());
  EXPECT_TRUE(ball().Body->IsKinematic());
  EXPECT_TRUE(ball().Circle()->IsTrigger());
  EXPECT_EQ(ball().LastHand, &player());
  EXPECT_EQ(SoundCount("Catch"), 1);
  EXPECT_EQ(CountEvents("possession"), 1);
  player().btn_Right->OnPointerDown();
  Seconds(0.5f);
  EXPECT_NEAR(ball().transform().Position().x, player().HandPoint->transform().Position().x, 1e-4f);
}

TEST_F(PlayerTest, AStunFreesTheBallWithASmallPopOrJustStopsTheWalk) {
  player().btn_Right->OnPointerDown();
  Frames(3);
  player().ActiveActionWithKey(Player::Key_Stun);
  EXPECT_TRUE(player().isStun);
  // The wished velocity is cleared at once, while the body's own speed is checked only after the
  // next step has applied it.
  EXPECT_EQ(player().Velocity, engine::Vector2{});
  Step();
  EXPECT_FALSE(player().isStun) << "a stun lasts one step";
  EXPECT_FALSE(player().isAction);
  EXPECT_FLOAT_EQ(player().Body->Velocity().x, 0);

  // Second half: the same stun with the ball in hand. The ball must go back under the court and
  // become dynamic again.
  Hold();
  player().ActiveActionWithKey(Player::Key_Stun);
  EXPECT_FALSE(player().isBall);
  EXPECT_FALSE(ball().Body->IsKinematic());
  EXPECT_EQ(ball().transform().Parent(), &match().CourtRoot->transform());
  // Gravity alone would leave the ball at this speed minus 9.8 times the step. Ending more than
  // 0.001 above that means something pushed it upwards.
  const float before = ball().Body->Velocity().y;
  Step();
  EXPECT_GT(ball().Body->Velocity().y, before - 9.8f * scene().time().fixedDeltaTime + 1e-3f) << "popped up";
}

TEST_F(PlayerTest, TimersTickUntilTheirTimeAndEachRemovesOnlyItself) {
  int shortTicks = 0, longTicks = 0, expired = 0;
  // Both timers run side by side, so the first one expires while the second is still active and
  // must not take it along.
  player().SetupTimer(0, [&](float) { ++shortTicks; }, [&] { ++expired; });
  player().SetupTimer(0.09f, [&](float) { ++longTicks; }, [&] { ++expired; });
  EXPECT_TRUE(player().TimedActionRunning());
  Step();
  EXPECT_EQ(shortTicks, 1) << "a zero-second timer ticks once and expires";
  EXPECT_EQ(expired, 1);
  for (int i = 0; i < 10; ++i) Step();
  // With a step of 0.02 s, four ticks make 0.08, still short of 0.09, and the fifth reaches 0.10
  // and ends the timer. The remaining steps must add nothing.
  EXPECT_EQ(longTicks, 5);
  EXPECT_EQ(expired, 2);
  EXPECT_FALSE(player().TimedActionRunning());
}

TEST_F(PlayerTest, AResetDropsRunningActionsWithoutTheirEndAndFreesTheBody) {
  bool ended = false;
  // Five seconds cannot run out in the single frame that Hold() takes, so ended could only turn
  // true if the reset called the end action.
  player().SetupTimer(5, nullptr, [&] { ended = true; });
  // Takes the body out of the simulation, locks its height and leaves a waypoint queued, so that
  // each thing the reset restores has something to undo.
  player().Body->SetSimulated(false);
  player().Body->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY);
  player().DunkWaypoints.push_back(nullptr);
  Hold();
  match().eventRoundReset.Invoke();
  EXPECT_FALSE(player().TimedActionRunning());
  EXPECT_FALSE(ended);
  EXPECT_FALSE(player().isBall);
  EXPECT_TRUE(player().Body->Simulated());
  EXPECT_EQ(player().Body->Constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
  EXPECT_TRUE(player().DunkWaypoints.empty());
  EXPECT_EQ(player().CurrentState, CharacterState::idle);
}

// Counts arrivals through a pointer to the test's own variable, so several waypoints share one
// total. The pointer must be set before the flight, because it starts out null.
struct CountingWaypoint : DunkWaypoint {
  int* reached = nullptr;
  void OnArrive() override { ++*reached; }
};

TEST_F(PlayerTest, ASlamDunkFliesItsWaypointsAndEndsAfterTwoSeconds) {
  int reached = 0;
  const engine::Vector2 from = player().transform().Position();
  std::vector<DunkWaypoint*> path;
  for (engine::Vector2 offset : {engine::Vector2{1, 1}, engine::Vector2{2, 1.5f}}) {
    auto& waypoint = scene().CreateObject("Waypoint").AddComponent<CountingWaypoint>();
    waypoint.transform().SetPosition(from + offset);
    waypoint.time = 5;
    waypoint.reached = &reached;
    path.push_back(&waypoint);
  }
  Hold();
  player().ActiveActionWithKey(Player::Key_Slam_Dunk);
  // The path is handed over after the action has started, but no frame runs in between, so the
  // flight has it from its first step.
  player().DunkWaypoints = path;
  EXPECT_FALSE(player().Body->Simulated());
  player().btn_Left->OnPointerDown();  // changes the wish, not the flight
  Seconds(1);
  EXPECT_EQ(reached, 2);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(player().transform().Position(), (from + engine::Vector2{2, 1.5f}));
  // The player has reached the last point and is still in the dunk state: arriving does not end
  // the action, its time does.
  EXPECT_EQ(player().CurrentState, CharacterState::jump2_slamdunk);
  Seconds(1.1f);
  EXPECT_FALSE(player().TimedActionRunning()) << "over after 2 s";
  EXPECT_TRUE(player().Body->Simulated());
  EXPECT_EQ(player().Body->Constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
}

TEST_F(PlayerTest, UnknownActionKeysAreRefusedWithAWarning) {
  player().ActiveActionWithKey("Dance");
  EXPECT_FALSE(player().TimedActionRunning());
}

TEST_F(PlayerTest, ShotsFromBallSlotFourScoreTwoFromFiveThree) {
  const float edge = match().ScreenWidth / 2;
  struct Case { float slots; BasketKind type; };
  for (const Case& c : {Case{4.5f, BasketKind::Point_2}, Case{5.5f, BasketKind::Point_3}}) {
    // Measured inwards from the right edge, 4.5 and 5.5 widths fall in the middle of a slot, so
    // rounding cannot move the ball into a neighbour.
    ball().transform().SetPosition({edge - c.slots * ball().SlotWidth, 0});
    // The ball was moved with no frame in between, so its slot is refreshed by hand before the
    // score kind is chosen.
    ball().UpdateCourtSlot();
    player().SetUpTypeScore();
    EXPECT_EQ(player().type, c.type);
  }
}

}  // namespace
}  // namespace hoopduel::testing
