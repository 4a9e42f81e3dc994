#include "engine/physics/trigger_pass.hpp"

#include <algorithm>
#include <cassert>

#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

bool SamePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

b2AABB SweptBox(const b2Shape& shape, const b2Transform& start, const b2Transform& end) {
  b2AABB a, b;
  shape.ComputeAABB(&a, start, 0);
  shape.ComputeAABB(&b, end, 0);
  a.Combine(b);
  return a;
}

// Collects the colliders whose broad-phase boxes touch the query box (one fixture each, so each comes once).
struct Collect : b2QueryCallback {
  explicit Collect(std::vector<Collider2D*>& out) : found(out) {}
  std::vector<Collider2D*>& found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(&ColliderOf(*fixture));
    return true;
  }
};

std::uint64_t Order(const Component* c) { return static_cast<const Collider2D*>(c)->RegistrationOrder(); }

bool ReportedBefore(const ContactPair& x, const ContactPair& y) {
  return Order(x.a) != Order(y.a) ? Order(x.a) < Order(y.a) : Order(x.b) < Order(y.b);
}

}  // namespace

bool TriggerPass::Participates(const Collider2D& c) { return c.fixture_ && c.fixture_->GetBody()->IsEnabled(); }

void TriggerPass::Snapshot(const std::vector<Collider2D*>& colliders) {
  starts_.resize(colliders.size());
  for (std::size_t i = 0; i < colliders.size(); ++i)
    if (Participates(*colliders[i])) starts_[i] = colliders[i]->fixture_->GetBody()->GetTransform();
}

void TriggerPass::Run(b2World& world, const std::vector<Collider2D*>& colliders, const PhysicsWorld& rules,
                      ContactEvents& events) {
  GatherMovers(colliders);
  now_.clear();
  passed_.clear();
  judged_.Clear();
  // Two colliders that stayed exactly as they were overlap as they did.
  for (const ContactPair& p : overlaps_.Pairs()) {
    const Mover* a = MoverOf(p.a);
    const Mover* b = MoverOf(p.b);
    if (a && b && !a->active && !b->active) now_.push_back(Oriented(*a, *b));
  }
  for (const Mover& self : movers_) {
    if (!self.active) continue;
    Query(world, self);
    for (Collider2D* d : found_) {
      const Mover* other = MoverOf(d);
      if (!other || d == self.collider || !rules.CanTrigger(*self.collider, *d) || !judged_.Insert({self.collider, d}))
        continue;
      Judge(self, *other);
    }
  }
  std::sort(now_.begin(), now_.end(), ReportedBefore);
  std::sort(passed_.begin(), passed_.end(), ReportedBefore);
  overlaps_.Update(ContactKind::Trigger, now_, passed_, events);
  Remember();
}

void TriggerPass::GatherMovers(const std::vector<Collider2D*>& colliders) {
  assert(starts_.size() == colliders.size() && "no collider comes or goes between the snapshot and the pass");
  movers_.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider2D& c = *colliders[i];
    c.passIndex_ = -1;
    if (!Participates(c)) {
      c.passSeen_ = false;
      continue;
    }
    const b2Transform& end = c.fixture_->GetBody()->GetTransform();
    b2Transform last;
    last.p.Set(c.passPose_.x, c.passPose_.y);
    last.q.s = c.passPose_.sin;
    last.q.c = c.passPose_.cos;
    const bool moved = !SamePose(starts_[i], end);
    const bool active = moved || c.passChanged_ || !c.passSeen_ || !SamePose(last, end);
    c.passIndex_ = static_cast<int>(movers_.size());
    movers_.push_back({&c, starts_[i], end, moved, active});
  }
}

TriggerPass::Mover* TriggerPass::MoverOf(const Component* collider) {
  const int index = static_cast<const Collider2D*>(collider)->passIndex_;
  return index < 0 ? nullptr : &movers_[static_cast<std::size_t>(index)];
}

void TriggerPass::Query(b2World& world, const Mover& mover) {
  found_.clear();
  Collect collect(found_);
  world.QueryAABB(&collect, SweptBox(*mover.collider->fixture_->GetShape(), mover.start, mover.end));
}

// A walk over the colliders in registration order, where every trigger and every collider that moved looks
// for its overlaps, meets a pair first from its earlier member if that one looks, else from the later one.
ContactPair TriggerPass::Oriented(const Mover& a, const Mover& b) {
  const bool aFirst = a.collider->RegistrationOrder() < b.collider->RegistrationOrder();
  const Mover& early = aFirst ? a : b;
  const Mover& late = aFirst ? b : a;
  const bool earlyLooks = early.collider->IsTrigger() || early.moved;
  return earlyLooks ? ContactPair{early.collider, late.collider} : ContactPair{late.collider, early.collider};
}

void TriggerPass::Judge(const Mover& x, const Mover& y) {
  const ContactPair pair = Oriented(x, y);
  const Mover& a = pair.a == x.collider ? x : y;
  const Mover& b = pair.a == x.collider ? y : x;
  const b2Fixture& fa = *a.collider->fixture_;
  const b2Fixture& fb = *b.collider->fixture_;
  if (BoxesMayTouch(fa, fb.GetAABB(0)) && b2TestOverlap(fa.GetShape(), 0, fb.GetShape(), 0, a.end, b.end))
    now_.push_back(pair);
  else if (!overlaps_.Contains(pair) && Crossed(a, b))
    passed_.push_back(pair);
}

// Whether the two shapes met somewhere along their straight paths through the step (rotation ignored).
bool TriggerPass::Crossed(const Mover& a, const Mover& b) {
  if (!a.moved && !b.moved) return false;
  b2ShapeCastInput input;
  input.proxyA.Set(a.collider->fixture_->GetShape(), 0);
  input.proxyB.Set(b.collider->fixture_->GetShape(), 0);
  input.transformA = a.start;
  input.transformB = b.start;
  input.translationB = (b.end.p - b.start.p) - (a.end.p - a.start.p);
  b2ShapeCastOutput output;
  return b2ShapeCast(&output, &input);
}

void TriggerPass::Remember() {
  for (const Mover& m : movers_) {
    Collider2D& c = *m.collider;
    c.passPose_ = {m.end.p.x, m.end.p.y, m.end.q.s, m.end.q.c};
    c.passSeen_ = true;
    c.passChanged_ = false;
  }
}

}  // namespace engine
