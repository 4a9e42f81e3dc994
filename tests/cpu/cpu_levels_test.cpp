// The eight levels built on the base CPU: each level's own script layout and keys, and the edge cases of the
// moves each one changes or adds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cpu/ai_01.hpp"
#include "cpu/ai_02.hpp"
#include "cpu/ai_04.hpp"
#include "cpu/ai_05.hpp"
#include "cpu/ai_06.hpp"
#include "cpu/ai_07.hpp"
#include "cpu/cpu_08.hpp"
#include "cpu/cpu_09.hpp"
#include "cpu/cpu_level_types.hpp"
#include "cpu/script_text.hpp"
#include "cpu/cpu_fixture.hpp"

namespace hoopduel::testing {
namespace {

std::string ShippedScript(std::string_view level) {
  std::ifstream file(std::string(HOOPDUEL_ASSET_DIR) + "/cpu/" + std::string(level) + ".txt", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The script with section `n` replaced by `body`.
std::string WithSection(const std::string& script, std::size_t n, const std::string& body) {
  const std::vector<ScriptSection> sections = SplitSections(script);
  std::string rebuilt;
  for (std::size_t k = 0; k < sections.size(); ++k)
    rebuilt += (k ? std::string(kSectionSeparator) : "") + std::string(k == n ? body : sections[k].text);
  return rebuilt;
}

std::vector<ScriptFault> Lint(std::string_view level, const std::string& script) {
  std::unique_ptr<AI> cpu = FindCpuLevelType(level)->Make();
  cpu->textCPU = script;
  return cpu->LintScript();
}

std::string Faults(const std::vector<ScriptFault>& faults) {
  std::string all;
  for (const ScriptFault& f : faults) all += std::to_string(f.line) + ": " + f.message + "\n";
  return all;
}

TEST(CpuLevelScripts, EveryShippedScriptIsCleanForItsOwnLevel) {
  for (const CpuLevelType& type : CpuLevelTypes())
    EXPECT_EQ(Faults(Lint(type.name, ShippedScript(type.name))), "") << type.name;
}

class CpuLevelTest : public CpuFixture {
 protected:
  // A CPU of the named level, made through its registered type as the game makes it, at slot 2.
  AI& CreateLevel(std::string_view level, const std::string& script) {
    engine::GameObject& object = scene.CreateObject("CPU");
    object.transform().SetPosition({3, -3});
    AI& cpu = FindCpuLevelType(level)->AddTo(object);
    cpu.textCPU = script;
    cpu.scriptName = "cpu/Test.txt";
    match->AI = &cpu;
    cpu.Start();
    return cpu;
  }
};

// A script written for another level is refused with the line that shows it, and the game's own creation step
// refuses it with the same first fault as the check at start.
using WrongLevelScript = CpuLevelTest;

TEST_F(WrongLevelScript, IsRefusedByLintAndByTheCreationAlike) {
  const struct {
    const char* scriptOf;
    const char* readAs;
    const char* fault;
  } table[] = {
      {"AI", "AI_01", "this level needs 5"},                   // four sections for a five-section level
      {"AI_02", "CPU_09", "this level needs 5"},
      {"AI_01", "AI", "no line for key \"00\""},               // three-character holder keys
      {"AI_05", "AI_04", "\"Key_Catch_And_Throw\" is not an action this level registers"},
      {"AI_07", "AI_06", "\"Jump_Direct\" is not an action this level registers"},
      {"CPU_09", "CPU_08", "\"StealBall\" is not an action this level registers"},
      {"CPU_09", "AI_07", "\"StealBall\" is not an action this level registers"},
      {"CPU_08", "CPU_09", "no line for key \"1\""},           // CPU_09's constant keys
      {"AI_02", "AI", "\"OnActionMoveBackToDefend\" is not an action this level registers"},
  };
  for (const auto& row : table) {
    const std::string script = ShippedScript(row.scriptOf);
    const std::vector<ScriptFault> faults = Lint(row.readAs, script);
    ASSERT_FALSE(faults.empty()) << row.scriptOf << " as " << row.readAs;
    EXPECT_NE(Faults(faults).find(row.fault), std::string::npos) << row.scriptOf << " as " << row.readAs << "\n"
                                                                  << Faults(faults);
    const std::string first = "cpu/Test.txt:" + std::to_string(faults.front().line) + ": " + faults.front().message;
    EXPECT_EQ(CreateLevel(row.readAs, script).CreationFault(), first) << row.scriptOf << " as " << row.readAs;
  }
}

TEST_F(CpuLevelTest, AI01RefusesAFourSectionScriptBeforeReadingALine) {
  const std::string fourSections = Replaced(kBaseScript, "1. 000 = MoveToBall", "1. 000 = NoSuchMove");
  AI_01& cpu = CreateCpu<AI_01>(fourSections);
  EXPECT_NE(cpu.CreationFault().find("this level needs 5"), std::string::npos) << cpu.CreationFault();
  EXPECT_TRUE(cpu.MoveToBallTable.empty());
  EXPECT_TRUE(cpu.ProcessorsByKey.empty());
  EXPECT_EQ(CreateCpu<AI>(kBaseScript).CreationFault(), "");
}

TEST_F(CpuLevelTest, FromAI01OnTheHolderKeyTellsWhetherTheBallIsNearTheRightEdge) {
  AI_01& cpu = CreateCpu<AI_01>(ShippedScript("AI_01"));
  ASSERT_EQ(cpu.CreationFault(), "");
  const struct {
    int ballSlot;
    bool cpuHolds, playerHolds;
    const char* key;
  } table[] = {{3, false, false, "001"}, {4, false, false, "000"}, {0, true, false, "101"},
               {7, false, true, "010"},  {2, false, true, "011"}};
  for (const auto& row : table) {
    ball->CourtSlot = row.ballSlot;
    cpu.isBall = row.cpuHolds;
    player->isBall = row.playerHolds;
    EXPECT_EQ(ball->ControlKey(), row.key) << row.ballSlot;
  }
  AI_02& base = CreateCpu<AI_02>(ShippedScript("AI_02"));
  ASSERT_EQ(base.CreationFault(), "");
  player->isBall = false;
  EXPECT_EQ(ball->ControlKey(), "00");
}

TEST_F(CpuLevelTest, AI01RetreatShootsAtOnceWhenThePlayerIsUpTheCourtNotAhead) {
  const struct {
    int playerSlot;
    bool shootsAtOnce;
  } table[] = {{5, true}, {3, true}, {1, false}, {2, false}};  // the CPU stands at slot 3 (slot 2 is ahead)
  for (const auto& row : table) {
    AI_01& cpu = CreateCpu<AI_01>(ShippedScript("AI_01"));
    cpu.isBall = true;
    cpu.CourtSlot = 3;
    player->CourtSlot = row.playerSlot;
    cpu.OnStartMoveBackHaveBall();
    cpu.OnMoveBackHaveBall();
    EXPECT_EQ(cpu.isJump, row.shootsAtOnce) << row.playerSlot;
    EXPECT_EQ(cpu.isMoveBackShotTaken, row.shootsAtOnce) << row.playerSlot;
    if (row.shootsAtOnce) continue;
    for (int s = 0; s < 30 && !cpu.isMoveBackShotTaken; ++s) cpu.OnMoveBackHaveBall();
    EXPECT_TRUE(cpu.isMoveBackShotTaken) << "the shot goes once the 0.5 s are used up";
  }
}

TEST_F(CpuLevelTest, AI02DriveShootsOnlyWhenItStartsFarEnoughOut) {
  for (const auto& [startSlot, shoots] : {std::pair{6, false}, std::pair{7, true}, std::pair{10, true}}) {
    AI_02& cpu = CreateCpu<AI_02>(ShippedScript("AI_02"));
    cpu.CourtSlot = startSlot;
    cpu.OnTriggerMoveToHoop();
    cpu.OnMoveToHoop();
    EXPECT_EQ(cpu.isJumpGround, shoots) << startSlot;
    for (int slot = startSlot + 1; slot <= 12; ++slot) {  // later ticks only move, whatever slot they reach
      cpu.isJumpGround = false;
      cpu.CourtSlot = slot;
      cpu.OnMoveToHoop();
      EXPECT_FALSE(cpu.isJumpGround) << startSlot << " then " << slot;
    }
  }
}

TEST_F(CpuLevelTest, AI02DefenceKeepsFourSlotsAheadUnlessCloseBehindThePlayer) {
  AI_02& cpu = CreateCpu<AI_02>(ShippedScript("AI_02"));
  cpu.isGround = true;
  cpu.OnTriggerMoveBackTo();
  const struct {
    int cpuSlot, playerSlot;
    SideOfPlayer side;
    bool right, left;  // toward player - 4 or player + 1
  } table[] = {
      {5, 5, SideOfPlayer::None, true, false},    // aims at slot 1
      {1, 5, SideOfPlayer::Right, false, false},  // slot 1 is the target
      {0, 2, SideOfPlayer::Right, false, true},   // within 2: one slot behind the player, slot 3
      {0, 4, SideOfPlayer::Right, false, false},  // far: slot 0 (clamped), where it stands
  };
  for (const auto& row : table) {
    cpu.CourtSlot = row.cpuSlot;
    player->CourtSlot = row.playerSlot;
    cpu.PlayerSide = row.side;
    cpu.OnStartMoveBackTo();
    EXPECT_EQ(cpu.isMoveRight, row.right) << row.cpuSlot << "/" << row.playerSlot;
    EXPECT_EQ(cpu.isMoveLeft, row.left) << row.cpuSlot << "/" << row.playerSlot;
  }
}

TEST_F(CpuLevelTest, AI05CatchAndThrowEndsEveryTimedActionOnceThePlayerHasTheBall) {
  AI_05& cpu = CreateCpu<AI_05>(ShippedScript("AI_05"));
  const CharacterAction& catchAndThrow = cpu.RegisteredActions.at(AI_05::Key_Action_Catch_And_Throw);
  cpu.StartTimedAction(catchAndThrow.ActionStart, catchAndThrow.ActionUpdate, catchAndThrow.ActionEnd,
                       catchAndThrow.time);
  cpu.StartTimedAction(nullptr, [] {}, nullptr, 5);
  cpu.OnAction.Invoke(kStep);
  EXPECT_FALSE(cpu.OnAction.Empty());
  player->isBall = true;
  cpu.OnAction.Invoke(kStep);
  EXPECT_TRUE(cpu.OnAction.Empty());
}

// The jump chance on entering each slot: always at slot 0, never outside the table, and the drift after a jump.
TEST_F(CpuLevelTest, AI06RollsTheSlotsShotChanceOnEnteringASlot) {
  AI_06& cpu = CreateCpu<AI_06>(ShippedScript("AI_06"));
  const auto enter = [&](int slot, int from) {
    cpu.isJump = false;
    cpu.Stop();
    cpu.PosThrowPrevious = from;
    cpu.CourtSlot = slot;
    cpu.OnMoveToHoop();
    return cpu.isJump;
  };
  const struct {
    int slot;
    int minJumps, maxJumps;  // out of 400 entries
    bool right, left;        // the move after a jump
  } table[] = {{0, 400, 400, true, false}, {5, 20, 70, true, false},  {6, 5, 40, false, true},
               {11, 5, 40, false, false},  {13, 0, 0, false, false},  {-1, 0, 0, false, false}};
  for (const auto& row : table) {
    int jumps = 0;
    for (int n = 0; n < 400; ++n) {
      if (!enter(row.slot, row.slot + 1)) continue;
      ++jumps;
      EXPECT_EQ(cpu.isMoveRight, row.right) << row.slot;
      EXPECT_EQ(cpu.isMoveLeft, row.left) << row.slot;
    }
    EXPECT_GE(jumps, row.minJumps) << row.slot;
    EXPECT_LE(jumps, row.maxJumps) << row.slot;
  }
  EXPECT_FALSE(enter(0, 0)) << "staying in a slot does not roll again";
  EXPECT_TRUE(cpu.isMoveLeft) << "it drives on toward slot 12";
}

// From AI_06 on the "in front" digit is the distance to the player, whatever the front sensor says.
TEST_F(CpuLevelTest, TriggerFrontIsTheDistanceToThePlayerFromAI06On) {
  const auto frontAt = [&](AI& cpu, int distance, int sensor) {
    cpu.transform().SetPosition({cpu.PosInit - 4.5f, -3});  // slot 4
    cpu.CourtSlot = 4;                                      // the flag is taken before this step's slot
    player->CourtSlot = 4 + distance;
    cpu.SensorFlags[AI::Key_Trigger_Front] = sensor;
    cpu.GetStatus();
    return cpu.SensorFlags[AI::Key_Trigger_Front];
  };
  std::vector<AI*> levels = {&CreateCpu<AI_06>(ShippedScript("AI_06")), &CreateCpu<AI_07>(ShippedScript("AI_07")),
                             &CreateCpu<CPU_08>(ShippedScript("CPU_08")), &CreateCpu<CPU_09>(ShippedScript("CPU_09"))};
  for (AI* cpu : levels) {
    for (int sensor : {0, 1}) {
      EXPECT_EQ(frontAt(*cpu, 2, sensor), 1);
      EXPECT_EQ(frontAt(*cpu, -2, sensor), 1);
      EXPECT_EQ(frontAt(*cpu, 3, sensor), 0);
      EXPECT_EQ(frontAt(*cpu, -3, sensor), 0);
    }
  }
  AI_05& below = CreateCpu<AI_05>(ShippedScript("AI_05"));
  EXPECT_EQ(frontAt(below, 5, 1), 1) << "below AI_06 the sensor decides";
}

// The block far from the player follows him and jumps on its cool-down only: the seconds between two jumps.
TEST_F(CpuLevelTest, BlockFarFromThePlayerJumpsOnItsCoolDownOnly) {
  const auto jumpTimes = [&](AI_07& cpu, int distance) {
    cpu.CourtSlot = 2;
    player->CourtSlot = 2 + distance;
    player->isBall = true;
    cpu.OnTriggerBlockPlayerThrow();
    std::vector<float> times;
    for (int s = 0; s < 150; ++s) {
      cpu.isJump = false;
      cpu.OnStartBlockPlayerThrow();
      if (cpu.isJump) times.push_back(static_cast<float>(s) * kStep);
      EXPECT_TRUE(cpu.isMoveLeft) << "it keeps following the player";
    }
    return times;
  };
  const struct {
    const char* level;
    int distance;
    float every;
  } table[] = {{"AI_07", 6, 0.55f}, {"AI_07", 9, 0.55f}, {"CPU_09", 6, 0.4f}};
  for (const auto& row : table) {
    auto& cpu = dynamic_cast<AI_07&>(CreateLevel(row.level, ShippedScript(row.level)));
    const std::vector<float> times = jumpTimes(cpu, row.distance);
    ASSERT_GE(times.size(), 4u) << row.level;
    for (std::size_t k = 1; k < times.size(); ++k)
      EXPECT_GE(times[k] - times[k - 1], row.every - 1e-4f) << row.level << " jump " << k;
    EXPECT_LT(times[1] - times[0], row.every + 2 * kStep) << row.level;
  }
}

TEST_F(CpuLevelTest, CPU09BlockCloseByOnTheWrongSideStartsMoveAndJumpForOneSecond) {
  CPU_09& cpu = CreateCpu<CPU_09>(ShippedScript("CPU_09"));
  cpu.CourtSlot = 8;
  player->CourtSlot = 3;
  cpu.PlayerSide = SideOfPlayer::Left;
  cpu.OnTriggerBlockPlayerThrow();
  cpu.OnStartBlockPlayerThrow();
  EXPECT_FLOAT_EQ(cpu.subActionSeconds, 1);
  EXPECT_FALSE(cpu.SubAction.Empty());
  player->isGround = false;  // the player jumps: the held move-and-jump jumps with him
  cpu.isJump = false;
  cpu.OnStartBlockPlayerThrow();
  EXPECT_TRUE(cpu.isJump);
  EXPECT_FLOAT_EQ(cpu.subActionSeconds, 1 - kStep);
}

TEST_F(CpuLevelTest, CPU08NeverStealsUnderTheTableItShipsWith) {
  CPU_08& cpu = CreateCpu<CPU_08>(ShippedScript("CPU_08"));
  ASSERT_EQ(cpu.CreationFault(), "");
  EXPECT_FALSE(cpu.RegisteredActions.contains(CPU_09::Key_Steal_Ball));
  cpu.RunTriggerAction(CPU_09::Key_Steal_Ball);  // a sensor asking for it finds nothing to run
  EXPECT_TRUE(cpu.OnActionTrigger.Empty());
  CPU_09& last = CreateCpu<CPU_09>(ShippedScript("CPU_09"));
  EXPECT_EQ(last.RegisteredActions.at(CPU_09::Key_Steal_Ball).typeAction, ActionKind::Update);
  EXPECT_EQ(last.RegisteredActions.at(AI_07::Key_Action_Block_Ball).typeAction, ActionKind::Update);
  EXPECT_EQ(cpu.RegisteredActions.at(AI_07::Key_Action_Block_Ball).typeAction, ActionKind::Action);
}

// While the player holds the ball CPU_09 picks again in every step, so the block's start clears its sub-action
// every step; AI_07 keeps the block it picked for its whole second.
TEST_F(CpuLevelTest, CPU09PicksInEveryStepWhileThePlayerHoldsTheBall) {
  const struct {
    const char* level;
    const char* section3;
    float subActionLeft;  // of the 5 s set before each step
  } table[] = {{"CPU_09", "\n1. 1 = Action_Block_Ball\n", 0},
               {"AI_07", "\n1. 00 = Action_Block_Ball\n2. 01 = Action_Block_Ball\n3. 10 = Action_Block_Ball\n"
                         "4. 11 = Action_Block_Ball\n",
                5 - kStep}};
  for (const auto& row : table) {
    auto& cpu = dynamic_cast<AI_07&>(CreateLevel(row.level, WithSection(ShippedScript(row.level), 3, row.section3)));
    ASSERT_EQ(cpu.CreationFault(), "") << row.level;
    player->isBall = true;
    player->CourtSlot = 9;  // far: the block's tick only follows and jumps, it sets no sub-action
    Step(cpu, 2);           // the holder change, then the first pick
    for (int s = 0; s < 5; ++s) {
      cpu.subActionSeconds = 5;
      Step(cpu);
      EXPECT_FLOAT_EQ(cpu.subActionSeconds, row.subActionLeft) << row.level << " step " << s;
    }
  }
}

}  // namespace
}  // namespace hoopduel::testing
