// The body every character shares (a box on the character layer that does not turn, the tuning from the
// configuration, the rig drawn at its feet) and the trigger zones the builders hang on characters and hoops.
#include "app/scene/scene_context.hpp"
#include <algorithm>

#include "actors/character.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel::app {

using engine::GameObject;

void SetUpCharacter(const SceneContext& c, GameObject& object, Character& actor, const CharacterConfig& config,
                    bool facingLeft, Kit kit) {
  object.SetLayer(layers::kCharacter);
  auto& body = object.AddComponent<engine::Rigidbody2D>();
  body.SetMass(config.mass);
  body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  // A box with a round top of the same height: a ball that lands on a head rolls off instead of staying there.
  const float r = std::min(config.headRadius, config.bodySize.y / 2);
  auto& box = object.AddComponent<engine::BoxCollider2D>();
  box.SetSize({config.bodySize.x, config.bodySize.y - r});
  box.SetOffset({0, -r / 2});
  box.SetFriction(0);
  if (r > 0) {
    auto& head = object.AddComponent<engine::CircleCollider2D>();
    head.SetRadius(r);
    head.SetOffset({0, config.bodySize.y / 2 - r});
    head.SetFriction(0);
  }

  actor.speed = config.speed;
  actor.Force = config.Force;
  actor.ForceJumpOnGround = config.ForceJumpOnGround;
  actor.Bounce = config.Bounce;
  actor.timeStartJump = config.timeStartJump;
  actor.GroundProbeLength = config.GroundProbeLength;
  actor.AimScatter = config.AimScatter;
  actor.PercentageDistance = config.PercentageDistance;

  if (!c.rig) return;
  GameObject& look = c.scene.CreateObject("Skeleton", &object.transform());
  look.transform().SetLocalPosition({0, -config.bodySize.y / 2});
  look.transform().SetLocalScale({facingLeft ? -config.rigScale : config.rigScale, config.rigScale});
  auto& skeleton = look.AddComponent<engine::SkeletonAnimation>(c.rig);
  skeleton.sortingOrder = 10;
  actor.AnimationHandle = &skeleton;
  AddEquipmentSkin(skeleton, kit);
}

GameObject& TriggerZone(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                        engine::Vector2 offset, engine::Vector2 size) {
  GameObject& zone = scene.CreateObject(name, &parent);
  zone.SetLayer(layers::kIgnoreProbes);
  zone.transform().SetLocalPosition(offset);
  auto& box = zone.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetTrigger(true);
  return zone;
}

}  // namespace hoopduel::app
