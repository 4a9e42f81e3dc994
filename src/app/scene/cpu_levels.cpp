// The CPU levels the match controller copies when it picks an opponent (one template per configured level
// name), and the stand-in opponent on court before the first pick.
#include "actors/character.hpp"
#include "app/scene/scene_context.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel::app {
namespace {

// Until the CPU's behaviours exist, every level is a character that stands its ground.
engine::Prefab LevelTemplate(const SceneContext& c, const std::string& name) {
  return {name, [&c](engine::GameObject& level) {
            level.SetTag("AI");
            auto& actor = level.AddComponent<Character>();
            SetUpCharacter(c, level, actor, c.config.actors.cpu, true);
          }};
}

}  // namespace

void BuildCpuLevels(SceneContext& c) {
  CtrlGamePlay& match = *c.match;
  for (const std::string& level : c.config.match.AI_CPU) match.AI_CPU.push_back(LevelTemplate(c, level));
  engine::GameObject& cpu = c.scene.Instantiate(match.AI_CPU.front(), &match.TransGamePlay->transform());
  cpu.transform().SetPosition({c.config.court.posInitCPU.x, c.config.court.posInitCPU.y});
  match.AI = cpu.GetComponent<Character>();
}

}  // namespace hoopduel::app
