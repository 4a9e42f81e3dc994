// Inside the physics folder: our own trigger overlap pass. Box2D forms no contacts for kinematic or static
// pairs and skips sensors when it sweeps fast bodies, so after each step we query its broad phase, confirm
// with exact shape tests, and sweep every collider that moved during the step so a fast ball cannot skip a
// thin zone.
#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_events.hpp"

namespace engine {

class TriggerPass {
 public:
  using PairFilter = std::function<bool(const Collider2D&, const Collider2D&)>;

  // Remembers where every collider starts the step; call after transforms are pulled, before Box2D steps.
  void Snapshot(const std::vector<Collider2D*>& colliders);
  // Finds the trigger pairs overlapping now (or crossed during the step) and queues enters and exits.
  void Run(b2World& world, const std::vector<Collider2D*>& colliders, const PairFilter& canTrigger,
           ContactEvents& events);
  void Forget(const Collider2D& collider) { overlaps_.Forget(collider); }
  void Clear() { overlaps_.Clear(); }

 private:
  struct Mover {
    Collider2D* collider;
    b2Transform start;
    b2Transform end;
  };
  // In Box2D now, on a simulated body.
  static bool Participates(const Collider2D& collider);
  Mover MoverOf(Collider2D& collider) const;
  std::vector<Collider2D*> Candidates(b2World& world, const Mover& mover) const;
  static bool Crossed(const Mover& a, const Mover& b);

  std::unordered_map<const Collider2D*, b2Transform> starts_;  // looked up, never iterated
  OverlapSet overlaps_;
};

}  // namespace engine
