// The slam-dunk zones in front of both hoops: the player's (armed by his hand) before the hoop he attacks, the
// CPU's and the second player's before the other, each with its flight waypoints and the throw that pushes the
// ball through the ring.
#include "actors/throw_waypoint.hpp"
#include "cpu/sensors/cpu_slam_dunk_zone.hpp"
#include "actors/sensors/player_slam_dunk_zone.hpp"
#include "actors/player.hpp"
#include "app/scene/scene_context.hpp"
#include "cpu/ai.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel::app {
namespace {

using engine::GameObject;


GameObject& ZoneObject(engine::Scene& scene, GameObject& group, const SlamDunkZoneConfig& zone, int index) {
  return TriggerZone(scene, group.transform(), "SlamDunkZone" + std::to_string(index), ToVector(zone.center),
                     ToVector(zone.size));
}

// The waypoints sit under the zone (so the hoop is three levels above them), placed in the hoop's space.
template <class Plain>
void Waypoints(SceneContext& c, GameObject& zone, const SlamDunkZoneConfig& config) {
  const SlamDunkConfig& dunk = c.config.court.slamDunk;
  const engine::Vector2 centre = ToVector(config.center);
  for (std::size_t i = 0; i < config.waypoints.size(); ++i) {
    GameObject& point = c.scene.CreateObject("Waypoint" + std::to_string(i), &zone.transform());
    point.transform().SetLocalPosition(ToVector(config.waypoints[i]) - centre);
    const bool last = i + 1 == config.waypoints.size();
    if (!last) {
      point.AddComponent<Plain>().time = config.speed;
      continue;
    }
    auto& thrower = point.AddComponent<ThrowWaypoint>();
    thrower.time = config.speed;
    thrower.Force = dunk.pushForce;
    thrower.PushTarget = &c.scene.CreateObject("PushTowards", &zone.transform());
    thrower.PushTarget->transform().SetLocalPosition(ToVector(dunk.pushTowards) - centre);
  }
}

GameObject& PlayerZones(SceneContext& c, GameObject& hoop, Player* player, const std::vector<std::string>& keys,
                        const char* handTag) {
  const SlamDunkConfig& dunk = c.config.court.slamDunk;
  GameObject& group = c.scene.CreateObject("SlamDunkZones", &hoop.transform());
  for (std::size_t i = 0; i < dunk.zones.size(); ++i) {
    GameObject& zone = ZoneObject(c.scene, group, dunk.zones[i], static_cast<int>(i));
    auto& sensor = zone.AddComponent<PlayerSlamDunkZone>();
    sensor.key = Player::Key_Slam_Dunk;
    sensor.character = player;
    sensor.InputKeys = keys;
    sensor.handTag = handTag;
    sensor.ChancePercent = dunk.zones[i].ChancePercent;
    if (player) player->SlamDunkZones.push_back(&sensor);
    Waypoints<DunkWaypoint>(c, zone, dunk.zones[i]);
  }
  return group;
}

// Objects that belong to a character without hanging under it go with it.
struct DestroyedWith : engine::Component {
  std::vector<GameObject*> objects;
  void OnDestroy() override {
    for (GameObject* object : objects) scene().Destroy(*object);
  }
};

void CpuZones(SceneContext& c, GameObject& hoop) {
  const SlamDunkConfig& dunk = c.config.court.slamDunk;
  GameObject& group = c.scene.CreateObject("SlamDunkZones", &hoop.transform());
  for (std::size_t i = 0; i < dunk.zones.size(); ++i) {
    GameObject& zone = ZoneObject(c.scene, group, dunk.zones[i], static_cast<int>(i));
    auto& sensor = zone.AddComponent<CpuSlamDunkZone>();
    sensor.InputKeys = dunk.cpuKeys;
    sensor.ChancePercent = dunk.zones[i].ChancePercent;
    sensor.ActionKey = AI::Key_Slam_Dunk;
    Waypoints<CpuDunkWaypoint>(c, zone, dunk.zones[i]);
  }
}

}  // namespace

void BuildSlamDunks(SceneContext& c) {
  PlayerZones(c, c.match->Hoops[1]->gameObject(), c.match->GetPlayer(), c.config.court.slamDunk.playerKeys, "Hand");
  CpuZones(c, c.match->Hoops[0]->gameObject());
}

// The second player dunks where the CPU does, walking left as the CPU does. His zones hang on the hoop and go
// when he goes.
void AddSecondPlayerSlamDunks(SceneContext& c, Player& second) {
  GameObject& group =
      PlayerZones(c, c.match->Hoops[0]->gameObject(), &second, c.config.court.slamDunk.cpuKeys, kSecondHandTag);
  second.gameObject().AddComponent<DestroyedWith>().objects.push_back(&group);
}

// A small trigger at a hand point, so the slam-dunk zones see the hand come in.
void AddHandTrigger(const SceneContext& c, GameObject& hand) {
  hand.SetLayer(layers::kIgnoreProbes);
  auto& circle = hand.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(c.config.court.slamDunk.handRadius);
  circle.SetTrigger(true);
}

}  // namespace hoopduel::app
