// The contact sensors in the real scene: a character is a box with a head circle, and a sensor must treat it
// as one thing coming in and going out, whichever of its colliders reports first or last.
#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "actors/sensors/contact_sensor.hpp"
#include "cpu/ai.hpp"
#include "cpu/sensors/prediction_zone.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

class SensorOverlapTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartPlaying();
  }
  Player& player() { return *match().GetPlayer(); }
  AI& cpu() { return *dynamic_cast<AI*>(match().AI); }
  static std::vector<engine::Collider2D*> BodyOf(Character& character) {
    return character.gameObject().GetComponents<engine::Collider2D>();
  }
  static ContactSensor& SensorOn(engine::Transform& owner, const char* zone) {
    return *owner.Find(zone)->gameObject().GetComponent<ContactSensor>();
  }
  int StunsStarted() const {
    int stuns = 0;
    for (const auto& e : events) stuns += e["event"] == "cpu_timer_start" && e["action"] == AI::Key_Stun;
    return stuns;
  }
};

TEST_F(SensorOverlapTest, OneSwingThatReachesTheCpuStunsItOnce) {
  ASSERT_EQ(BodyOf(cpu()).size(), 2u) << "the CPU should be a box and a head";
  const engine::Vector2 at = player().transform().Position();
  cpu().transform().SetPosition({at.x + 0.9f, at.y});
  Frames(2);
  const int before = StunsStarted();
  player().canHurt = true;
  player().BoxHurt->SetActive(true);
  Frames(2);
  EXPECT_EQ(StunsStarted() - before, 1);
}

// A flag or a running swing stays while any collider of the character is still inside, and goes with the last.
TEST_F(SensorOverlapTest, AZoneLetsGoOnlyWhenTheLastColliderOfACharacterHasLeft) {
  Character& thePlayer = player();
  Character& theCpu = cpu();
  struct Case {
    const char* zone;
    Character* owner;   // the zone hangs on this one (the court's zones on the court)
    Character* comer;   // and sees this one come and go
    std::function<int()> raised;
  };
  engine::Transform& court = match().CourtRoot->transform();
  const Case cases[] = {
      {"Front", &theCpu, &thePlayer, [&] { return cpu().SensorFlags[AI::Key_Trigger_Front]; }},
      {"Back", &theCpu, &thePlayer, [&] { return cpu().SensorFlags[AI::Key_Trigger_Back]; }},
      {"ThrowRangeCPU", nullptr, &theCpu, [&] { return cpu().SensorFlags[AI::Key_Trigger_ThrowBall]; }},
      {"BoxAttack", &theCpu, &thePlayer, [&] { return static_cast<int>(cpu().OnActionTrigger.Count()); }},
  };
  // Far apart, so the physics reports nothing of its own while the test hands the sensors their overlaps.
  player().transform().SetPosition({-30, -3});
  cpu().transform().SetPosition({30, -3});
  Frames(1);
  cpu().OnActionTrigger.Clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ContactSensor& sensor = SensorOn(c.owner ? c.owner->transform() : court, c.zone);
    const std::vector<engine::Collider2D*> body = BodyOf(*c.comer);
    ASSERT_EQ(body.size(), 2u);
    sensor.OnTriggerEnter2D(*body[0]);
    sensor.OnTriggerEnter2D(*body[1]);
    EXPECT_EQ(c.raised(), 1) << "raised once for both colliders";
    sensor.OnTriggerExit2D(*body[1]);
    EXPECT_EQ(c.raised(), 1) << "one collider is still inside";
    sensor.OnTriggerExit2D(*body[0]);
    EXPECT_EQ(c.raised(), 0);
  }
}

// A ball that came into the CPU's reach while held, and is then let go there, is picked up once it lies on the
// floor: it never enters again, so the entry alone would leave it lying beside the CPU for good.
TEST_F(SensorOverlapTest, AFreeBallLyingInTheCatchZoneIsTakenWhoeverHeldItWhenItCameIn) {
  Ball& ball = *match().GetBall();
  cpu().test = true;  // the CPU stands where it is put
  player().transform().Find("CheckWithBall")->gameObject().SetActive(false);
  for (Character* holder : {static_cast<Character*>(&player()), static_cast<Character*>(&cpu())}) {
    SCOPED_TRACE(holder->gameObject().Name());
    player().transform().SetPosition({-2, -3});
    cpu().transform().SetPosition({-1.2f, -3});
    holder->CatchBall();
    Frames(3);
    ASSERT_TRUE(holder->isBall);
    holder->isBall = false;
    ball.Release();
    ball.transform().SetPosition({-0.4f, -2.5f});  // beside the CPU, clear of both bodies
    EXPECT_TRUE(RunUntil([&] { return cpu().isBall; }, 2)) << "the ball lies beside the CPU";
    EXPECT_TRUE(ball.isHeld || ball.Body->IsKinematic());
  }
}

// The CPU's jump zone tests the ball's path points, each a small circle, against its box: a point counts from
// the moment its circle touches the box, whichever way the CPU faces.
TEST_F(SensorOverlapTest, APathPointIsInTheCpusZoneOnceItsCircleTouchesTheBox) {
  auto& zone = *cpu().transform().Find("Jump")->gameObject().GetComponent<PredictionZone>();
  const auto& box = *dynamic_cast<engine::BoxCollider2D*>(zone.box);
  const float r = match().GetBall()->PathPointRadius;
  struct Case {
    float scaleX;    // the CPU as it faces: -1 mirrored
    float dx, dy;    // from the box's centre, in half sizes of the box
    float pad;       // beyond that, in point radii
    bool inside;
  };
  for (const Case& c : {Case{1, 0, 0, 0, true}, Case{1, 1, 0, 0.99f, true}, Case{1, 1, 0, 1.01f, false},
                        Case{1, 0, -1, 0.99f, true}, Case{1, 0, 1, 1.01f, false}, Case{-1, -1, 0, 0.99f, true},
                        Case{-1, 1, 1, 0.7f, true}, Case{-1, 1, 1, 0.72f, false}}) {
    cpu().transform().SetLocalScale({c.scaleX, 1});
    const engine::Vector2 centre = box.transform().TransformPoint(box.Offset());
    const engine::Vector2 half = box.Size() * 0.5f;
    const engine::Vector2 at{centre.x + c.dx * (half.x + c.pad * r), centre.y + c.dy * (half.y + c.pad * r)};
    EXPECT_EQ(zone.Overlaps(at, r), c.inside) << c.scaleX << " " << c.dx << "," << c.dy << " pad " << c.pad;
  }
}

// A shown point inside raises the zone's flag and flags itself on the ball; past the path's end it has left.
TEST_F(SensorOverlapTest, APathPointInTheCpusZoneFlagsTheBallUntilThePathNoLongerReachesIt) {
  auto& zone = *cpu().transform().Find("Jump")->gameObject().GetComponent<PredictionZone>();
  const auto& box = *dynamic_cast<engine::BoxCollider2D*>(zone.box);
  Ball& ball = *match().GetBall();
  ball.Path[2] = box.transform().TransformPoint(box.Offset());
  ball.PathLength = 3;
  zone.TestPath();
  EXPECT_TRUE(ball.PathInCpuZone[2]);
  EXPECT_TRUE(ball.PathCrossesCpuZone());
  EXPECT_EQ(cpu().SensorFlags[AI::Key_Trigger_Jump], 1);
  ball.PathLength = 2;
  zone.TestPath();
  EXPECT_FALSE(ball.PathInCpuZone[2]);
  EXPECT_EQ(cpu().SensorFlags[AI::Key_Trigger_Jump], 0);
}

}  // namespace
}  // namespace hoopduel::testing
