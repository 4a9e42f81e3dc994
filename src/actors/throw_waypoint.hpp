// The waypoints that end slam-dunk flights: `ThrowWaypoint` pushes the ball into the hoop and plays the
// hoop's slam-dunk effect; `CpuDunkWaypoint` is a plain stop on the CPU's flight paths.
#pragma once

#include "actors/dunk_waypoint.hpp"

namespace hoopduel {

class HoopSensor;

class ThrowWaypoint : public DunkWaypoint {
 public:
  float Force = 0;
  engine::GameObject* PushTarget = nullptr;  // the push points from this waypoint towards PushTarget
  HoopSensor* hoopSensor = nullptr;

  void Awake() override { hoopSensor = FindHoop(); }
  void OnArrive() override;

 private:
  // The hoop sensor three levels up: waypoint → zone → zones of the hoop → the hoop.
  HoopSensor* FindHoop() const;
};

class CpuDunkWaypoint : public DunkWaypoint {};

}  // namespace hoopduel
