#include "app/trace_sampler.hpp"

#include "actors/character.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "match/match_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel::app {
namespace {

engine::Trace::Json Actor(const Character* actor) {
  if (!actor) return nullptr;
  const engine::Vector2 p = actor->transform().Position();
  return {{"x", p.x},
          {"y", p.y},
          {"state", AnimationName(actor->CurrentState)},
          {"isBall", actor->isBall},
          {"isGround", actor->isGround}};
}

// A two-player match says who steers each side; a single-player line keeps its form (its player is the human,
// its cpu the CPU), so that every recorded replay and the stored traces still compare.
void AddSteering(engine::Trace::Json& side, const Character* actor) {
  if (side.is_null()) return;
  const auto* human = dynamic_cast<const Player*>(actor);
  side["steer"] = human ? "human" : "cpu";
  if (human) side["device"] = human->controls ? human->controls->Device() : "keyboard";
}

}  // namespace

engine::Trace::Json GameStateLine(const engine::Scene& scene) {
  engine::Trace::Json line = engine::Trace::Json::object();
  line["frame"] = scene.time().frameCount;
  auto screens = engine::Trace::Json::array();
  if (const GameManager* manager = scene.Service<GameManager>()) {
    for (const GameScreen* screen : manager->Screens)
      if (screen->IsShown()) screens.push_back(TypeScreenName(screen->typeScreen));
    line["isGamePause"] = manager->isGamePause;
    line["isGameOver"] = manager->isGameOver;
  }
  line["screens"] = screens;
  if (const MatchController* match = scene.Service<MatchController>()) {
    line["isWattingStart"] = match->isWaitingStart;
    line["isPlaying"] = match->isPlaying;
    line["WaitForEndMatch"] = match->WaitForEndMatch;
    line["isEndGame"] = match->isEndGame;
    line["m_timeGame"] = match->timeLeft;
    // The documented names, whose sides read crossed: "ScoreAI" is the player's points, "ScorePlayer" the CPU's.
    // Plainer names beside them would change every replay's step fingerprints and the stored determinism hash.
    line["ScoreAI"] = match->PlayerPoints;
    line["ScorePlayer"] = match->CpuPoints;
    line["player"] = Actor(match->Player);
    line["cpu"] = Actor(match->AI);
    line["ball"] = Actor(match->Ball);
    if (match->TwoPlayers()) {
      AddSteering(line["player"], match->Player);
      AddSteering(line["cpu"], match->AI);
    }
  }
  return line;
}

void TraceSampler::AfterFrame(engine::Scene& scene) { trace_.Line(GameStateLine(scene)); }

}  // namespace hoopduel::app
