// A 2-D physics body on a game object: body type, simulated flag, velocity, mass, gravity scale, forces and
// constraints. Settings are kept here and handed to the world at its next step, so any change is safe anywhere.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// Force: acts during the next step, so velocity changes by force × step ÷ mass. Impulse: velocity changes by
// impulse ÷ mass at the next step.
enum class ForceMode2D { Force, Impulse };

// Combinable flags, e.g. FreezePositionY | FreezeRotation.
enum class RigidbodyConstraints2D : unsigned {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Rigidbody2D : public Component {
 public:
  BodyType Type() const { return type_; }
  void SetType(BodyType type) { type_ = type; }
  bool IsKinematic() const { return type_ == BodyType::Kinematic; }
  // Switches between kinematic and dynamic, the way a held ball is taken and released.
  void SetKinematic(bool kinematic) { type_ = kinematic ? BodyType::Kinematic : BodyType::Dynamic; }

  // Off: the body freezes where it is, meets nothing, and every overlap it had ends (exits are reported).
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated) { simulated_ = simulated; }

  // World units per second; the value read after a step is the simulated one.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degreesPerSecond);

  float Mass() const { return mass_; }
  void SetMass(float mass);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale) { gravityScale_ = scale; }
  RigidbodyConstraints2D Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints) { constraints_ = constraints; }

  // Only dynamic bodies react; the push is used up by the next step.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ReferenceWorld;
  friend class Collider2D;

  BodyType type_ = BodyType::Dynamic;
  bool simulated_ = true;
  Vector2 velocity_{};
  float angularVelocity_ = 0;
  float mass_ = 1;
  float gravityScale_ = 1;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;

  // Pending until the world's next step.
  bool velocityDirty_ = false;
  bool angularVelocityDirty_ = false;
  bool massDirty_ = true;
  Vector2 pendingForce_{};
  Vector2 pendingImpulse_{};

  // World-side state.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Vector2 syncedPosition_{};  // the object's world pose when it was last handed to or taken from the body
  float syncedRotation_ = 0;
};

}  // namespace engine
