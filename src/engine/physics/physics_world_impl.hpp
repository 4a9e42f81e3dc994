// Inside the physics folder: what the physics world keeps of Box2D — its world, the contact filter that applies
// our layer matrix, the listener that turns Box2D contacts into collision reports — and our own passes.
#pragma once

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/contact_events.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/trigger_pass.hpp"

namespace engine {

struct PhysicsWorld::Impl : b2ContactFilter, b2ContactListener {
  Impl(const PhysicsWorld& owner, Vector2 gravity) : owner(owner), world(ToB2(gravity)) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
    // A sleeping body never meets a trigger that appears over it, so nothing sleeps.
    world.SetAllowSleeping(false);
  }
  ~Impl() override = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Contacts only between solid fixtures whose layers collide (a switched-off fixture, see SyncCollider, meets
  // nothing here; the trigger pass finds its overlaps).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return !a->IsSensor() && !b->IsSensor() && owner.LayersCollide(ColliderOf(*a).Layer(), ColliderOf(*b).Layer());
  }
  // Called inside Box2D's step, where nothing may change the world: only note the contact for later.
  void BeginContact(b2Contact* contact) override { Note(*contact, true); }
  void EndContact(b2Contact* contact) override { Note(*contact, false); }

  void Note(b2Contact& contact, bool enter) {
    ContactReport report{
        ContactKind::Collision, {&ColliderOf(*contact.GetFixtureA()), &ColliderOf(*contact.GetFixtureB())}, enter};
    if (enter) {
      b2WorldManifold manifold;
      contact.GetWorldManifold(&manifold);
      const int count = std::max(contact.GetManifold()->pointCount, 1);
      b2Vec2 point = manifold.points[0];
      if (count == 2) point = 0.5f * (manifold.points[0] + manifold.points[1]);
      const b2Body& bodyA = *contact.GetFixtureA()->GetBody();
      const b2Body& bodyB = *contact.GetFixtureB()->GetBody();
      report.point = FromB2(point);
      report.normal = FromB2(manifold.normal);
      report.relativeVelocity =
          FromB2(bodyB.GetLinearVelocityFromWorldPoint(point) - bodyA.GetLinearVelocityFromWorldPoint(point));
    }
    events.Queue(report);
  }

  const PhysicsWorld& owner;
  ContactEvents events;
  TriggerPass triggers;
  OverlapSet volumes;
  std::vector<ContactPair> volumesNow;  // reused by every volume pass
  b2World world;  // last, so it goes first and its bodies never outlive the bookkeeping above
};

}  // namespace engine
