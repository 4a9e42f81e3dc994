/*
 * Clones a PhysicsWorld's enabled bodies into a private b2World and remembers which copy belongs
 * to which Rigidbody2D. The set of bodies and fixtures is fixed at construction: Follow only
 * overwrites poses and velocities of mapped copies, and Step then advances them all.
 */
#include "engine/physics/reference_world.hpp"

#include "engine/physics/physics_world_impl.hpp"

namespace engine {

ReferenceWorld::ReferenceWorld(const PhysicsWorld& source)
    : world_(std::make_unique<b2World>(source.impl_->world.GetGravity())),
      velocityIterations_(source.settings_.velocityIterations),
      positionIterations_(source.settings_.positionIterations) {
  world_->SetAllowSleeping(false);  // as in the game, where nothing sleeps
  std::unordered_map<const b2Body*, const Rigidbody2D*> owners;
  // Entries whose body_ is null share the null key, which the walk below never looks up.
  for (const Rigidbody2D* rb : source.bodies_) owners[rb->body_] = rb;
  for (const b2Body* body = source.impl_->world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.fixedRotation = body->IsFixedRotation();
    def.gravityScale = body->GetGravityScale();
    def.bullet = body->IsBullet();
    b2Body* copy = world_->CreateBody(&def);
    // A body that no Rigidbody2D owns is copied too but stays unmapped, so Follow leaves it alone.
    if (const auto owner = owners.find(body); owner != owners.end()) copies_[owner->second] = copy;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      b2FixtureDef fixture;
      fixture.shape = f->GetShape();
      fixture.density = f->GetDensity();
      fixture.friction = f->GetFriction();
      fixture.restitution = f->GetRestitution();
      // Box2D clones the shape here, so the two worlds share no geometry.
      copy->CreateFixture(&fixture);
      ++fixtures_;
    }
    // Creating a fixture with density recomputes the body's mass, so the source's mass data must
    // go on after the last fixture.
    if (body->GetType() == b2_dynamicBody) {
      b2MassData mass;
      body->GetMassData(&mass);
      copy->SetMassData(&mass);
    }
  }
}

ReferenceWorld::~ReferenceWorld() = default;

void ReferenceWorld::Follow(const PhysicsWorld& source) {
  for (const Rigidbody2D* rb : source.bodies_) {
    const auto copy = copies_.find(rb);
    // A body added since construction has no copy, and one without a Box2D body has no pose to
    // take.
    if (copy == copies_.end() || !rb->body_) continue;
    const b2Body& body = *rb->body_;
    copy->second->SetTransform(body.GetPosition(), body.GetAngle());
    copy->second->SetLinearVelocity(body.GetLinearVelocity());
    copy->second->SetAngularVelocity(body.GetAngularVelocity());
  }
}

void ReferenceWorld::Step(float seconds) { world_->Step(seconds, velocityIterations_, positionIterations_); }

std::size_t ReferenceWorld::BodyCount() const { return static_cast<std::size_t>(world_->GetBodyCount()); }

}  // namespace engine
