/*
 * Tests the ball's predicted path against a box that may be rotated, and acts only on changes.
 * OnEnable subscribes TestPath to the physics world's stepped event and OnDisable removes it. In
 * between, inside_ remembers which points were in, so Enter and Leave run once per crossing and
 * keep the ball's marks and the CPU's flag up to date.
 */
#include "cpu/sensors/prediction_zone.hpp"

#include <algorithm>
#include <cmath>

#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "match/match_controller.hpp"

namespace hoopduel {
namespace {

Ball* BallOf(const engine::Scene& scene) {
  const MatchController* match = scene.Service<MatchController>();
  return match ? match->GetBall() : nullptr;
}

}  // namespace

void PredictionZone::Start() { character = CurrentCpu(); }

void PredictionZone::Update() {
  const AI* cpu = CurrentCpu();
  // With Active_1 off, the box's enabled state is left as it was.
  if (Active_1 && cpu && box) box->SetEnabled(cpu->CourtSlot < 2);
}

void PredictionZone::OnEnable() {
  if (auto* world = scene().Service<engine::PhysicsWorld>()) world->stepped.Add(this, &PredictionZone::TestPath);
}

void PredictionZone::TestPath() {
  Ball* ball = BallOf(scene());
  const bool live = ball && box && box->IsActiveAndEnabled();
  // An empty frame makes every point count as outside, so points still marked inside leave in this
  // same pass.
  const std::optional<BoxFrame> frame = live ? Frame() : std::nullopt;
  for (std::size_t k = 0; k < inside_.size(); ++k) {
    const bool in =
        frame && static_cast<int>(k) < ball->PathLength && Overlaps(*frame, ball->Path[k], ball->PathPointRadius);
    if (in == inside_[k]) continue;
    inside_[k] = in;
    if (in) Enter(*ball, k);
    else Leave(ball, k);
  }
}

void PredictionZone::OnDisable() {
  if (auto* world = scene().Service<engine::PhysicsWorld>()) world->stepped.Remove(this, &PredictionZone::TestPath);
  // The ball may be null here, which is why Leave takes a pointer where Enter takes a reference.
  Ball* ball = BallOf(scene());
  for (std::size_t k = 0; k < inside_.size(); ++k)
    if (inside_[k]) {
      inside_[k] = false;
      Leave(ball, k);
    }
}

bool PredictionZone::Overlaps(engine::Vector2 center, float radius) const {
  const std::optional<BoxFrame> frame = Frame();
  return frame && Overlaps(*frame, center, radius);
}

std::optional<PredictionZone::BoxFrame> PredictionZone::Frame() const {
  const auto* shape = dynamic_cast<const engine::BoxCollider2D*>(box);
  if (!shape) return std::nullopt;
  const engine::Transform& t = box->transform();
  const engine::Vector2 scale = t.LossyScale();
  BoxFrame frame;
  // A mirrored object has a negative scale; without abs the half size would be negative and
  // std::clamp would get its bounds in the wrong order.
  frame.half = {std::abs(shape->Size().x * scale.x) * 0.5f, std::abs(shape->Size().y * scale.y) * 0.5f};
  frame.centre = t.TransformPoint(shape->Offset());
  // The angle is negated to undo the box's own rotation: a box turned 30 degrees stores the sine
  // and cosine of -30.
  engine::trig::SinCos(-t.Rotation() * engine::mathf::kDeg2Rad, frame.sine, frame.cosine);
  return frame;
}

bool PredictionZone::Overlaps(const BoxFrame& frame, engine::Vector2 center, float radius) {
  // Into the box's frame: its centre at the origin, its sides along the axes.
  const engine::Vector2 local = engine::mathf::RotatedBy(center - frame.centre, frame.sine, frame.cosine);
  // The box point closest to the circle's centre. With half size (2, 1) and local (3, 1) it is (2,
  // 1), so a radius of 1 just touches, which counts as overlap.
  const engine::Vector2 nearest{std::clamp(local.x, -frame.half.x, frame.half.x),
                                std::clamp(local.y, -frame.half.y, frame.half.y)};
  const float dx = local.x - nearest.x, dy = local.y - nearest.y;
  return dx * dx + dy * dy <= radius * radius;
}

void PredictionZone::Enter(Ball& ball, std::size_t point) {
  AI* cpu = CharacterCpu();
  if (!cpu || Active) return;
  ball.PathInCpuZone[point] = true;
  cpu->RaiseSensorFlag(key);
}

void PredictionZone::Leave(Ball* ball, std::size_t point) {
  AI* cpu = CharacterCpu();
  if (!cpu) return;
  if (ball) ball->PathInCpuZone[point] = false;
  cpu->ClearSensorFlag(key);
}

}  // namespace hoopduel
