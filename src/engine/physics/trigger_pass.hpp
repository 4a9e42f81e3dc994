// Inside the physics folder: our own trigger overlap pass, outside Box2D. Triggers are shapes of our own (see
// sensor_shape.hpp); after each step every collider taking part gets the box it swept through the step, a sweep
// along x over those boxes (sorted by their left edges) finds the pairs that may meet, and exact shape tests
// confirm them, with a cast along each one's path through the step so a fast ball cannot skip a thin zone. Only
// pairs with a collider that moved or changed are tested; pairs of colliders that stayed as they were keep what
// they had. Reports come in the order of the colliders' registration, whoever found the pair.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_events.hpp"
#include "engine/physics/layer_mask.hpp"

namespace engine {

class PhysicsWorld;

class TriggerPass {
 public:
  // Remembers where every collider starts the step; call after transforms are pulled, before Box2D steps.
  void Snapshot(const std::vector<Collider2D*>& colliders);
  // Finds the trigger pairs overlapping now (or crossed during the step) among those `rules` lets report, and
  // queues enters and exits.
  void Run(const std::vector<Collider2D*>& colliders, const PhysicsWorld& rules, ContactEvents& events);
  void Forget(const Collider2D& collider) { overlaps_.Forget(collider); }
  void Clear() { overlaps_.Clear(); }

 private:
  struct Mover {
    Collider2D* collider;
    const b2Shape* shape;
    b2Transform start;
    b2Transform end;
    b2AABB box;    // around the shape where it ends the step
    b2AABB swept;  // around its whole path through the step
    bool moved;    // during this step
    bool active;   // moved, or changed since the last pass: its pairs are tested again
    bool trigger;
    const Rigidbody2D* body;  // the collider's, null for a static one
    int layer;
    LayerMask meets;  // the layers its layer collides with
  };
  // A mover's swept box in the sweep's list, with what the sweep asks of every pair, packed together.
  struct Edge {
    float left, right, low, high;
    int mover;
    bool active;
    bool trigger;
  };
  void GatherMovers(const std::vector<Collider2D*>& colliders, const PhysicsWorld& rules);
  Mover* MoverOf(const Component* collider);
  // Every pair whose swept boxes touch, with a trigger in it and a collider that looks again, that may report,
  // goes to Judge.
  void Sweep();
  // Orders edges_ by left edge (ties by mover), from the order the last step left: it changes little.
  void SortEdges();
  // A trigger in the pair, a body on at least one side and not the same one on both, layers that collide.
  static bool MayReport(const Mover& a, const Mover& b);
  // The pair as a pass over every collider in registration order would have met it first.
  static ContactPair Oriented(const Mover& a, const Mover& b);
  void Judge(const Mover& a, const Mover& b);
  static bool Crossed(const Mover& a, const Mover& b);
  void Remember();

  // Reused from step to step.
  std::vector<b2Transform> starts_;  // by the collider's place in the list at the snapshot
  std::vector<Mover> movers_;
  std::vector<Edge> edges_;  // by left edge; kept from step to step, as the next sort's starting order
  std::vector<std::size_t> active_;  // the places in edges_ of the active movers, in its order
  std::vector<ContactPair> now_;
  std::vector<ContactPair> passed_;
  OverlapSet overlaps_;
};

}  // namespace engine
