#include "engine/physics/trigger_pass.hpp"

#include <algorithm>
#include <cassert>

#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sensor_shape.hpp"

namespace engine {
namespace {

bool SamePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// The shape's tight box at a pose, grown by a margin far wider than the hair by which the exact test still
// accepts shapes apart, so the boxes never turn away a pair the exact test would take.
b2AABB BoxAt(const b2Shape& shape, const b2Transform& pose) {
  constexpr float kMargin = 1e-3f;
  b2AABB box;
  shape.ComputeAABB(&box, pose, 0);
  box.lowerBound -= b2Vec2(kMargin, kMargin);
  box.upperBound += b2Vec2(kMargin, kMargin);
  return box;
}

// The largest gap between the two polygons along one of `a`'s edge normals (negative: sunk into each other).
float MaxSeparation(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb) {
  const b2Transform relative = b2MulT(xa, xb);
  b2Vec2 vertices[b2_maxPolygonVertices];
  for (int j = 0; j < b.m_count; ++j) vertices[j] = b2Mul(relative, b.m_vertices[j]);
  float largest = -b2_maxFloat;
  for (int i = 0; i < a.m_count; ++i) {
    float nearest = b2_maxFloat;
    for (int j = 0; j < b.m_count; ++j) nearest = std::min(nearest, b2Dot(a.m_normals[i], vertices[j] - a.m_vertices[i]));
    largest = std::max(largest, nearest);
  }
  return largest;
}

// The polygon's corners in the world when it is a box standing square to the axes (the zones of characters
// that never turn), so two of them can be met by their coordinates alone.
bool UprightBox(const b2PolygonShape& p, const b2Transform& xf, b2Vec2& low, b2Vec2& high) {
  if (p.m_count != 4 || xf.q.s != 0 || xf.q.c != 1) return false;
  for (int i = 0; i < 2; ++i)
    if (p.m_normals[i].x != 0 && p.m_normals[i].y != 0) return false;
  low = high = p.m_vertices[0];
  for (int i = 1; i < 4; ++i) {
    low = b2Min(low, p.m_vertices[i]);
    high = b2Max(high, p.m_vertices[i]);
  }
  low += xf.p;
  high += xf.p;
  return true;
}

// How far from touching a closed form must find two shapes to settle the pair alone. Box2D's exact test counts
// shapes up to a hair apart (its distance search stops at ten float epsilons) as touching, and a character that
// walks up to a zone stops exactly against it often: speeds and steps put positions on a grid. A pair that close
// goes to that same test, so it is judged as Box2D judges it, to the step.
constexpr float kUndecided = 1e-4f;

enum class Verdict { Apart, Overlapping, Undecided };

// Two upright boxes with rounded rims of `rims` together: their gap is the distance between the rectangles.
Verdict UprightBoxesMeet(b2Vec2 lowA, b2Vec2 highA, b2Vec2 lowB, b2Vec2 highB, float rims) {
  const float gx = std::max({lowB.x - highA.x, lowA.x - highB.x, 0.0f});
  const float gy = std::max({lowB.y - highA.y, lowA.y - highB.y, 0.0f});
  const float squared = gx * gx + gy * gy;
  if (squared > (rims + kUndecided) * (rims + kUndecided)) return Verdict::Apart;
  if (rims > kUndecided && squared < (rims - kUndecided) * (rims - kUndecided)) return Verdict::Overlapping;
  return Verdict::Undecided;
}

// A circle against a circle or a polygon through Box2D's own contact tests, asked with the circle's radius
// shrunk and grown by the undecided margin. Those tests only compare distances with the radius, so a circle that
// touches shrunk touches grown too: the shrunk one, which settles most pairs (a zone a character stands in), is
// asked first.
Verdict RoundMeet(const b2Shape& other, const b2Transform& xo, const b2CircleShape& circle, const b2Transform& xc) {
  const auto touches = [&](float radius) {
    b2CircleShape probe = circle;
    probe.m_radius = radius;
    b2Manifold manifold;
    if (other.GetType() == b2Shape::e_circle)
      b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(&other), xo, &probe, xc);
    else
      b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&other), xo, &probe, xc);
    return manifold.pointCount > 0;
  };
  if (circle.m_radius > kUndecided && touches(circle.m_radius - kUndecided)) return Verdict::Overlapping;
  return touches(circle.m_radius + kUndecided) ? Verdict::Undecided : Verdict::Apart;
}

// Two polygons are parted or sunk into each other along their edge normals; a gap along a normal is no more
// than the distance between them.
Verdict PolygonsMeet(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb) {
  b2Vec2 lowA, highA, lowB, highB;
  const float rims = a.m_radius + b.m_radius;
  if (UprightBox(a, xa, lowA, highA) && UprightBox(b, xb, lowB, highB))
    return UprightBoxesMeet(lowA, highA, lowB, highB, rims);
  const float gap = std::max(MaxSeparation(a, xa, b, xb), MaxSeparation(b, xb, a, xa));
  if (gap > rims + kUndecided) return Verdict::Apart;
  return gap <= 0 ? Verdict::Overlapping : Verdict::Undecided;
}

// Whether the two shapes overlap (touching counts, each shape's rounded rim included), exactly as b2TestOverlap
// decides: the pairs triggers make are settled in closed form when they are clearly apart or clearly sunk in,
// and only those within a hair of touching ask the general search.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  Verdict verdict;
  if (b.GetType() == b2Shape::e_circle)
    verdict = RoundMeet(a, xa, static_cast<const b2CircleShape&>(b), xb);
  else if (a.GetType() == b2Shape::e_circle)
    verdict = RoundMeet(b, xb, static_cast<const b2CircleShape&>(a), xa);
  else
    verdict = PolygonsMeet(static_cast<const b2PolygonShape&>(a), xa, static_cast<const b2PolygonShape&>(b), xb);
  if (verdict != Verdict::Undecided) return verdict == Verdict::Overlapping;
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

std::uint64_t Order(const Component* c) { return static_cast<const Collider2D*>(c)->RegistrationOrder(); }

bool ReportedBefore(const ContactPair& x, const ContactPair& y) {
  return Order(x.a) != Order(y.a) ? Order(x.a) < Order(y.a) : Order(x.b) < Order(y.b);
}

}  // namespace

void TriggerPass::Snapshot(const std::vector<Collider2D*>& colliders) {
  starts_.resize(colliders.size());
  for (std::size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i]->InTriggerPass()) starts_[i] = colliders[i]->BuiltPose();
}

void TriggerPass::Run(const std::vector<Collider2D*>& colliders, const PhysicsWorld& rules, ContactEvents& events) {
  GatherMovers(colliders, rules);
  now_.clear();
  passed_.clear();
  // Two colliders that stayed exactly as they were overlap as they did.
  for (const ContactPair& p : overlaps_.Pairs()) {
    const Mover* a = MoverOf(p.a);
    const Mover* b = MoverOf(p.b);
    if (a && b && !a->active && !b->active) now_.push_back(Oriented(*a, *b));
  }
  Sweep();
  std::sort(now_.begin(), now_.end(), ReportedBefore);
  std::sort(passed_.begin(), passed_.end(), ReportedBefore);
  overlaps_.Update(ContactKind::Trigger, now_, passed_, events);
  Remember();
}

void TriggerPass::GatherMovers(const std::vector<Collider2D*>& colliders, const PhysicsWorld& rules) {
  assert(starts_.size() == colliders.size() && "no collider comes or goes between the snapshot and the pass");
  movers_.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider2D& c = *colliders[i];
    c.passIndex_ = -1;
    if (!c.InTriggerPass()) {
      c.passSeen_ = false;
      continue;
    }
    const b2Shape& shape = *c.BuiltShape();
    const b2Transform end = c.BuiltPose();
    b2Transform last;
    last.p.Set(c.passPose_.x, c.passPose_.y);
    last.q.s = c.passPose_.sin;
    last.q.c = c.passPose_.cos;
    const bool moved = !SamePose(starts_[i], end);
    const bool active = moved || c.passChanged_ || !c.passSeen_ || !SamePose(last, end);
    // A collider with the shape it had at the last pass has the box it had there where it stands as it stood
    // then: at the step's end when it stayed, at the step's start when it moved on from there.
    b2AABB lastBox;
    lastBox.lowerBound.Set(c.passBox_.lowX, c.passBox_.lowY);
    lastBox.upperBound.Set(c.passBox_.highX, c.passBox_.highY);
    const bool sameShape = c.passSeen_ && !c.passChanged_;
    const b2AABB box = active ? BoxAt(shape, end) : lastBox;
    b2AABB swept = box;
    if (moved) swept.Combine(sameShape && SamePose(last, starts_[i]) ? lastBox : BoxAt(shape, starts_[i]));
    c.passIndex_ = static_cast<int>(movers_.size());
    const int layer = c.Layer();
    movers_.push_back({&c, &shape, starts_[i], end, box, swept, moved, active, c.IsTrigger(), c.attached_, layer,
                       rules.matrix_[static_cast<std::size_t>(layer)]});
  }
}

TriggerPass::Mover* TriggerPass::MoverOf(const Component* collider) {
  const int index = static_cast<const Collider2D*>(collider)->passIndex_;
  return index < 0 ? nullptr : &movers_[static_cast<std::size_t>(index)];
}

void TriggerPass::SortEdges() {
  // Last step's order, movers that came or went aside, is where the sort starts; the result is the same
  // whatever the start, as no two edges rank alike.
  if (edges_.size() != movers_.size()) {
    edges_.resize(movers_.size());
    for (std::size_t i = 0; i < edges_.size(); ++i) edges_[i].mover = static_cast<int>(i);
  }
  for (Edge& e : edges_) {
    const Mover& m = movers_[static_cast<std::size_t>(e.mover)];
    e = {m.swept.lowerBound.x,
         m.swept.upperBound.x,
         m.swept.lowerBound.y,
         m.swept.upperBound.y,
         e.mover,
         m.active,
         m.trigger};
  }
  const auto before = [](const Edge& x, const Edge& y) {
    return x.left != y.left ? x.left < y.left : x.mover < y.mover;
  };
  for (std::size_t i = 1; i < edges_.size(); ++i) {
    const Edge moving = edges_[i];
    std::size_t at = i;
    for (; at > 0 && before(moving, edges_[at - 1]); --at) edges_[at] = edges_[at - 1];
    edges_[at] = moving;
  }
}

bool TriggerPass::MayReport(const Mover& a, const Mover& b) {
  if (!a.trigger && !b.trigger) return false;
  // Two static colliders never report; a body of any type on either side is enough.
  if ((!a.body && !b.body) || a.body == b.body) return false;
  return MaskHasLayer(a.meets, b.layer);
}

void TriggerPass::Sweep() {
  SortEdges();
  active_.clear();
  for (std::size_t i = 0; i < edges_.size(); ++i)
    if (edges_[i].active) active_.push_back(i);
  // Each pair is met from its member with the lower left edge: an active one looks through every edge after it,
  // one that stays through the active edges after it only, as a pair of two that stay is not tested again.
  const auto meet = [this](const Edge& a, const Edge& b) {
    if ((!a.trigger && !b.trigger) || b.low > a.high || a.low > b.high) return;
    const Mover& x = movers_[static_cast<std::size_t>(a.mover)];
    const Mover& y = movers_[static_cast<std::size_t>(b.mover)];
    if (MayReport(x, y)) Judge(x, y);
  };
  std::size_t nextActive = 0;  // the first of active_ after the edge at hand
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    const Edge& a = edges_[i];
    while (nextActive < active_.size() && active_[nextActive] <= i) ++nextActive;
    if (a.active) {
      for (std::size_t j = i + 1; j < edges_.size() && !(edges_[j].left > a.right); ++j) meet(a, edges_[j]);
    } else {
      for (std::size_t k = nextActive; k < active_.size() && !(edges_[active_[k]].left > a.right); ++k)
        meet(a, edges_[active_[k]]);
    }
  }
}

// A walk over the colliders in registration order, where every trigger and every collider that moved looks
// for its overlaps, meets a pair first from its earlier member if that one looks, else from the later one.
ContactPair TriggerPass::Oriented(const Mover& a, const Mover& b) {
  const bool aFirst = a.collider->RegistrationOrder() < b.collider->RegistrationOrder();
  const Mover& early = aFirst ? a : b;
  const Mover& late = aFirst ? b : a;
  const bool earlyLooks = early.trigger || early.moved;
  return earlyLooks ? ContactPair{early.collider, late.collider} : ContactPair{late.collider, early.collider};
}

void TriggerPass::Judge(const Mover& x, const Mover& y) {
  const ContactPair pair = Oriented(x, y);
  const Mover& a = pair.a == x.collider ? x : y;
  const Mover& b = pair.a == x.collider ? y : x;
  if (b2TestOverlap(a.box, b.box) && ShapesOverlap(*a.shape, a.end, *b.shape, b.end))
    now_.push_back(pair);
  else if (!overlaps_.Contains(pair) && Crossed(a, b))
    passed_.push_back(pair);
}

// Whether the two shapes met somewhere along their straight paths through the step (rotation ignored).
bool TriggerPass::Crossed(const Mover& a, const Mover& b) {
  if (!a.moved && !b.moved) return false;
  b2ShapeCastInput input;
  input.proxyA.Set(a.shape, 0);
  input.proxyB.Set(b.shape, 0);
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
    c.passBox_ = {m.box.lowerBound.x, m.box.lowerBound.y, m.box.upperBound.x, m.box.upperBound.y};
    c.passSeen_ = true;
    c.passChanged_ = false;
  }
}

}  // namespace engine
