// The 2-D physics world over Box2D, as an engine system and scene service: bodies and solid colliders, layers
// and the collision matrix, gravity (and the separate 3-D gravity the game reads), the triggers (kept out of
// Box2D) with our own trigger and "3-D" overlap passes, the enter/exit callbacks, and ray and circle queries.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/event.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collider_3d.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/rigidbody_2d.hpp"

struct b2AABB;

namespace engine {

struct PhysicsSettings {
  Vector2 gravity{0, -9.81f};
  // Not used by the 2-D simulation: a value for game code that predicts motion in the "3-D" sense.
  Vector2 gravity3D{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  // Whether rays and circle probes see trigger colliders.
  bool queriesHitTriggers = true;
};

struct RaycastHit2D {
  Vector2 point{};
  Vector2 normal{};
  float distance = 0;  // from the ray's origin to the point
  Collider2D* collider = nullptr;
};

class PhysicsWorld : public EngineSystem {
 public:
  // Registers itself as the scene's PhysicsWorld service, and withdraws on destruction.
  explicit PhysicsWorld(Scene& scene, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: transforms into bodies, Box2D, bodies into transforms, trigger and volume passes, callbacks.
  void Step(Scene& scene, float fixedDelta) override;

  Vector2 Gravity() const { return settings_.gravity; }
  void SetGravity(Vector2 gravity);
  Vector2 Gravity3D() const { return settings_.gravity3D; }
  void SetGravity3D(Vector2 gravity) { settings_.gravity3D = gravity; }
  bool QueriesHitTriggers() const { return settings_.queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

  // Symmetric; every pair of layers collides until told otherwise. Triggers obey the matrix too.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Queries see colliders added or removed since the last step at once, and poses as of the last step (an
  // object moved since then is found where it was).
  // The closest collider of the mask along the ray. A ray that starts inside a shape does not hit that shape.
  std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                      LayerMask mask = kDefaultRaycastLayers);
  // The first collider (in creation order) overlapping the circle, or null.
  Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
  // A circle swept along `direction`; a zero direction or distance is the overlap probe at `origin`.
  std::optional<RaycastHit2D> CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                         LayerMask mask = kDefaultRaycastLayers);

  std::size_t BodyCount() const { return bodies_.size(); }
  std::size_t ColliderCount() const { return colliders_.size(); }

  // Raised at the end of every step, after its callbacks: for game code that tests shapes of its own (points,
  // not colliders) against where the step has left everything.
  Event<> stepped;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Collider3D;
  friend class TriggerPass;
  friend class ReferenceWorld;
  struct Impl;

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Collider3D& volume);
  void Remove(Collider3D& volume);

  // Brings Box2D up to date with the scene: bodies, their settings and poses, then the fixture of every collider
  // that changed or moved to another body.
  void SyncStructure();
  // Before a query: the sync, only when colliders or bodies came or went since the last one.
  void SyncForQuery();
  void SyncBody(Rigidbody2D& body);
  void PullPose(Rigidbody2D& body);
  Rigidbody2D* OwningBody(const Collider2D& collider) const;
  bool NeedsSync(const Collider2D& collider) const;
  void SyncCollider(Collider2D& collider);
  void MatchSensor(Collider2D& collider, const Collider2D::Built& want);
  void SyncSolid(Collider2D& collider, Rigidbody2D* body);
  void MatchFixture(Collider2D& collider, b2Body& target, const Collider2D::Built& want);
  void UpdateMass(Rigidbody2D& body);
  void PushMotion();
  void WriteBack();
  void RunVolumePass();
  bool PassesQuery(const Collider2D& c, LayerMask mask) const {
    return MaskHasLayer(mask, c.Layer()) && (settings_.queriesHitTriggers || !c.IsTrigger());
  }
  // Calls visit(collider, shape, pose) for every trigger a query sees whose box touches `box`.
  template <class Visit>
  void VisitSensors(LayerMask mask, const b2AABB& box, Visit visit) const;

  Scene& scene_;
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::array<LayerMask, kLayerCount> matrix_{};
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> sensors_;  // the triggers among them, as of the last sync, for the queries
  std::vector<Collider3D*> volumes_;
  std::uint64_t nextSerial_ = 1;
  bool membershipChanged_ = false;
};

}  // namespace engine
