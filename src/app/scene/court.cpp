// The court: background, floor on the ground layer, the two side walls, the two hoops with boards, rims and
// aim points, the start-position markers, and the parents of the actors and of the score badges.
#include "actors/character_state.hpp"
#include "actors/sensors/hoop_zone.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "match/score_badge.hpp"
#include "shell/court_feedback.hpp"
#include "shell/effects.hpp"

namespace hoopduel::app {
namespace {

using engine::GameObject;
using engine::Vector2;

// The net picture: as wide as the ring with both edges, this tall, the rim drawn a tenth of the way down.
constexpr float kNetHeight = 0.75f;
constexpr float kRimFromNetTop = 0.1f;
// The hoop stand behind the board: this wide, from this far above the rim down to the floor.
constexpr float kStandWidth = 0.75f;
constexpr float kStandTop = 1.0f;
// The arena's art that never moves draws first, under everything that does (the ball's shadow included), so
// that the renderer can keep it drawn while the camera holds still.
constexpr int kBackgroundOrder = -100;
constexpr int kStandOrder = -90;
constexpr int kBoardOrder = -89;

GameObject& Marker(engine::Scene& scene, const char* name, const char* tag, Vector2 position,
                   engine::Transform* parent = nullptr) {
  GameObject& marker = scene.CreateObject(name, parent);
  marker.SetTag(tag);
  if (parent) marker.transform().SetLocalPosition(position);
  else marker.transform().SetPosition(position);
  return marker;
}

engine::SpriteRenderer& Sprite(GameObject& object, engine::TextureId picture, Vector2 size, int order) {
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = picture;
  sprite.size = size;
  sprite.sortingOrder = order;
  return sprite;
}

GameObject& Wall(SceneContext& c, const char* name) {
  // Not on the ground layer: a ball that rolls off a wall while lying on the floor must still be on the ground.
  GameObject& wall = c.scene.CreateObject(name);
  wall.transform().SetPosition({0, c.config.court.floorTop + c.config.court.wallSize.y / 2});
  wall.AddComponent<engine::BoxCollider2D>().SetSize(ToVector(c.config.court.wallSize));
  return wall;
}

void Report(GameObject& zone, HoopSensor& sensor, const std::string& key) {
  auto& report = zone.AddComponent<HoopZone>();
  report.OwnerHoop = &sensor;
  report.key = key;
}

// The clean-shot ring and the slam-dunk burst, both hidden until the sensor plays them; the court's feedback
// reads them to tell a basket's kind.
CourtFeedback::Hoop BuildHoopEffects(SceneContext& c, GameObject& hoop, HoopSensor& sensor, Vector2 ringCentre) {
  GameObject& clean = c.scene.CreateObject("Eff_Clean", &hoop.transform());
  clean.transform().SetLocalPosition(ringCentre);
  Sprite(clean, c.Picture("fx_clean.svg"), {1.4f, 1.4f}, 40);
  auto& flash = clean.AddComponent<CleanShotFlash>();
  sensor.CleanFlash = &flash;
  clean.SetActive(false);

  GameObject& dunk = c.scene.CreateObject("Eff_SlampDunk", &hoop.transform());
  dunk.transform().SetLocalPosition(ringCentre + Vector2{0, 0.2f});
  Sprite(dunk, c.Picture("fx_dunk.svg"), {1.8f, 1.8f}, 40);
  auto& burst = dunk.AddComponent<SlamDunkBurst>();
  sensor.DunkBurst = &burst;
  return {&clean.transform(), sensor.Net, &flash, &burst, &sensor};
}

// The badge the match controller copies for every basket: a picture at its own size that goes after a while.
engine::Prefab BadgeTemplate(float seconds) {
  return {"Score_Game", [seconds](GameObject& badge) {
            auto& ui = badge.AddComponent<ScoreBadge>();
            ui.ImageWidget = &engine::ui::CreateImage(
                badge, "Image", engine::UiLayout::At({0.5f, 0.5f}, {0, -40}, {300, 160}), engine::Color::White());
            ui.ImageWidget->raycastTarget = false;
            badge.AddComponent<TimedRemover>().time = seconds;
          }};
}

// A hoop is built for the right-hand side (the court to its left); the left one is its mirror image.
HoopSensor& Hoop(SceneContext& c, const char* name, int boardOf, bool mirrored, const char* targetTag,
                 CourtFeedback::Hoop& seen) {
  const HoopConfig& h = c.config.court.hoop;
  GameObject& hoop = c.scene.CreateObject(name);
  hoop.transform().SetPosition({0, h.rimHeight});
  hoop.transform().SetLocalScale({mirrored ? -1.0f : 1.0f, 1});
  auto& sensor = hoop.AddComponent<HoopSensor>();
  sensor.DefendedBy = boardOf;

  GameObject& board = c.scene.CreateObject("Board", &hoop.transform());
  board.transform().SetLocalPosition({0, h.boardSize.y / 2 - h.boardBelowRim});
  board.AddComponent<engine::BoxCollider2D>().SetSize(ToVector(h.boardSize));
  Sprite(board, c.Picture("backboard.svg"), ToVector(h.boardSize), kBoardOrder).still = true;

  // The ring: its front edge (the "Circle" the ball clangs on) and the back edge at the board; touching either
  // is touching the rim.
  for (float reach : {h.rimReach, h.rimReach - h.ringWidth}) {
    GameObject& edge = c.scene.CreateObject("Circle", &hoop.transform());
    edge.transform().SetLocalPosition({-reach, 0});
    edge.SetLayer(layers::kRim);
    edge.AddComponent<engine::CircleCollider2D>().SetRadius(h.rimRadius);
    Report(edge, sensor, HoopSensor::Key_Rim_Touch);
  }
  for (const HoopZoneConfig& zone : h.zones) {
    Report(TriggerZone(c.scene, hoop.transform(), zone.key, ToVector(zone.center), ToVector(zone.size)), sensor,
           zone.key);
  }
  const Vector2 ringCentre{-(h.rimReach - h.ringWidth / 2), 0};
  const Vector2 netCentre = ringCentre + Vector2{0, -(0.5f - kRimFromNetTop) * kNetHeight};
  GameObject& net = c.scene.CreateObject("Net", &hoop.transform());
  net.transform().SetLocalPosition(netCentre);
  Sprite(net, c.Picture("rim.svg"), {h.ringWidth + 2 * h.rimRadius, kNetHeight}, 30);
  sensor.Net = &net;
  // The net hangs level while its target stays beside it, towards the court.
  sensor.NetTarget = &c.scene.CreateObject("NetTarget", &hoop.transform());
  sensor.NetTarget->transform().SetLocalPosition(netCentre + Vector2{-1, 0});

  // Away from the court behind the board; only drawn.
  const float standHeight = kStandTop - (c.config.court.floorTop - h.rimHeight);
  GameObject& stand = c.scene.CreateObject("Stand", &hoop.transform());
  stand.transform().SetLocalPosition({kStandWidth / 2, kStandTop - standHeight / 2});
  Sprite(stand, c.Picture("hoop_stand.svg"), {kStandWidth, standHeight}, kStandOrder).still = true;

  Marker(c.scene, "Target", targetTag, {-h.targetOffset.x, h.targetOffset.y}, &hoop.transform());
  seen = BuildHoopEffects(c, hoop, sensor, ringCentre);
  return sensor;
}

}  // namespace

void BuildCourt(SceneContext& c) {
  engine::Scene& scene = c.scene;
  const CourtConfig& court = c.config.court;
  MatchController& match = *c.match;

  const Vector2 view{court.camera.worldHeight * 16 / 9, court.camera.worldHeight};
  GameObject& background = scene.CreateObject("Background");
  background.transform().SetPosition(ToVector(court.camera.center));
  Sprite(background, c.Picture("court.svg"), view, kBackgroundOrder).still = true;
  // The same picture a little larger behind it fills the edges a camera punch would uncover.
  GameObject& margin = scene.CreateObject("BackgroundMargin");
  margin.transform().SetPosition(ToVector(court.camera.center));
  Sprite(margin, c.Picture("court.svg"), view * 1.1f, kBackgroundOrder - 1).still = true;

  // Players that pass through each other never end up standing on each other's heads.
  // The rims are for the ball: a character that lands on one is held up by a ring too thin for its ground probe,
  // and would stand there in the air.
  if (auto* world = scene.Service<engine::PhysicsWorld>()) {
    world->SetLayerCollision(layers::kCharacter, layers::kCharacter, court.charactersCollide);
    world->SetLayerCollision(layers::kCharacter, layers::kRim, false);
  }

  GameObject& floor = scene.CreateObject("Floor");
  floor.SetLayer(layers::kGround);
  floor.transform().SetPosition({0, court.floorTop - court.floorThickness / 2});
  floor.AddComponent<engine::BoxCollider2D>().SetSize({court.floorWidth, court.floorThickness});

  match.RightBox = &Wall(c, "RightBox");
  match.LeftBox = &Wall(c, "LeftBox");
  std::array<CourtFeedback::Hoop, 2> seen{};
  match.Hoops[0] = &Hoop(c, "Board_Player", 0, true, "TargetCPU", seen[0]);
  match.Hoops[1] = &Hoop(c, "Board_CPU", 1, false, "TargetPlayer", seen[1]);
  // Where the CPU walks to dunk: on the floor under the hoop it attacks.
  Marker(scene, "TargetHoop", "TargetHoop", {-(court.hoop.rimReach - court.hoop.ringWidth / 2), court.floorTop},
         &match.Hoops[0]->transform());

  Marker(scene, "PosInitPlayer", "PosInitPlayer", ToVector(court.posInitPlayer));
  Marker(scene, "PosInitCPU", "PosInitCPU", ToVector(court.posInitCPU));
  Marker(scene, "PosInitBall", "PosInitBall", ToVector(court.posInitBall));

  match.ScoreBadgePrefab = BadgeTemplate(court.hoop.badgeSeconds);
  match.ScoreBadgePictures = {c.Picture("badge_point_2.svg"), c.Picture("badge_point_3.svg"),
                              c.Picture("badge_clean.svg"), c.Picture("badge_jump_ball.svg")};
  match.CourtRoot = &scene.CreateObject("TransGamePlay");
  auto& feedback = scene.CreateObject("Feedback", &match.CourtRoot->transform()).AddComponent<CourtFeedback>();
  feedback.hoops = seen;
  feedback.spark = c.Picture("spark.svg");
  match.ScoreBadgeParent = &engine::ui::CreateObject(*c.uiRoot, "TransScore", engine::UiLayout::Fill());
  match.HoopMarkers.push_back(&engine::ui::CreateObject(
      *c.uiRoot, "PosBoard", engine::UiLayout::At({0, 0}, {court.hoopMarkerCanvasX, 0}, {1, 1})));
}

}  // namespace hoopduel::app
