// A zone of the CPU that the ball's predicted path is checked against: each of the path's shown points that
// lies inside is flagged on the ball (so the ball can tell its path crosses a CPU zone) and raises the zone's
// sensor flag on the CPU. The points are tested here, circle against box, at the end of every physics step.
#pragma once

#include <array>
#include <optional>

#include "actors/ball.hpp"
#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class PredictionZone : public ContactSensor {
 public:
  bool Active_1 = false;  // the box is live only while the CPU is within the first two court slots
  bool Active = false;    // entering points are ignored (leaving ones still restore the flag)
  engine::Collider2D* box = nullptr;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Points come in and go in the path's order; a point past the path's end, or any point while the box is
  // off, has left.
  void TestPath();

  // Whether a circle at `center` of `radius` overlaps the zone's box as it stands now.
  bool Overlaps(engine::Vector2 center, float radius) const;

 private:
  // The box as it stands now, worked out once for all the points of a path: its centre, half its size and the
  // turn back into its own frame.
  struct BoxFrame {
    engine::Vector2 centre;
    engine::Vector2 half;
    float sine = 0, cosine = 1;
  };
  // None when the zone's collider is no box.
  std::optional<BoxFrame> Frame() const;
  static bool Overlaps(const BoxFrame& frame, engine::Vector2 center, float radius);

  void Enter(Ball& ball, std::size_t point);
  void Leave(Ball* ball, std::size_t point);

  std::array<bool, Ball::kPathPoints> inside_{};
};

}  // namespace hoopduel
