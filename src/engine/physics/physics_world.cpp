#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/physics/plane_math.hpp"
#include "engine/physics/sensor_shape.hpp"

namespace engine {
namespace {

// Box2D cannot weigh a shape without area.
constexpr float kSmallestExtent = 0.005f;
constexpr float kGeometryTolerance = 1e-5f;

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

bool Near(Vector2 a, Vector2 b) {
  return std::fabs(a.x - b.x) <= kGeometryTolerance && std::fabs(a.y - b.y) <= kGeometryTolerance;
}

bool SameGeometry(const Collider2D::Built& a, const Collider2D::Built& b) {
  return a.circle == b.circle && std::fabs(a.radius - b.radius) <= kGeometryTolerance && Near(a.halfSize, b.halfSize) &&
         Near(a.center, b.center) && std::fabs(a.angle - b.angle) <= kGeometryTolerance;
}

void ApplyGeometry(b2Shape& shape, const Collider2D::Built& built) {
  if (built.circle) {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(built.center);
    circle.m_radius = built.radius;
  } else {
    static_cast<b2PolygonShape&>(shape).SetAsBox(built.halfSize.x, built.halfSize.y, ToB2(built.center), built.angle);
  }
}

// The collider's shape in its body's space: offset, rotation and scale of its object relative to the body's.
Collider2D::Built DesiredFixture(const Collider2D& c) {
  const Transform& self = c.transform();
  const Transform& owner = c.AttachedRigidbody() ? c.AttachedRigidbody()->transform() : self;
  const Vector2 scale = AbsScale(self);
  const Collider2D::Outline outline = c.LocalOutline();
  Collider2D::Built want;
  want.circle = outline.circle;
  want.radius = std::max(outline.radius * std::max(scale.x, scale.y), kSmallestExtent);
  want.halfSize = {std::max(outline.size.x * scale.x * 0.5f, kSmallestExtent),
                   std::max(outline.size.y * scale.y * 0.5f, kSmallestExtent)};
  want.center = Rotated(self.TransformPoint(c.Offset()) - owner.Position(), -owner.Rotation());
  want.angle = (self.Rotation() - owner.Rotation()) * mathf::kDeg2Rad;
  want.isTrigger = c.IsTrigger();
  want.layer = c.Layer();
  want.friction = c.Friction();
  want.bounciness = c.Bounciness();
  return want;
}

void PlaceBody(b2Body& body, const Transform& t) {
  body.SetTransform(ToB2(t.Position()), t.Rotation() * mathf::kDeg2Rad);
}

b2Transform PoseOf(const Transform& t) {
  return b2Transform(ToB2(t.Position()), b2Rot(t.Rotation() * mathf::kDeg2Rad));
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsSettings settings)
    : scene_(scene), settings_(settings), impl_(std::make_unique<Impl>(*this, settings.gravity)) {
  matrix_.fill(kAllLayers);
  scene_.SetService<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
  if (scene_.Service<PhysicsWorld>() == this) scene_.SetService<PhysicsWorld>(nullptr);
  // Box2D's objects go with its world; components outliving us just forget they were registered.
  for (Rigidbody2D* b : bodies_) {
    b->world_ = nullptr;
    b->body_ = nullptr;
  }
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->fixture_ = nullptr;
    c->ownStaticBody_ = nullptr;
    c->sensor_.reset();
    c->attached_ = nullptr;
  }
  for (Collider3D* v : volumes_) v->world_ = nullptr;
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  settings_.gravity = gravity;
  impl_->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && "layers run from 0 to 31");
  const auto set = [collide](LayerMask& row, int layer) {
    row = collide ? row | LayerBit(layer) : row & ~LayerBit(layer);
  };
  set(matrix_[a], b);
  set(matrix_[b], a);
  // Contacts already formed between the two layers are judged again at the next step, and so are overlaps.
  for (Collider2D* c : colliders_) {
    if (c->fixture_) c->fixture_->Refilter();
    c->passChanged_ = true;
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return MaskHasLayer(matrix_[a], b); }

void PhysicsWorld::Step(Scene&, float fixedDelta) {
  SyncStructure();
  PushMotion();
  impl_->triggers.Snapshot(colliders_);
  impl_->world.Step(fixedDelta, settings_.velocityIterations, settings_.positionIterations);
  WriteBack();
  // Held bodies (kinematic, under a body that has just moved) follow before the overlaps are judged.
  for (Rigidbody2D* b : bodies_)
    if (b->type_ != BodyType::Dynamic) PullPose(*b);
  impl_->triggers.Run(colliders_, *this, impl_->events);
  RunVolumePass();
  impl_->events.Deliver();
  stepped.Invoke();
}

// --- registration -------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody2D& body) {
  membershipChanged_ = true;
  body.world_ = this;
  body.massDirty_ = true;
  bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
  membershipChanged_ = true;
  std::erase(bodies_, &body);
  // Its colliders stay registered and find their new home (a parent's body, or static) at the next sync.
  for (Collider2D* c : colliders_)
    if (c->fixture_ && c->fixture_->GetBody() == body.body_) {
      c->fixture_->GetBody()->DestroyFixture(c->fixture_);
      c->fixture_ = nullptr;
      c->attached_ = nullptr;
    } else if (c->sensor_ && c->attached_ == &body) {
      c->sensor_.reset();
      c->attached_ = nullptr;
    }
  if (body.body_) impl_->world.DestroyBody(body.body_);
  body.body_ = nullptr;
  body.world_ = nullptr;
}

void PhysicsWorld::Add(Collider2D& collider) {
  membershipChanged_ = true;
  collider.world_ = this;
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  membershipChanged_ = true;
  std::erase(colliders_, &collider);
  std::erase(sensors_, &collider);
  if (collider.fixture_) collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
  if (collider.ownStaticBody_) impl_->world.DestroyBody(collider.ownStaticBody_);
  if (collider.attached_) collider.attached_->massDirty_ = true;
  collider.fixture_ = nullptr;
  collider.ownStaticBody_ = nullptr;
  collider.sensor_.reset();
  collider.attached_ = nullptr;
  collider.world_ = nullptr;
  impl_->triggers.Forget(collider);
  impl_->events.Forget(collider);
}

void PhysicsWorld::Add(Collider3D& volume) {
  volume.world_ = this;
  volumes_.push_back(&volume);
}

void PhysicsWorld::Remove(Collider3D& volume) {
  std::erase(volumes_, &volume);
  volume.world_ = nullptr;
  impl_->volumes.Forget(volume);
  impl_->events.Forget(volume);
}

// --- scene into Box2D ---------------------------------------------------------------------------------------

void PhysicsWorld::SyncStructure() {
  // When bodies or colliders came or went, a collider's owning body may have changed too.
  const bool ownersMayDiffer = membershipChanged_;
  membershipChanged_ = false;
  for (Rigidbody2D* b : bodies_) SyncBody(*b);
  for (Collider2D* c : colliders_)
    if (NeedsSync(*c) || (ownersMayDiffer && OwningBody(*c) != c->attached_)) SyncCollider(*c);
  for (Rigidbody2D* b : bodies_)
    if (b->massDirty_) UpdateMass(*b);
  sensors_.clear();
  for (Collider2D* c : colliders_)
    if (c->sensor_) sensors_.push_back(c);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  if (!rb.body_) {
    b2BodyDef def;
    def.position = ToB2(rb.transform().Position());
    def.angle = rb.transform().Rotation() * mathf::kDeg2Rad;
    rb.body_ = impl_->world.CreateBody(&def);
    rb.syncedPosition_ = rb.transform().Position();
    rb.syncedRotation_ = rb.transform().Rotation();
  }
  b2Body& body = *rb.body_;
  if (body.GetType() != ToB2(rb.type_)) {
    body.SetType(ToB2(rb.type_));
    rb.massDirty_ = true;
  }
  if (body.IsEnabled() != rb.simulated_) body.SetEnabled(rb.simulated_);
  const bool fixedRotation = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezeRotation);
  if (body.IsFixedRotation() != fixedRotation) {
    body.SetFixedRotation(fixedRotation);
    rb.massDirty_ = true;
  }
  body.SetGravityScale(rb.gravityScale_);
  PullPose(rb);
}

void PhysicsWorld::SyncForQuery() {
  if (membershipChanged_) SyncStructure();
}

// A moved or re-parented object carries its body along (a held ball follows the hand).
void PhysicsWorld::PullPose(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  const Vector2 position = t.Position();
  const float rotation = t.Rotation();
  if (position == rb.syncedPosition_ && rotation == rb.syncedRotation_) return;
  PlaceBody(*rb.body_, t);
  rb.syncedPosition_ = position;
  rb.syncedRotation_ = rotation;
}

Rigidbody2D* PhysicsWorld::OwningBody(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->Parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody2D>(); body && body->world_ == this) return body;
  return nullptr;
}

// Whether anything the fixture is made from may have changed since the last sync: a setting, the layer, the
// scale, or the pose of the collider's object relative to its body (the body's own motion does not count: the
// fixture rides on it). A static collider follows its object, so any move up its tree counts. The scale is
// worked out only when something up the tree changed since: a scale is never changed without a tick.
bool PhysicsWorld::NeedsSync(const Collider2D& c) const {
  if ((!c.fixture_ && !c.sensor_) || c.settingsChanged_ || c.Layer() != c.built_.layer) return true;
  const Transform& self = c.transform();
  const Transform* body = c.attached_ ? &c.attached_->transform() : nullptr;
  return self.ChangedSince(c.syncedAt_, body) || (self.ChangedSince(c.syncedAt_) && AbsScale(self) != c.syncedScale_);
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  Rigidbody2D* rb = OwningBody(c);
  // A solid collider made a trigger (a ball taken in hand) keeps its fixture, switched off and weightless, so
  // that when it turns solid again its contacts resume as they would have; every other trigger is ours alone.
  if (c.IsTrigger() && !c.fixture_) {
    c.attached_ = rb;
    MatchSensor(c, DesiredFixture(c));
  } else {
    c.sensor_.reset();
    SyncSolid(c, rb);
  }
  c.settingsChanged_ = false;
  c.syncedAt_ = Transform::Now();
  c.syncedScale_ = AbsScale(c.transform());
}

// Builds or adjusts the trigger's own shape; one without a body stands where its object stands.
void PhysicsWorld::MatchSensor(Collider2D& c, const Collider2D::Built& want) {
  if (!c.sensor_ || !SameGeometry(want, c.built_)) {
    if (!c.sensor_) c.sensor_ = std::make_unique<SensorShape>();
    c.sensor_->isCircle = want.circle;
    ApplyGeometry(want.circle ? static_cast<b2Shape&>(c.sensor_->circle) : c.sensor_->box, want);
    c.passChanged_ = true;
  }
  if (want.isTrigger != c.built_.isTrigger || want.layer != c.built_.layer) c.passChanged_ = true;
  if (!c.attached_) c.sensor_->staticPose = PoseOf(c.transform());
  c.built_ = want;
}

void PhysicsWorld::SyncSolid(Collider2D& c, Rigidbody2D* rb) {
  if (rb && c.ownStaticBody_) {
    impl_->world.DestroyBody(c.ownStaticBody_);  // takes the fixture with it
    c.ownStaticBody_ = nullptr;
    c.fixture_ = nullptr;
  }
  if (!rb && !c.ownStaticBody_) {
    b2BodyDef def;
    c.ownStaticBody_ = impl_->world.CreateBody(&def);
    PlaceBody(*c.ownStaticBody_, c.transform());
  }
  b2Body& target = rb ? *rb->body_ : *c.ownStaticBody_;
  if (!rb && (FromB2(target.GetPosition()) != c.transform().Position() ||
              target.GetAngle() != c.transform().Rotation() * mathf::kDeg2Rad))
    PlaceBody(target, c.transform());
  c.attached_ = rb;
  MatchFixture(c, target, DesiredFixture(c));
}

// Builds or adjusts the collider's fixture on `target` to match what the collider asks for.
void PhysicsWorld::MatchFixture(Collider2D& c, b2Body& target, const Collider2D::Built& want) {
  if (c.fixture_ && c.fixture_->GetBody() != &target) {
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
  }
  if (!c.fixture_) {
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& shape = want.circle ? static_cast<b2Shape&>(circle) : box;
    ApplyGeometry(shape, want);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = want.isTrigger ? 0 : 1;
    def.isSensor = want.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = target.CreateFixture(&def);
    c.passChanged_ = true;
    if (c.attached_) c.attached_->massDirty_ = true;
  } else if (!SameGeometry(want, c.built_)) {
    // Reshaped in place so its contacts live on (no false exit and re-enter).
    ApplyGeometry(*c.fixture_->GetShape(), want);
    target.SetTransform(target.GetPosition(), target.GetAngle());
    c.passChanged_ = true;
    if (c.attached_) c.attached_->massDirty_ = true;
  }
  if (want.isTrigger != c.built_.isTrigger) {
    c.fixture_->SetSensor(want.isTrigger);
    c.fixture_->SetDensity(want.isTrigger ? 0 : 1);
    if (c.attached_) c.attached_->massDirty_ = true;
  }
  if (want.isTrigger != c.built_.isTrigger || want.layer != c.built_.layer) {
    c.fixture_->Refilter();
    c.passChanged_ = true;
  }
  c.fixture_->SetFriction(want.friction);
  c.fixture_->SetRestitution(want.bounciness);
  c.built_ = want;
}

// Box2D weighs the shapes; we keep their proportions and set the total to the body's mass.
void PhysicsWorld::UpdateMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  b2Body& body = *rb.body_;
  body.ResetMassData();
  if (body.GetType() != b2_dynamicBody) return;
  b2MassData data;
  body.GetMassData(&data);
  const float factor = data.mass > 0 ? rb.mass_ / data.mass : 0;
  data.mass = rb.mass_;
  data.I *= factor;
  body.SetMassData(&data);
}

void PhysicsWorld::PushMotion() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body& body = *rb->body_;
    if (rb->velocityDirty_) body.SetLinearVelocity(ToB2(rb->velocity_));
    if (rb->angularVelocityDirty_) body.SetAngularVelocity(rb->angularVelocity_ * mathf::kDeg2Rad);
    rb->velocityDirty_ = rb->angularVelocityDirty_ = false;
    if (body.GetType() == b2_dynamicBody && body.IsEnabled()) {
      body.ApplyLinearImpulseToCenter(ToB2(rb->pendingImpulse_), true);
      body.ApplyForceToCenter(ToB2(rb->pendingForce_), true);
    }
    rb->pendingImpulse_ = rb->pendingForce_ = Vector2{};
  }
}

// --- Box2D into the scene -----------------------------------------------------------------------------------

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body& body = *rb->body_;
    if (!body.IsEnabled() || body.GetType() == b2_staticBody) continue;
    b2Vec2 position = body.GetPosition();
    b2Vec2 velocity = body.GetLinearVelocity();
    // Box2D has no axis locks: undo the step's motion along a frozen axis.
    const bool freezeX = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (freezeX) {
      position.x = rb->syncedPosition_.x;
      velocity.x = 0;
    }
    if (freezeY) {
      position.y = rb->syncedPosition_.y;
      velocity.y = 0;
    }
    if (freezeX || freezeY) {
      body.SetTransform(position, body.GetAngle());
      body.SetLinearVelocity(velocity);
    }
    rb->velocity_ = FromB2(velocity);
    rb->angularVelocity_ = body.GetAngularVelocity() * mathf::kRad2Deg;
    const float rotation = body.GetAngle() * mathf::kRad2Deg;
    if (FromB2(position) == rb->syncedPosition_ && rotation == rb->syncedRotation_) continue;
    Transform& t = rb->transform();
    t.SetPosition(FromB2(position));
    t.SetRotation(rotation);
    // Read back, so rounding through the parent chain is not mistaken for a move by game code.
    rb->syncedPosition_ = t.Position();
    rb->syncedRotation_ = t.Rotation();
  }
}

// --- pairs --------------------------------------------------------------------------------------------------

void PhysicsWorld::RunVolumePass() {
  std::vector<ContactPair>& now = impl_->volumesNow;
  now.clear();
  for (std::size_t i = 0; i < volumes_.size(); ++i)
    for (std::size_t j = i + 1; j < volumes_.size(); ++j) {
      Collider3D& a = *volumes_[i];
      Collider3D& b = *volumes_[j];
      if ((a.IsTrigger() || b.IsTrigger()) && Overlaps(a, b)) now.push_back({&a, &b});
    }
  impl_->volumes.Update(ContactKind::Volume, now, {}, impl_->events);
}

}  // namespace engine
