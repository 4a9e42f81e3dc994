// The separate "3-D" channel: sphere colliders and box volumes that overlap only each other and report
// OnTriggerEnter/OnTriggerExit. The game has no depth, so every shape sits on the plane z = 0 and follows its
// object's transform; the channel ignores 2-D bodies, layers and the collision matrix.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class PhysicsWorld;

class Collider3D : public Component {
 public:
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  // A pair reports only when at least one side is a trigger.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { isTrigger_ = trigger; }

  // Spheres meet volumes and other spheres; two volumes never meet.
  virtual bool IsSphere() const = 0;
  // World-space centre: the object's position plus the offset (rotated and scaled with the object).
  Vector2 Center() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider3D(bool trigger) : isTrigger_(trigger) {}

 private:
  friend class PhysicsWorld;
  Vector2 offset_{};
  bool isTrigger_;
  PhysicsWorld* world_ = nullptr;
};

class SphereCollider : public Collider3D {
 public:
  SphereCollider() : Collider3D(false) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // The radius grown by the object's largest scale.
  float WorldRadius() const;
  bool IsSphere() const override { return true; }

 private:
  float radius_ = 0.5f;
};

// A trigger box (a catch volume); turns with its object.
class BoxVolume : public Collider3D {
 public:
  BoxVolume() : Collider3D(true) {}
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  bool IsSphere() const override { return false; }
  bool OverlapsSphere(const SphereCollider& sphere) const;

 private:
  Vector2 size_{1, 1};
};

// True when the two shapes overlap (touching counts).
bool Overlaps(const Collider3D& a, const Collider3D& b);

}  // namespace engine
