// A CPU on a bare court for the CPU's tests: the match controller (court 12 wide), the player, the ball and
// the aim markers, no physics world and no engine loop. The test creates the CPU, runs its creation step and
// drives its physics-step work by hand, one fixed step of 0.02 s at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel::testing {

// The base level's registration table, read from a script the test writes.
inline constexpr const char* kBaseScript =
    "1. 00 = 0\n2. 10 = 1\n3. 01 = 2\n"
    "--Staus--\n"
    "1. 000 = MoveToBall\n2. 001 = MoveToBall\n3. 010 = MoveToBall\n4. 011 = MoveToBall\n"
    "5. 100 = OnActionJump\n6. 101 = OnActionJump\n7. 110 = OnActionJump\n8. 111 = OnActionJump\n"
    "--Staus--\n"
    "1. 000 = MoveToHoop\n2. 001 = JumpThrowBall\n3. 010 = MoveToHoop\n4. 011 = JumpThrowBall\n"
    "5. 100 = MoveToHoop\n6. 101 = JumpThrowBall\n7. 110 = MoveToHoop\n8. 111 = JumpThrowBall\n"
    "--Staus--\n"
    "1. 00 = OnMoveToPlayer\n2. 01 = OnMoveToPlayer\n3. 10 = OnMoveToPlayer\n4. 11 = OnMoveToPlayer\n";

class CpuFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  engine::Scene scene;
  MatchController* match = nullptr;
  Player* player = nullptr;
  hoopduel::Ball* ball = nullptr;

  void SetUp() override {
    engine::log::SetLevel(engine::log::Level::Off);
    engine::GameObject& controller = scene.CreateObject("CtrlGamePlay");
    match = &controller.AddComponent<MatchController>();
    match->ScreenWidth = 12;
    engine::GameObject& playerObject = scene.CreateObject("Player");
    playerObject.SetTag("Player");
    player = &playerObject.AddComponent<Player>();
    ball = &scene.CreateObject("Ball").AddComponent<hoopduel::Ball>();
    match->Player = player;
    match->Ball = ball;
    Marker("TargetCPU", {-5.5f, -0.8f});
    Marker("TargetHoop", {-5.2f, -4});
    scene.time().deltaTime = kStep;
    scene.time().fixedDeltaTime = kStep;
  }
  void TearDown() override { engine::log::SetLevel(engine::log::Level::Info); }

  void Marker(const char* tag, engine::Vector2 at) {
    engine::GameObject& marker = scene.CreateObject(tag);
    marker.SetTag(tag);
    marker.transform().SetPosition(at);
  }

  // A CPU of level `Level` at `x` on the floor, created with `script`; its body has no physics world, so its
  // velocity is only what the CPU sets.
  template <class Level = AI>
  Level& CreateCpu(const std::string& script = kBaseScript, float x = 3) {
    engine::GameObject& object = scene.CreateObject("CPU");
    object.SetTag("AI");
    object.transform().SetPosition({x, -3});
    object.AddComponent<engine::Rigidbody2D>();
    Level& cpu = object.AddComponent<Level>();
    cpu.textCPU = script;
    cpu.scriptName = "cpu/Test.txt";
    match->AI = &cpu;
    cpu.Start();
    return cpu;
  }

  // The CPU's part of one physics step: its slot and flags, then the engine cycle.
  static void Step(AI& cpu, int steps = 1) {
    for (int s = 0; s < steps; ++s) {
      cpu.UpdateCourtSlot();
      cpu.SensorFlags[AI::Key_Trigger_Have_Ball] = cpu.isBall ? 1 : 0;
      cpu.CalculateStatus();
    }
  }
};

}  // namespace hoopduel::testing
