// 2-D colliders (circle and box) and the contact record handed to collision callbacks. A collider belongs to
// the nearest Rigidbody2D on its object or a parent; without one it is a static collider.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct SensorShape;

class Collider2D : public Component {
 public:
  // Out of line, where a trigger's shape is a complete type.
  Collider2D();
  ~Collider2D() override;

  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; Changed(); }
  // A trigger is met by nothing but reports overlaps (OnTriggerEnter2D/Exit2D) instead. It weighs nothing: only
  // solid colliders give their body its centre of mass.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { isTrigger_ = trigger; Changed(); }
  float Friction() const { return friction_; }
  void SetFriction(float friction) { friction_ = friction; Changed(); }
  // 0 keeps nothing of the speed into a contact, 1 bounces back at full speed.
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness) { bounciness_ = bounciness; Changed(); }

  // The body this collider moves with as of the last physics step; null for a static collider.
  Rigidbody2D* AttachedRigidbody() const { return attached_; }
  int Layer() const { return gameObject().Layer(); }

  void OnEnable() override;
  void OnDisable() override;

  // The outline in the object's own space, before offset, rotation and scale.
  struct Outline {
    bool circle = true;
    float radius = 0;
    Vector2 size{};
  };
  virtual Outline LocalOutline() const = 0;

  // The fixture as built into the body, in the body's space (scale applied); compared at every sync.
  struct Built {
    bool circle = true;
    float radius = 0;
    Vector2 halfSize{};
    Vector2 center{};
    float angle = 0;  // radians
    bool isTrigger = false;
    int layer = 0;
    float friction = 0;
    float bounciness = 0;
  };

  // When the collider joined the world; queries and reports break ties by it, so runs repeat exactly.
  std::uint64_t RegistrationOrder() const { return serial_; }

 protected:
  // A setting changed: the fixture is matched again at the next sync.
  void Changed() { settingsChanged_ = true; }

 private:
  friend class PhysicsWorld;
  friend class TriggerPass;

  Vector2 offset_{};
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  PhysicsWorld* world_ = nullptr;
  std::uint64_t serial_ = 0;  // registration order, for deterministic reporting
  Rigidbody2D* attached_ = nullptr;
  // Inside the physics folder: the shape as built at the last sync (a solid collider's fixture, or a trigger's
  // own shape, which Box2D never sees), where it stands now, and whether it takes part in the trigger pass.
  // A solid collider made a trigger keeps its fixture, switched off and weightless.
  const b2Shape* BuiltShape() const;
  b2Transform BuiltPose() const;
  bool InTriggerPass() const;

  b2Body* ownStaticBody_ = nullptr;  // for a solid collider without a Rigidbody2D
  b2Fixture* fixture_ = nullptr;     // solid colliders, and those made triggers since
  std::unique_ptr<SensorShape> sensor_;  // triggers only
  Built built_{};
  // What the last sync saw, so a collider nothing has touched since is passed by.
  bool settingsChanged_ = true;
  std::uint64_t syncedAt_ = 0;  // a Transform::Now() tick
  Vector2 syncedScale_{};
  // What the trigger pass saw at the last step: a collider that neither moved nor changed since keeps its
  // overlaps with others like it without asking the broad phase again.
  struct PassPose {
    float x = 0, y = 0, sin = 0, cos = 1;
  };
  PassPose passPose_{};
  struct PassBox {
    float lowX = 0, lowY = 0, highX = 0, highY = 0;
  };
  PassBox passBox_{};         // its box at that pose, kept for the next pass while it stays there
  bool passSeen_ = false;     // took part in the last pass
  bool passChanged_ = true;   // shape made, reshaped or refiltered since
  int passIndex_ = -1;        // its mover in the pass now running, -1 when it takes no part
};

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; Changed(); }
  Outline LocalOutline() const override { return {true, radius_, {}}; }

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; Changed(); }
  Outline LocalOutline() const override { return {false, 0, size_}; }

 private:
  Vector2 size_{1, 1};
};

// What each side of a contact receives: `collider` is the other side, `otherCollider` is this side.
// The normal points from the other collider towards this one.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the other side's body, null for a static collider
  GameObject* gameObject = nullptr;  // the other side's object
  Vector2 point{};
  Vector2 normal{};
  Vector2 relativeVelocity{};  // the other side's velocity minus this side's, at the start of contact
};

}  // namespace engine
