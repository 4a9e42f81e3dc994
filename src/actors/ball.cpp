/*
 * Runs the match ball between two modes: held, where it is kinematic and rides on a hand, and
 * free, where physics moves it in the court. On each update it hides the predicted path while
 * either character holds it, and otherwise predicts the fall afresh from the body's velocity.
 * Collisions keep LastHand up to date, and the score kind is set through that. The control key
 * packs holder and court slot into a short string of digits, built by whichever builder was
 * selected beforehand.
 */
#include "actors/ball.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_world.hpp"
#include "match/match_controller.hpp"
#include "engine/audio/sound_player.hpp"

namespace hoopduel {
namespace {

// Points are placed this many physics steps apart along the predicted path.
constexpr float kPointSpacingSteps = 1.2f;

bool Holds(const Character* actor) { return actor && actor->isBall; }

}  // namespace


void Ball::Start() {
  const MatchController* match = scene().Service<MatchController>();
  const float width = match ? match->ScreenWidth : 0;
  // SlotWidth and PosInit must be set before UpdateCourtSlot divides by one and measures from the
  // other.
  SlotWidth = width / static_cast<float>(CourtSlots);
  PosInit = width * 0.5f;
  Character::Start();
  circle_ = GetComponent<engine::CircleCollider2D>();
  sphere_ = GetComponent<engine::SphereCollider>();
  if (auto* match = scene().Service<MatchController>()) match->eventRoundReset.Add(this, &Ball::OnRoundReset);
}

void Ball::OnDestroy() {
  if (auto* match = scene().Service<MatchController>()) match->eventRoundReset.Remove(this, &Ball::OnRoundReset);
}

void Ball::Update() {
  const MatchController* match = scene().Service<MatchController>();
  if (match && (Holds(match->Player) || Holds(match->AI))) HidePath();
  else PredictionFall();
}

void Ball::CalculateStatus() { isHeld = Body && Body->IsKinematic(); }

void Ball::UpdateCourtSlot() {
  // Slots count outwards from PosInit on both sides, and the cast drops the fraction. With a width
  // of 24 and 12 slots, PosInit is 12 and SlotWidth 2: x = 5 gives 3.5, so slot 3, and x = 19
  // gives -3.5, also slot 3.
  CourtSlot = std::abs(static_cast<int>((PosInit - transform().Position().x) / SlotWidth));
}

// The path is predicted in free flight (no drag, no bounce) and laid out point by point until a point's
// probe meets something solid. Only solid shapes end the path: sensors on any layer (catch zones, hoop
// sensors, the CPU's zones) and everything on the probe-exempt layer, this ball included, are passed through,
// so the end point is where the ball would really be stopped.
void Ball::PredictionFall() {
  auto* world = scene().Service<engine::PhysicsWorld>();
  if (!world || !Body) return;
  const engine::Vector2 velocity = Body->Velocity();
  const engine::Vector2 start = transform().Position();
  // Without this layer change the first probe, placed at the ball's own centre, would hit the ball
  // and end the path at once. Nothing between here and the restoring call may return early.
  gameObject().SetLayer(layers::kIgnoreProbes);
  const float dt = time().fixedDeltaTime;
  const float g = world->Gravity3D().y;
  // The trigger setting belongs to the whole world, so it is saved here and put back after the
  // loop.
  const bool hitTriggers = world->QueriesHitTriggers();
  world->SetQueriesHitTriggers(false);
  // Stands when no probe hits anything: the last point then becomes the landing.
  int end = kPathPoints - 1;
  for (int k = 0; k < kPathPoints; ++k) {
    // With a fixed step of 0.02 s the points lie 0.024 s apart, so the last one, k = 14, looks
    // 0.336 s ahead.
    const float t = static_cast<float>(k) * kPointSpacingSteps * dt;
    const engine::Vector2 p{start.x + velocity.x * t, start.y + velocity.y * t + 0.5f * g * t * t};
    Path[static_cast<std::size_t>(k)] = p;
    // A cast with no direction and no distance tests the circle where it stands.
    if (world->CircleCast(p, kProbeRadius, {}, 0)) {
      end = k;
      break;
    }
  }
  world->SetQueriesHitTriggers(hitTriggers);
  PredictedLanding = Path[static_cast<std::size_t>(end)];
  // A hit at k = 6 shows points 0 to 5 and makes point 6 the landing; a hit at k = 0 shows none.
  PathLength = end;
  HidePathFrom(end);
  gameObject().SetLayer(layers::kBall);
}

void Ball::HidePathFrom(int first) {
  // The minimum lets this shorten the path but never lengthen it. Zone flags before `first` are
  // left as they are.
  PathLength = std::min(PathLength, first);
  for (std::size_t k = static_cast<std::size_t>(first); k < PathInCpuZone.size(); ++k) PathInCpuZone[k] = false;
}

void Ball::HidePath() { HidePathFrom(0); }

bool Ball::PathCrossesCpuZone() const {
  for (int k = 0; k < PathLength; ++k)
    if (PathInCpuZone[static_cast<std::size_t>(k)]) return true;
  return false;
}

void Ball::PredictPath() { PredictionSteps = {[this] { PredictionFall(); }}; }
void Ball::PredictPathWhileProtecting() {
  PredictionSteps = {[this] { PredictionFall(); }, [this] { ProtectPrediction(); }};
}
void Ball::HidePrediction() {
  HidePath();
  PredictionSteps.clear();
}

void Ball::UseHolderKey() { controlKeyBuilder = [this] { return HolderKey(); }; }
void Ball::UseHolderAndEdgeKey() { controlKeyBuilder = [this] { return HolderAndEdgeKey(); }; }
void Ball::ClearControlKey() { controlKeyBuilder = nullptr; }

std::string Ball::ControlKey() {
  // Where asserts are compiled out, calling the empty function throws std::bad_function_call
  // instead.
  assert(controlKeyBuilder && "select a control-key builder before asking who controls the ball");
  return controlKeyBuilder();
}

std::string Ball::HolderKey() {
  const MatchController* match = scene().Service<MatchController>();
  std::string key;
  // The CPU's digit comes first: "10" means the CPU holds the ball, "01" the player, "00" neither.
  // A missing match also gives "00".
  key += match && Holds(match->AI) ? '1' : '0';
  key += match && Holds(match->Player) ? '1' : '0';
  return key;
}

std::string Ball::HolderAndEdgeKey() {
  // The third digit is 1 in slots 0 to 3, so a ball held by the player in slot 2 gives "011".
  return HolderKey() + (CourtSlot < 4 ? '1' : '0');
}

void Ball::TakeTo(Character& holder, engine::Transform& hand) {
  LastHand = &holder;
  Velocity = {};
  if (Body) {
    // A kinematic body keeps its velocity; a still one stays in the hand.
    Body->SetVelocity({});
    Body->SetAngularVelocity(0);
    Body->SetKinematic(true);
  }
  if (circle_) circle_->SetTrigger(true);
  transform().SetParent(&hand, false);
  // Zeroed after the parent changes, so that the offset is measured from the hand and not from the
  // old parent.
  transform().SetLocalPosition({});
  engine::TraceEvent(scene(), "possession", {{"holder", holder.gameObject().Name()}});
}

void Ball::Release() {
  // Traced before the body is switched back, since being kinematic is what shows that the ball was
  // held; releasing a free ball adds no event.
  if (Body && Body->IsKinematic()) engine::TraceEvent(scene(), "possession", {{"holder", ""}});
  const MatchController* match = scene().Service<MatchController>();
  if (match && match->CourtRoot) transform().SetParent(&match->CourtRoot->transform());
  if (circle_) circle_->SetTrigger(false);
  if (Body) {
    Body->SetKinematic(false);
    Body->SetSimulated(true);
  }
}

void Ball::OnRoundReset() {
  Release();
  // Release leaves the velocity alone, so it is cleared here to keep the ball from carrying its
  // motion into the new round.
  if (Body) Body->SetVelocity({});
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const int layer = collision.collider ? collision.collider->Layer() : -1;
  // Done before the score step below, so a ball that has just touched a character counts as that
  // character's.
  if (layer == layers::kCharacter && collision.gameObject)
    LastHand = collision.gameObject->GetComponent<Character>();
  const bool rim = collision.gameObject && collision.gameObject->Name() == "Circle";
  engine::PlaySound(scene(), rim ? "ColumnColl" : "BallColl");
  const MatchController* match = scene().Service<MatchController>();
  if ((layer == layers::kGround || layer == layers::kCharacter) && Body && !Body->Simulated() && match) {
    // Anyone but the player, including no last hand at all, counts as the CPU.
    Character* thrower = LastHand == match->Player ? match->Player : match->AI;
    if (thrower) thrower->SetUpTypeScore();
  }
  if (layer == layers::kGround) isGround = true;
}

void Ball::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (collision.collider && collision.collider->Layer() == layers::kGround) isGround = false;
}

void Ball::OnTriggerExit(engine::Collider3D& other) {
  if (other.gameObject().Layer() != layers::kCharacter) return;
  if (Body) {
    Body->SetKinematic(false);
    Body->SetSimulated(true);
  }
  if (sphere_) sphere_->SetTrigger(false);
}

}  // namespace hoopduel
