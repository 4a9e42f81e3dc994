// The physics world's ray and circle queries (the ground probe and the ball's fall prediction): Box2D's tree for
// the solid colliders, then, when queries see triggers, the triggers' own shapes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/physics/sensor_shape.hpp"

namespace engine {
namespace {

// Box2D needs a finite ray; nothing in a court is this far away.
constexpr float kLongestQuery = 1e5f;

// Keeps the closest hit; equal distances go to the collider created first, so results do not depend on
// the broad phase's order.
struct ClosestHit {
  std::optional<RaycastHit2D> hit;
  std::uint64_t serial = 0;
  void Offer(const RaycastHit2D& candidate, std::uint64_t candidateSerial) {
    if (hit &&
        (candidate.distance > hit->distance || (candidate.distance == hit->distance && candidateSerial > serial)))
      return;
    hit = candidate;
    serial = candidateSerial;
  }
};

// The callbacks hold their filters by value (no std::function), so a query allocates nothing: the ball's fall
// prediction runs fifteen of them every frame.
template <class Accept>
struct RayCallback : b2RayCastCallback {
  RayCallback(Accept a, float l) : accept(std::move(a)), length(l) {}
  Accept accept;
  float length = 0;
  ClosestHit closest;
  float nearest = 1;  // the fraction of the closest hit so far
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D& c = ColliderOf(*fixture);
    if (!accept(c)) return -1;  // ignore it and go on
    Offer(c, point, normal, fraction);
    // The rest of the ray only up to the closest hit: Box2D still reports shapes hit at that very fraction,
    // so a tie still goes to the collider created first.
    return nearest;
  }
  void Offer(Collider2D& c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    closest.Offer({FromB2(point), FromB2(normal), fraction * length, &c}, c.RegistrationOrder());
    nearest = std::min(nearest, fraction);
  }
};

template <class Visit>
struct BoxCallback : b2QueryCallback {
  explicit BoxCallback(Visit v) : visit(std::move(v)) {}
  Visit visit;
  bool ReportFixture(b2Fixture* fixture) override {
    visit(*fixture);
    return true;
  }
};

float QueryLength(float distance) {
  return std::isfinite(distance) ? std::min(distance, kLongestQuery) : kLongestQuery;
}

}  // namespace

template <class Visit>
void PhysicsWorld::VisitSensors(LayerMask mask, const b2AABB& box, Visit visit) const {
  if (!settings_.queriesHitTriggers) return;
  for (Collider2D* c : sensors_) {
    if (!c->sensor_ || !PassesQuery(*c, mask) || !c->InTriggerPass()) continue;
    const b2Transform pose = c->BuiltPose();
    b2AABB own;
    c->sensor_->Shape().ComputeAABB(&own, pose, 0);
    if (b2TestOverlap(own, box)) visit(*c, c->sensor_->Shape(), pose);
  }
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  const Vector2 unit = direction.Normalized();
  if (unit == Vector2{} || !(distance > 0)) return std::nullopt;
  SyncForQuery();
  RayCallback callback([&](const Collider2D& c) { return PassesQuery(c, mask); }, QueryLength(distance));
  b2RayCastInput ray{ToB2(origin), ToB2(origin + unit * callback.length), 1};
  impl_->world.RayCast(&callback, ray.p1, ray.p2);
  b2AABB box{b2Min(ray.p1, ray.p2), b2Max(ray.p1, ray.p2)};
  VisitSensors(mask, box, [&](Collider2D& c, const b2Shape& shape, const b2Transform& pose) {
    b2RayCastOutput out;
    if (shape.RayCast(&out, ray, pose, 0)) callback.Offer(c, ray.p1 + out.fraction * (ray.p2 - ray.p1), out.normal, out.fraction);
  });
  return callback.closest.hit;
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
  const std::optional<RaycastHit2D> hit = CircleCast(center, radius, {}, 0, mask);
  return hit ? hit->collider : nullptr;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  SyncForQuery();
  b2CircleShape probe;
  probe.m_p = ToB2(center);
  probe.m_radius = radius;
  b2AABB box;
  probe.ComputeAABB(&box, b2Transform{b2Vec2_zero, b2Rot(0)}, 0);
  std::vector<Collider2D*> found;
  const auto test = [&](Collider2D& c, const b2Shape& shape, const b2Transform& pose) {
    if (b2TestOverlap(&probe, 0, &shape, 0, b2Transform{b2Vec2_zero, b2Rot(0)}, pose)) found.push_back(&c);
  };
  BoxCallback callback([&](b2Fixture& f) {
    Collider2D& c = ColliderOf(f);
    if (PassesQuery(c, mask) && BoxesMayTouch(f, box)) test(c, *f.GetShape(), f.GetBody()->GetTransform());
  });
  impl_->world.QueryAABB(&callback, box);
  VisitSensors(mask, box, test);
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->RegistrationOrder() < b->RegistrationOrder(); });
  return found;
}

std::optional<RaycastHit2D> PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                                     LayerMask mask) {
  SyncForQuery();
  const Vector2 unit = direction.Normalized();
  const float length = unit == Vector2{} ? 0.0f : QueryLength(std::max(distance, 0.0f));
  const b2Transform identity{b2Vec2_zero, b2Rot(0)};
  b2CircleShape probe;
  probe.m_p = ToB2(origin);
  probe.m_radius = radius;
  b2AABB probeBox;
  probe.ComputeAABB(&probeBox, identity, 0);
  ClosestHit closest;
  // `near`: the shape's box touches the probe's at its start.
  const auto test = [&](Collider2D& c, const b2Shape& shape, const b2Transform& xf, bool near) {
    // Overlapping at the start: a hit at distance zero, where the probe stands.
    if (near && b2TestOverlap(&probe, 0, &shape, 0, identity, xf))
      return closest.Offer({origin, -unit, 0, &c}, c.RegistrationOrder());
    if (length == 0) return;
    b2ShapeCastInput input;
    input.proxyA.Set(&shape, 0);
    input.proxyB.Set(&probe, 0);
    input.transformA = xf;
    input.transformB = identity;
    input.translationB = ToB2(unit * length);
    b2ShapeCastOutput output;
    if (b2ShapeCast(&output, &input))
      closest.Offer({FromB2(output.point), FromB2(output.normal), output.lambda * length, &c}, c.RegistrationOrder());
  };
  BoxCallback callback([&](b2Fixture& f) {
    Collider2D& c = ColliderOf(f);
    if (PassesQuery(c, mask)) test(c, *f.GetShape(), f.GetBody()->GetTransform(), BoxesMayTouch(f, probeBox));
  });
  b2AABB swept = probeBox, end;
  probe.ComputeAABB(&end, b2Transform{ToB2(unit * length), b2Rot(0)}, 0);
  swept.Combine(end);
  impl_->world.QueryAABB(&callback, swept);
  VisitSensors(mask, swept, [&](Collider2D& c, const b2Shape& shape, const b2Transform& xf) { test(c, shape, xf, true); });
  return closest.hit;
}

}  // namespace engine
