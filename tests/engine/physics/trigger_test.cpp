#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/physics_fixture.hpp"

namespace engine::testing {
namespace {

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, FallingBallThroughStaticZoneEntersAndExitsOnceOnBothSides) {
  BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 0.5f}, true);
  Rigidbody2D& ball = Ball("Ball", {0, 2});
  Watch(zone.gameObject());
  Watch(ball.gameObject());
  Frames(80);
  ASSERT_LT(ball.transform().Position().y, -2);
  EXPECT_EQ(log, (Log{"enter:Ball", "enter:Zone", "exit:Ball", "exit:Zone"}));
}

TEST_F(TriggerTest, KinematicMarkerEntersZoneOnDynamicBodyAndHidingItReportsExit) {
  world.SetGravity({});
  Rigidbody2D& carrier = Ball("Carrier", {0, 0});
  GameObject& zone = scene.CreateObject("Zone", &carrier.transform());
  auto& box = zone.AddComponent<BoxCollider2D>();
  box.SetSize({2, 2});
  box.SetTrigger(true);
  Watch(zone);
  Rigidbody2D& marker = Ball("Marker", {10, 0}, 0.1f);
  marker.SetKinematic(true);
  Frames(2);
  ASSERT_TRUE(log.empty());
  marker.transform().SetPosition({0.5f, 0.5f});
  Frames(1);
  EXPECT_EQ(log, Log{"enter:Marker"});
  marker.gameObject().SetActive(false);
  EXPECT_EQ(log, (Log{"enter:Marker", "exit:Marker"}));  // at once, while the marker still exists
  Frames(2);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, StaticZoneReportsStaticBodiesButNotBarePeers) {
  BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 2}, true);
  Watch(zone.gameObject());
  Box("Wall", {0, 0}, {1, 1});  // no body: two static colliders never report
  GameObject& post = Object("Post", {0.5f, 0});
  post.AddComponent<Rigidbody2D>().SetType(BodyType::Static);
  post.AddComponent<CircleCollider2D>().SetRadius(0.2f);
  Frames(3);
  EXPECT_EQ(log, Log{"enter:Post"});
}

TEST_F(TriggerTest, DisablingDestroyingSwitchingOffOrLayerChangeEachReportExit) {
  const std::vector<std::pair<const char*, std::function<void(Rigidbody2D&)>>> endings = {
      {"collider disabled", [](Rigidbody2D& b) { b.GetComponent<Collider2D>()->SetEnabled(false); }},
      {"object destroyed", [this](Rigidbody2D& b) { scene.Destroy(b.gameObject()); }},
      {"simulation off", [](Rigidbody2D& b) { b.SetSimulated(false); }},
      {"layer that does not meet",
       [this](Rigidbody2D& b) {
         world.SetLayerCollision(0, 5, false);
         b.gameObject().SetLayer(5);
       }},
  };
  world.SetGravity({});
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    log.clear();
    // A solid zone and a trigger ball: either side's flag makes the pair a trigger pair.
    BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 2});
    Watch(zone.gameObject());
    Rigidbody2D& ball = Ball("Ball", {0, 0});
    ball.GetComponent<Collider2D>()->SetTrigger(true);
    Ref<GameObject> ballObject(&ball.gameObject());
    Frames(1);
    ASSERT_EQ(log, Log{"enter:Ball"});
    end(ball);
    Frames(1);
    EXPECT_EQ(log, (Log{"enter:Ball", "exit:Ball"}));
    scene.Destroy(zone.gameObject());
    if (ballObject) scene.Destroy(*ballObject);
    Frames(1);
  }
}

// Takes the ball the way a hand does: body kinematic and still, collider a trigger, ball under the hand.
class Catcher : public Component {
 public:
  explicit Catcher(Transform& hand) : hand_(hand) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    Rigidbody2D* body = other.AttachedRigidbody();
    body->SetKinematic(true);
    body->SetVelocity({});
    other.SetTrigger(true);
    other.transform().SetParent(&hand_, false);
    other.transform().SetLocalPosition({});
    scene().Destroy(gameObject());  // the catch zone goes as soon as it has done its job
  }

 private:
  Transform& hand_;
};

TEST_F(TriggerTest, ChangesMadeInsideACallbackTakeEffectAfterTheStep) {
  GameObject& hand = Object("Hand", {5, 5});
  BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 0.5f}, true);
  zone.gameObject().AddComponent<Catcher>(hand.transform());
  Rigidbody2D& ball = Ball("Ball", {0, 2});
  Frames(40);
  EXPECT_TRUE(ball.IsKinematic());
  EXPECT_EQ(ball.transform().Parent(), &hand.transform());
  EXPECT_EQ(scene.Find("Zone"), nullptr);
  hand.transform().Translate({1, 0});
  Frames(3);
  EXPECT_EQ(ball.transform().Position(), (Vector2{6, 5}));
  EXPECT_EQ(ball.Velocity(), (Vector2{}));
  EXPECT_EQ(world.OverlapCircle({6, 5}, 0.1f), ball.GetComponent<Collider2D>());
}

TEST_F(TriggerTest, FastBallStillReportsAThinZoneItCrossesWithinOneStep) {
  world.SetGravity({});
  // 15 units/s over 0.02 s is 0.3 a step, more than the zone (0.2) and the ball (0.04) together: from these
  // starts the ball is clear of the zone at the end of every step (it stands at -0.15 and then 0.15), except
  // from -1.0, where one step ends inside.
  for (const float start : {-1.05f, -1.04f, -1.06f, -1.0f}) {
    SCOPED_TRACE(start);
    log.clear();
    BoxCollider2D& zone = Box("Zone", {0, 0}, {0.2f, 2}, true);
    Watch(zone.gameObject());
    Rigidbody2D& ball = Ball("Ball", {start, 0}, 0.02f);
    ball.SetVelocity({15, 0});
    Frames(12);
    EXPECT_EQ(log, (Log{"enter:Ball", "exit:Ball"}));
    scene.Destroy(zone.gameObject());
    scene.Destroy(ball.gameObject());
    Frames(1);
  }
}

// Box2D's exact test, which rays and circle probes use too, counts shapes a hair apart as touching, and a character
// that walks up to a zone often stops exactly against it (speeds and steps put positions on a grid): the pass must
// draw the line exactly where that test does, or the zone's flag rises a step late and falls a step early. The
// mover steps one float at a time across the edge the test finds, and every step must agree with it.
TEST_F(TriggerTest, ShapesWithinAHairOfTouchingAreJudgedAsBox2DJudgesThem) {
  struct Case {
    const char* name;
    bool roundZone;
    bool roundMover;
    float zoneDegrees;
  };
  const Case cases[] = {{"box against box", false, false, 0},
                        {"circle against box", false, true, 0},
                        {"circle against circle", true, true, 0},
                        {"box against a turned box", false, false, 30}};
  world.SetGravity({});
  constexpr float kHeight = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    GameObject& zoneObject = Object("Zone", {0, 0});
    zoneObject.transform().SetRotation(c.zoneDegrees);
    b2CircleShape zoneCircle, moverCircle;
    b2PolygonShape zoneBox, moverBox;
    zoneCircle.m_radius = 0.5f;
    zoneBox.SetAsBox(1, 0.5f, b2Vec2_zero, 0);
    moverCircle.m_radius = 0.3f;
    moverBox.SetAsBox(0.5f, 0.3f, b2Vec2_zero, 0);
    Collider2D* zone;
    if (c.roundZone) {
      auto& circle = zoneObject.AddComponent<CircleCollider2D>();
      circle.SetRadius(zoneCircle.m_radius);
      zone = &circle;
    } else {
      auto& box = zoneObject.AddComponent<BoxCollider2D>();
      box.SetSize({2, 1});
      zone = &box;
    }
    zone->SetTrigger(true);
    Watch(zoneObject);
    GameObject& mover = Object("Mover", {5, kHeight});
    mover.AddComponent<Rigidbody2D>().SetKinematic(true);
    if (c.roundMover) mover.AddComponent<CircleCollider2D>().SetRadius(moverCircle.m_radius);
    else mover.AddComponent<BoxCollider2D>().SetSize({1, 0.6f});

    const b2Shape& zoneShape = c.roundZone ? static_cast<const b2Shape&>(zoneCircle) : zoneBox;
    const b2Shape& moverShape = c.roundMover ? static_cast<const b2Shape&>(moverCircle) : moverBox;
    const b2Transform zonePose(b2Vec2_zero, b2Rot(c.zoneDegrees * mathf::kDeg2Rad));
    const auto box2dSaysTouching = [&](float x) {
      return b2TestOverlap(&moverShape, 0, &zoneShape, 0, b2Transform(b2Vec2(x, kHeight), b2Rot(0)), zonePose);
    };
    float touching = 0, apart = 5;
    while (std::nextafter(touching, apart) != apart) {
      const float middle = touching + (apart - touching) / 2;
      (box2dSaysTouching(middle) ? touching : apart) = middle;
    }
    float x = touching;
    for (int i = 0; i < 40; ++i) x = std::nextafter(x, 0.0f);
    int inside = 0, disagreements = 0;
    for (int i = 0; i < 80; ++i, x = std::nextafter(x, apart)) {
      mover.transform().SetPosition({x, kHeight});
      Frames(1);
      for (const std::string& line : log) inside += line == "enter:Mover" ? 1 : -1;
      log.clear();
      if ((inside > 0) != box2dSaysTouching(x)) ++disagreements;
    }
    EXPECT_EQ(disagreements, 0);
    scene.Destroy(zoneObject);
    scene.Destroy(mover);
    Frames(1);
  }
}

TEST_F(TriggerTest, RestingBallSeesAZoneThatAppearsOverIt) {
  Box("Ground", {0, 0}, {20, 1});
  Rigidbody2D& ball = Ball("Ball", {0, 1.0f});
  Watch(ball.gameObject());
  Frames(100);
  ASSERT_EQ(log, Log{"hit:Ground"});
  BoxCollider2D& zone = Box("Zone", {0, 1}, {3, 3}, true);
  Frames(1);
  EXPECT_EQ(log, (Log{"hit:Ground", "enter:Zone"}));
  zone.SetEnabled(false);
  EXPECT_EQ(log, (Log{"hit:Ground", "enter:Zone", "exit:Zone"}));
}

TEST_F(TriggerTest, LayerMatrixKeepsPairsApart) {
  world.SetLayerCollision(11, 16, false);
  Box("Ground", {0, 0}, {20, 1}, false, 11);
  BoxCollider2D& zone = Box("Zone", {0, -3}, {20, 1}, true, 11);
  Watch(zone.gameObject());
  Rigidbody2D& ball = Ball("Ball", {0, 2}, 0.5f, 16);
  Frames(100);
  EXPECT_LT(ball.transform().Position().y, -5);  // fell through the ground
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(world.LayersCollide(16, 11));
  EXPECT_TRUE(world.LayersCollide(16, 13));
}

}  // namespace
}  // namespace engine::testing
