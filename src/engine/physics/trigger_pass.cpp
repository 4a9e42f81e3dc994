#include "engine/physics/trigger_pass.hpp"

#include <algorithm>

#include "engine/physics/box2d_convert.hpp"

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

// Collects the distinct colliders whose broad-phase boxes touch the query box.
struct Collect : b2QueryCallback {
  std::vector<Collider2D*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = &ColliderOf(*fixture);
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return true;
  }
};

}  // namespace

bool TriggerPass::Participates(const Collider2D& c) { return c.fixture_ && c.fixture_->GetBody()->IsEnabled(); }

void TriggerPass::Snapshot(const std::vector<Collider2D*>& colliders) {
  starts_.clear();
  for (Collider2D* c : colliders)
    if (Participates(*c)) starts_.emplace(c, c->fixture_->GetBody()->GetTransform());
}

void TriggerPass::Run(b2World& world, const std::vector<Collider2D*>& colliders, const PairFilter& canTrigger,
                      ContactEvents& events) {
  std::vector<ContactPair> now, passed;
  const auto seen = [&](const ContactPair& p) {
    return std::find(now.begin(), now.end(), p) != now.end() ||
           std::find(passed.begin(), passed.end(), p) != passed.end();
  };
  for (Collider2D* c : colliders) {
    if (!Participates(*c)) continue;
    const Mover self = MoverOf(*c);
    // A still, solid collider is found by the triggers' own queries.
    if (!c->IsTrigger() && SamePose(self.start, self.end)) continue;
    for (Collider2D* d : Candidates(world, self)) {
      const ContactPair pair{c, d};
      if (d == c || !Participates(*d) || !canTrigger(*c, *d) || seen(pair)) continue;
      const Mover other = MoverOf(*d);
      if (b2TestOverlap(c->fixture_->GetShape(), 0, d->fixture_->GetShape(), 0, self.end, other.end))
        now.push_back(pair);
      else if (!overlaps_.Contains(pair) && Crossed(self, other))
        passed.push_back(pair);
    }
  }
  overlaps_.Update(ContactKind::Trigger, std::move(now), passed, events);
}

TriggerPass::Mover TriggerPass::MoverOf(Collider2D& c) const {
  const b2Transform& end = c.fixture_->GetBody()->GetTransform();
  const auto it = starts_.find(&c);
  return {&c, it == starts_.end() ? end : it->second, end};
}

std::vector<Collider2D*> TriggerPass::Candidates(b2World& world, const Mover& mover) const {
  Collect collect;
  world.QueryAABB(&collect, SweptBox(*mover.collider->fixture_->GetShape(), mover.start, mover.end));
  // The broad phase reports in tree order; creation order keeps the callbacks reproducible.
  std::sort(collect.found.begin(), collect.found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->RegistrationOrder() < b->RegistrationOrder(); });
  return collect.found;
}

// Whether the two shapes met somewhere along their straight paths through the step (rotation ignored).
bool TriggerPass::Crossed(const Mover& a, const Mover& b) {
  if (SamePose(a.start, a.end) && SamePose(b.start, b.end)) return false;
  b2ShapeCastInput input;
  input.proxyA.Set(a.collider->fixture_->GetShape(), 0);
  input.proxyB.Set(b.collider->fixture_->GetShape(), 0);
  input.transformA = a.start;
  input.transformB = b.start;
  input.translationB = (b.end.p - b.start.p) - (a.end.p - a.start.p);
  b2ShapeCastOutput output;
  return b2ShapeCast(&output, &input);
}

}  // namespace engine
