// The waypoints that end slam-dunk flights: `ActionThrowBall` pushes the ball into the hoop and plays the
// hoop's slam-dunk effect; `ActionSlampDunkCPU` is a plain stop on the CPU's flight paths.
#pragma once

#include "actors/actions.hpp"

namespace hoopduel {

class CheckInBall;

class ActionThrowBall : public Actions {
 public:
  float Force = 0;
  engine::GameObject* Trans = nullptr;  // the push points from this waypoint towards Trans
  CheckInBall* checkInball = nullptr;

  void Awake() override { checkInball = FindHoop(); }
  void SetAction() override;

 private:
  // The hoop sensor three levels up: waypoint → zone → zones of the hoop → the hoop.
  CheckInBall* FindHoop() const;
};

class ActionSlampDunkCPU : public Actions {};

}  // namespace hoopduel
