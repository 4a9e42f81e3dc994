// A bare Box2D world copied from a PhysicsWorld's solid bodies and shapes (no triggers, no layers, none of our
// passes), stepped with the same settings and kept in the game's poses: the floor our own step is measured against.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

class b2Body;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class ReferenceWorld {
 public:
  // Copies every enabled body as it stands now, with its velocity, mass and solid fixtures.
  explicit ReferenceWorld(const PhysicsWorld& world);
  ~ReferenceWorld();
  ReferenceWorld(const ReferenceWorld&) = delete;
  ReferenceWorld& operator=(const ReferenceWorld&) = delete;

  // Puts every copied body where the game's is now, moving as it moves, so the next step does the same work.
  void Follow(const PhysicsWorld& world);
  // One step of `seconds` (usually the game's fixed step).
  void Step(float seconds);
  std::size_t BodyCount() const;
  std::size_t FixtureCount() const { return fixtures_; }

 private:
  std::unique_ptr<b2World> world_;
  std::unordered_map<const Rigidbody2D*, b2Body*> copies_;
  int velocityIterations_;
  int positionIterations_;
  std::size_t fixtures_ = 0;
};

}  // namespace engine
