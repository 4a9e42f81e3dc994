/*
 * Builds small scenes of balls and boxes, runs them for whole frames and checks the positions,
 * velocities and collision callbacks that come out. A test sets up its bodies first, then calls
 * Frames, and reads transforms or queries the world only afterwards. Frames step at 0.02 s, so
 * frame counts stand for time: 50 are one second. Tests about contacts call Watch before the first
 * frame, and the callbacks then gather in the shared log in the order they happen.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.hpp"

namespace engine::testing {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, DroppedBallComesToRestOnTheGroundWithOneCollisionEnter) {
  Box("Ground", {0, 0}, {20, 1});
  Rigidbody2D& ball = Ball("Ball", {0, 3});
  Watch(ball.gameObject());
  Frames(150);
  EXPECT_NEAR(ball.transform().Position().y, 1.0f, 0.02f);  // ground top 0.5 + radius 0.5
  EXPECT_NEAR(ball.Velocity().y, 0, 1e-3f);
  // The whole log is compared, so a bounce that left the ground and landed again would fail here
  // by its extra entries.
  EXPECT_EQ(log, Log{"hit:Ground"});
}

TEST_F(BodyTest, CollisionReportsTheOtherSideToEachSide) {
  BoxCollider2D& ground = Box("Ground", {0, 0}, {20, 1});
  Rigidbody2D& ball = Ball("Ball", {0, 2});
  // Keeps a copy of each collision, so both sides' reports can be compared once the frames are
  // over.
  struct Keep : Component {
    std::vector<Collision2D> seen;
    void OnCollisionEnter2D(const Collision2D& c) override { seen.push_back(c); }
  };
  auto& onBall = ball.gameObject().AddComponent<Keep>();
  auto& onGround = ground.gameObject().AddComponent<Keep>();
  Frames(60);
  ASSERT_EQ(onBall.seen.size(), 1u);
  ASSERT_EQ(onGround.seen.size(), 1u);
  EXPECT_EQ(onBall.seen[0].collider, &ground);
  EXPECT_EQ(onBall.seen[0].gameObject, &ground.gameObject());
  // The ground has a collider but no body, so the ball's report carries a collider and an object
  // and a null rigidbody.
  EXPECT_EQ(onBall.seen[0].rigidbody, nullptr);
  EXPECT_EQ(onGround.seen[0].rigidbody, &ball);
  EXPECT_NEAR(onBall.seen[0].normal.y, 1, 1e-4f);  // from the ground towards the ball
  EXPECT_NEAR(onGround.seen[0].normal.y, -1, 1e-4f);
  EXPECT_NEAR(onBall.seen[0].point.y, 0.5f, 0.05f);
  EXPECT_GT(onBall.seen[0].relativeVelocity.y, 1);  // the ground rises towards the falling ball
}

struct PeakCase {
  float speed;
  float gravityScale;
};

class LaunchPeak : public PhysicsFixture, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(LaunchPeak, RisesToSpeedSquaredOverTwiceGravity) {
  const auto [speed, gravityScale] = GetParam();
  world.SetGravity({0, -9.8f});
  Rigidbody2D& ball = Ball("Ball", {0, 0}, 0.1f);
  ball.SetGravityScale(gravityScale);
  ball.SetVelocity({0, speed});
  float peak = 0;
  // 200 frames are 4 s, well past the latest apex at 10 / 9.8 = 1.02 s. The ball falls back
  // afterwards, so the running maximum is what holds the height reached.
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    peak = std::max(peak, ball.transform().Position().y);
  }
  // Speed 10 at scale 1 gives 100 / 19.6 = 5.10, within 10 * 0.02 = 0.2; at scale 2 the apex
  // halves to 2.55.
  const float g = 9.8f * gravityScale;
  // The fixed-step integrator falls short of the exact apex by at most one step's travel.
  EXPECT_NEAR(peak, speed * speed / (2 * g), speed * scene.time().fixedDeltaTime);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LaunchPeak, ::testing::Values(PeakCase{10, 1}, PeakCase{6, 1}, PeakCase{10, 2}));

struct PushCase {
  ForceMode2D mode;
  float expectedChange;  // push of 10 on a body of mass 2 over one 0.02 s step
};

class Push : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, ChangesVelocityAsTheModeSaysAndOnlyOnce) {
  world.SetGravity({});
  Rigidbody2D& ball = Ball("Ball", {0, 0});
  ball.SetMass(2);
  ball.AddForce({10, 0}, GetParam().mode);
  Frames(1);
  EXPECT_NEAR(ball.Velocity().x, GetParam().expectedChange, 1e-4f);
  // A second frame without a new push: a force still held from the first would take the Force case
  // from 0.1 to 0.2.
  Frames(1);
  EXPECT_NEAR(ball.Velocity().x, GetParam().expectedChange, 1e-4f);
}

// Force acts over the step, 10 * 0.02 / 2 = 0.1, while Impulse changes the velocity at once by 10
// / 2 = 5, whatever the step.
INSTANTIATE_TEST_SUITE_P(Modes, Push,
                         ::testing::Values(PushCase{ForceMode2D::Force, 10 * 0.02f / 2},
                                           PushCase{ForceMode2D::Impulse, 10.0f / 2}));

// A trigger rides on its body but adds nothing to its mass: had the wide zone off to one side its share of the
// weight, the ball's centre of mass would sit beyond its point of contact and it would roll away.
TEST_F(BodyTest, ATriggerOnABodyWeighsNothing) {
  Box("Ground", {0, 0}, {20, 1});
  Rigidbody2D& ball = Ball("Ball", {0, 1.0f});
  GameObject& zone = scene.CreateObject("Zone", &ball.transform());
  // Centred 3 to the right and 4 wide, the zone spans x from 1 to 5, wholly to one side of the
  // ball.
  zone.transform().SetLocalPosition({3, 0});
  auto& box = zone.AddComponent<BoxCollider2D>();
  box.SetSize({4, 2});
  box.SetTrigger(true);
  Frames(100);
  EXPECT_NEAR(ball.transform().Position().x, 0, 1e-3f);
  EXPECT_NEAR(ball.transform().Rotation(), 0, 0.01f);
  EXPECT_EQ(box.AttachedRigidbody(), &ball);
}

TEST_F(BodyTest, FrozenAxesAndKinematicBodiesIgnoreGravityAndPushes) {
  Rigidbody2D& slider = Ball("Slider", {0, 5});
  slider.SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
  slider.SetVelocity({2, 0});
  Rigidbody2D& column = Ball("Column", {5, 5});
  column.SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  column.SetVelocity({3, 0});
  Rigidbody2D& held = Ball("Held", {-5, 5});
  held.SetKinematic(true);
  held.AddForce({100, 100}, ForceMode2D::Impulse);
  Frames(50);
  EXPECT_FLOAT_EQ(slider.transform().Position().y, 5);
  EXPECT_NEAR(slider.transform().Position().x, 2, 1e-3f);
  EXPECT_FLOAT_EQ(column.transform().Position().x, 5);
  // Falling from 5 to below 0 within one second takes a gravity of about 10 or more, so this check
  // leans on the fixture's default.
  EXPECT_LT(column.transform().Position().y, 0);
  EXPECT_EQ(held.transform().Position(), (Vector2{-5, 5}));
}

TEST_F(BodyTest, SwitchedOffBodyFreezesMeetsNothingAndResumesWhereItWas) {
  Box("Ground", {0, 0}, {20, 1});
  Rigidbody2D& ball = Ball("Ball", {0, 1.0f});
  Watch(ball.gameObject());
  Frames(10);
  ASSERT_EQ(log, Log{"hit:Ground"});
  // Switching the body off ends its contact, which the watcher hears as a part entry by the next
  // frame.
  ball.SetSimulated(false);
  Frames(1);
  EXPECT_EQ(log, (Log{"hit:Ground", "part:Ground"}));
  ball.transform().SetPosition({3, 4});  // moved while frozen: it must wake up there
  Frames(20);
  EXPECT_EQ(ball.transform().Position(), (Vector2{3, 4}));
  // The ray drops through (3, 4), where the ball is, before it reaches the ground, so a ball still
  // in the world would be hit first.
  EXPECT_EQ(world.Raycast({3, 10}, {0, -1}, 20)->collider->gameObject().Name(), "Ground");  // not seen by queries
  ball.SetSimulated(true);
  Frames(1);
  EXPECT_LT(ball.transform().Position().y, 4);
}

TEST_F(BodyTest, MovingOrReparentingAnObjectMovesItsBody) {
  world.SetGravity({});
  GameObject& hand = Object("Hand", {10, 2});
  Rigidbody2D& ball = Ball("Ball", {0, 0});
  ball.transform().SetPosition({4, 0});
  Frames(1);
  EXPECT_NE(world.OverlapCircle({4, 0}, 0.1f), nullptr);
  ball.SetKinematic(true);
  ball.transform().SetParent(&hand.transform(), false);  // at local (0, 0) under the hand
  ball.transform().SetLocalPosition({});
  Frames(1);
  // Only the hand moves. Each move is about 1.12 long, more than the ball's radius plus the
  // query's (0.5 + 0.1), so a body lagging one step behind would not be found.
  for (int i = 0; i < 5; ++i) {
    hand.transform().Translate({1, 0.5f});
    Frames(1);
    const Vector2 at = hand.transform().Position();
    EXPECT_EQ(world.OverlapCircle(at, 0.1f), ball.GetComponent<Collider2D>()) << "step " << i;
    EXPECT_EQ(ball.transform().LocalPosition(), (Vector2{}));
  }
}

TEST_F(BodyTest, ChildCollidersMoveWithTheirParentsBody) {
  world.SetGravity({});
  Rigidbody2D& body = Ball("Body", {0, 0});
  GameObject& foot = scene.CreateObject("Foot", &body.transform());
  foot.transform().SetLocalPosition({0, -2});
  foot.AddComponent<BoxCollider2D>().SetSize({1, 0.2f});
  body.SetVelocity({1, 0});
  Frames(50);  // one second
  ASSERT_EQ(foot.GetComponent<Collider2D>()->AttachedRigidbody(), &body);
  // After one second at speed 1 the foot spans x from 0.5 to 1.5. Left behind it would end at 0.5,
  // and the ball itself reaches down only to -0.5, so nothing but a foot that moved can be found
  // here.
  const Collider2D* found = world.OverlapCircle({1, -2}, 0.05f);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject().Name(), "Foot");
}

}  // namespace
}  // namespace engine::testing
