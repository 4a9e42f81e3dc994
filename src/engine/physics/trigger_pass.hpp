// Inside the physics folder: our own trigger overlap pass. Box2D forms no contacts for kinematic or static
// pairs and skips sensors when it sweeps fast bodies, so after each step we query its broad phase, confirm
// with exact shape tests, and sweep every collider that moved during the step so a fast ball cannot skip a
// thin zone. Only colliders that moved or changed query; pairs of colliders that stayed as they were keep
// what they had. Reports come in the order of the colliders' registration, whoever found the pair.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_events.hpp"

namespace engine {

class PhysicsWorld;

class TriggerPass {
 public:
  // Remembers where every collider starts the step; call after transforms are pulled, before Box2D steps.
  void Snapshot(const std::vector<Collider2D*>& colliders);
  // Finds the trigger pairs overlapping now (or crossed during the step) among those `rules` lets report, and
  // queues enters and exits.
  void Run(b2World& world, const std::vector<Collider2D*>& colliders, const PhysicsWorld& rules,
           ContactEvents& events);
  void Forget(const Collider2D& collider) { overlaps_.Forget(collider); }
  void Clear() { overlaps_.Clear(); }

 private:
  struct Mover {
    Collider2D* collider;
    b2Transform start;
    b2Transform end;
    bool moved;   // during this step
    bool active;  // moved, or changed since the last pass: it looks for its overlaps again
  };
  // In Box2D now, on a simulated body.
  static bool Participates(const Collider2D& collider);
  void GatherMovers(const std::vector<Collider2D*>& colliders);
  Mover* MoverOf(const Component* collider);
  void Query(b2World& world, const Mover& mover);
  // The pair as a pass over every collider in registration order would have met it first.
  static ContactPair Oriented(const Mover& a, const Mover& b);
  void Judge(const Mover& a, const Mover& b);
  static bool Crossed(const Mover& a, const Mover& b);
  void Remember();

  // Reused from step to step.
  std::vector<b2Transform> starts_;  // by the collider's place in the list at the snapshot
  std::vector<Mover> movers_;
  std::vector<Collider2D*> found_;
  std::vector<ContactPair> now_;
  std::vector<ContactPair> passed_;
  PairSet judged_;
  OverlapSet overlaps_;
};

}  // namespace engine
