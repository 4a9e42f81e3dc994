// The CPU levels the match controller copies when it picks an opponent (one template per configured level
// name, each with its behaviour script, hand, catch zone and sensor zones), the court zones that tell the CPU
// where it stands, and the opponent on court before the first pick.
#include "actors/sensors/ball_catch_zone.hpp"
#include "app/config/cpu_scripts.hpp"
#include "app/scene/scene_context.hpp"
#include "cpu/ai.hpp"
#include "cpu/ai_01.hpp"
#include "cpu/ai_05.hpp"
#include "cpu/cpu_level_types.hpp"
#include "cpu/sensors/cpu_attack_zone.hpp"
#include "cpu/sensors/cpu_catch_zone.hpp"
#include "cpu/sensors/cpu_swing_hit_box.hpp"
#include "cpu/sensors/cpu_court_zone.hpp"
#include "cpu/sensors/prediction_zone.hpp"
#include "cpu/sensors/player_near_zone.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel::app {
namespace {

// Carry offsets are given facing right; the CPU faces left.
engine::Vector2 Mirrored(Point p) { return {-p.x, p.y}; }

template <class Sensor>
Sensor& Zone(engine::Scene& scene, engine::Transform* parent, const char* name, engine::Vector2 position,
             Point size, const char* key) {
  auto& sensor = TriggerZone(scene, *parent, name, position, ToVector(size)).AddComponent<Sensor>();
  sensor.key = key;
  return sensor;
}

void AddZones(const SceneContext& c, engine::GameObject& level, AI& cpu) {
  const CpuLevelConfig& z = c.config.actors.cpuLevel;
  engine::Transform* on = &level.transform();
  Zone<PlayerNearZone>(c.scene, on, "Front", ToVector(z.front.offset), z.front.size, AI::Key_Trigger_Front);
  Zone<PlayerNearZone>(c.scene, on, "Back", ToVector(z.back.offset), z.back.size, AI::Key_Trigger_Back);
  auto& jump = Zone<PredictionZone>(c.scene, on, "Jump", ToVector(z.jump.offset), z.jump.size, AI::Key_Trigger_Jump);
  jump.box = jump.GetComponent<engine::BoxCollider2D>();
  cpu.BoxCatchBall = &Zone<CpuCatchZone>(c.scene, on, "BoxCatchBall", ToVector(z.catchBox.offset), z.catchBox.size,
                                         AI::Key_Action_Trigger_CatchBall)
                          .gameObject();
  cpu.BoxAttack = &Zone<CpuAttackZone>(c.scene, on, "BoxAttack", ToVector(z.attack.offset), z.attack.size,
                                       AI::Key_Action_Trigger_Attack)
                       .gameObject();
  cpu.BoxAttack->SetActive(false);
  cpu.BoxHurt =
      &Zone<CpuSwingHitBox>(c.scene, on, "BoxHurt", ToVector(z.hurt.offset), z.hurt.size, "Stun").gameObject();
  cpu.BoxHurt->SetActive(false);

  const CarryConfig& carry = c.config.actors.carry;
  engine::GameObject& hand = c.scene.CreateObject("PosHand", on);
  hand.SetTag("HandCPU");
  hand.transform().SetLocalPosition(Mirrored(carry.handOffset));
  cpu.HandPoint = &hand;
  AddHandTrigger(c, hand);
  Zone<BallCatchZone>(c.scene, on, "CheckWithBall", ToVector(z.catchZone.offset), z.catchZone.size, "").character =
      &cpu;
}

// Levels from AI_01 on watch the ball's path near them while they protect; the zone is off until they do.
void AddProtectZone(const SceneContext& c, engine::GameObject& level, AI& cpu) {
  auto* protector = dynamic_cast<AI_01*>(&cpu);
  if (!protector) return;
  const ZoneConfig& zone = c.config.actors.cpuLevel.protect;
  auto& sensor = Zone<PredictionZone>(c.scene, &level.transform(), "BoxProtectBall", ToVector(zone.offset), zone.size,
                                      AI_01::Key_Trigger_Jump_Protect_Ball);
  sensor.box = sensor.GetComponent<engine::BoxCollider2D>();
  protector->Box_Protect_Ball = &sensor.gameObject();
  if (auto* keeper = dynamic_cast<AI_05*>(&cpu)) keeper->BoxProtectBall = &sensor.gameObject();
  sensor.gameObject().SetActive(false);
}

const CpuLevelType& LevelType(const std::string& name) {
  if (const CpuLevelType* type = FindCpuLevelType(name)) return *type;
  engine::log::Warn("match.json: AI_CPU names \"{}\", which is no CPU level; the base level \"AI\" plays instead",
                    name);
  return *FindCpuLevelType("AI");
}

// The level's own numbers and its character's pace, jump and aim.
void Tune(AI& cpu, const CpuLevelSetup& setup) {
  for (const AI::Tunable& tunable : cpu.Tunables()) tunable.set(setup.tuning.at(tunable.name));
  cpu.speed = setup.character.speed;
  cpu.Force = setup.character.Force;
  cpu.AimScatter = setup.character.AimScatter;
  cpu.PercentageDistance = setup.character.PercentageDistance;
}

engine::Prefab LevelTemplate(const SceneContext& c, const std::string& name) {
  const CpuLevelType& type = LevelType(name);
  const CpuLevelSetup& setup = c.config.cpuLevels.at(std::string(type.name));
  LevelScript script = ReadLevelScript(c.assets, type.name);
  if (!script.error.empty())
    engine::log::Error("{}: the behaviour script of CPU level {} {}", script.name, type.name, script.error);
  return {setup.objectName, [&c, &type, &setup, script = std::move(script)](engine::GameObject& level) {
            level.SetTag("AI");
            AI& cpu = type.AddTo(level);
            SetUpCharacter(c, level, cpu, c.config.actors.cpu, true, Kit::Away);
            Tune(cpu, setup);
            cpu.textCPU = script.text;
            cpu.scriptName = (c.assets / script.name).string();  // named as the check at start names it
            cpu.ForceHead = c.config.actors.cpuLevel.ForceHead;
            cpu.test = c.config.actors.cpuLevel.test;
            cpu.CourtSlots = c.config.court.CourtSlots;
            AddZones(c, level, cpu);
            AddProtectZone(c, level, cpu);
          }};
}

// Court zones follow whichever CPU is on court, so they are built once, outside the level templates.
void AddCourtZones(SceneContext& c) {
  const CpuLevelConfig& z = c.config.actors.cpuLevel;
  engine::Transform* court = &c.match->CourtRoot->transform();
  Zone<CpuCourtZone>(c.scene, court, "ThrowRangeCPU", ToVector(z.throwRange.offset), z.throwRange.size,
                     AI::Key_Trigger_ThrowBall);
  Zone<CpuCourtZone>(c.scene, court, "BoardCPU", ToVector(z.board.offset), z.board.size, AI::Key_Trigger_Under_Hoop);
}

}  // namespace

void BuildCpuLevels(SceneContext& c) {
  MatchController& match = *c.match;
  for (const std::string& level : c.config.match.AI_CPU) match.CpuLevelPrefabs.push_back(LevelTemplate(c, level));
  AddCourtZones(c);
  engine::GameObject& cpu = c.scene.Instantiate(match.CpuLevelPrefabs.front(), &match.CourtRoot->transform());
  cpu.transform().SetPosition({c.config.court.posInitCPU.x, c.config.court.posInitCPU.y});
  match.AI = cpu.GetComponent<Character>();
}

}  // namespace hoopduel::app
