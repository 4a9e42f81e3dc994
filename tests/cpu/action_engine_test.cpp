#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/cpu_fixture.hpp"

namespace hoopduel::testing {
namespace {

// A level whose actions only write down what ran, so the engine's order of work can be read back.
class RecordingLevel : public AI {
 public:
  std::vector<std::string> calls;

  void Init() override {
    RegisterTimed("Zero", 0);
    RegisterTimed("Short", 0.03f);
    RegisterTimed("Long", 0.09f);
    Register("Effect", {Note("Effect.start"), Note("Effect.tick"), Note("Effect.end"), 0.05f, true});
    Register("Walk", {Note("Walk.start"), Note("Walk.tick")});
    Register("Hook", {Note("Hook.start"), Note("Hook.tick"), nullptr});
    Register("Pair", {nullptr, [this] { StartNamed("Short"); StartNamed("Long"); }, nullptr, 0});
    // Asks for a new decision on every tick, as the blocker's walk to its hoop does while it lacks the ball.
    Register("Ask", {Note("Ask.start"), [this] {
                       calls.push_back("Ask.tick");
                       changeStatus = true;
                       KeyActionCurr.clear();
                     }});
    RegisterFlags({"Trigger_Ball", "Trigger_Front", "Trigger_Back", "Trigger_Jump", "Trigger_Throw_Ball"});
    Processors.emplace_back(Note("free"), [this] { ProcessStatus(); });
    Processors.emplace_back(Note("cpu"), [this] { ProcessStatusCPUHaveBall(); });
    Processors.emplace_back(Note("player"), [this] { ProcessStatusPlayerHaveBall(); });
    ReadScriptFile();
  }

  void StartNamed(const std::string& name) { StartEntry(RegisteredActions.at(name), name); }

 private:
  CharacterAction::Operation Note(std::string text) {
    return [this, text] { calls.push_back(text); };
  }
  void RegisterTimed(const std::string& name, float seconds) {
    Register(name, {Note(name + ".start"), Note(name + ".tick"), Note(name + ".end"), seconds});
  }
};

std::string Script(const std::string& freeBall, const std::string& cpuBall = "Walk",
                   const std::string& playerBall = "Walk") {
  std::string text = "1. 00 = 0\n2. 10 = 1\n3. 01 = 2\n--Staus--\n";
  for (const char* key : {"000", "001", "010", "011", "100", "101", "110", "111"})
    text += std::string("x. ") + key + " = " + freeBall + "\n";
  text += "--Staus--\n";
  for (const char* key : {"000", "001", "010", "011", "100", "101", "110", "111"})
    text += std::string("x. ") + key + " = " + cpuBall + "\n";
  text += "--Staus--\n";
  for (const char* key : {"00", "01", "10", "11"}) text += std::string("x. ") + key + " = " + playerBall + "\n";
  return text;
}

using Calls = std::vector<std::string>;

class ActionEngineTest : public CpuFixture {
 protected:
  RecordingLevel& Cpu(const std::string& script) {
    RecordingLevel& cpu = CreateCpu<RecordingLevel>(script);
    EXPECT_EQ(cpu.CreationFault(), "");
    return cpu;
  }
};

TEST_F(ActionEngineTest, AZeroSecondEntryRunsStartTickAndEndInOneStep) {
  RecordingLevel& cpu = Cpu(Script("Zero"));
  Step(cpu);
  EXPECT_EQ(cpu.calls, (Calls{"free", "Zero.start", "Zero.tick", "Zero.end"}));
  EXPECT_TRUE(cpu.OnAction.Empty());
}

TEST_F(ActionEngineTest, TwoTimersStartedTogetherTickInParallelAndEachEndsOnce) {
  RecordingLevel& cpu = Cpu(Script("Pair"));
  Step(cpu);  // Pair starts both, and ends at once
  cpu.calls.clear();
  Step(cpu, 6);
  EXPECT_EQ(std::count(cpu.calls.begin(), cpu.calls.end(), "Short.end"), 1);
  EXPECT_EQ(std::count(cpu.calls.begin(), cpu.calls.end(), "Long.end"), 1);
  // 0.03 s lasts two steps of 0.02 s, 0.09 s five; both tick in each step until each ends.
  EXPECT_EQ(std::count(cpu.calls.begin(), cpu.calls.end(), "Short.tick"), 2);
  EXPECT_EQ(std::count(cpu.calls.begin(), cpu.calls.end(), "Long.tick"), 5);
  EXPECT_EQ(Calls(cpu.calls.begin(), cpu.calls.begin() + 4), (Calls{"Short.tick", "Long.tick", "Short.tick", "Short.end"}));
}

TEST_F(ActionEngineTest, AnEffectBlocksEverythingButTheDirection) {
  RecordingLevel& cpu = Cpu(Script("Walk"));
  cpu.RunTriggerAction("Hook");
  Step(cpu);
  cpu.StartEffectWithKey("Effect");
  cpu.calls.clear();
  player->CourtSlot = cpu.CourtSlot + 3;
  cpu.SensorFlags["Trigger_Front"] = 1;  // would start a new pick if anything decided
  Step(cpu, 2);
  EXPECT_EQ(cpu.calls, (Calls{"Effect.tick", "Effect.tick"}));
  EXPECT_EQ(cpu.PlayerSide, SideOfPlayer::Right);
  Step(cpu);  // the effect ends (0.05 s) and clears the situation key
  EXPECT_EQ(cpu.calls.back(), "Effect.end");
  EXPECT_EQ(cpu.KeyActionCurr, "");
  cpu.calls.clear();
  Step(cpu);
  EXPECT_EQ(cpu.calls, (Calls{"Walk.start", "Walk.tick", "Hook.tick"}));
}

TEST_F(ActionEngineTest, TestModeStartsWorkButNeverTicksMovesOrTimedActions) {
  RecordingLevel& cpu = CreateCpu<RecordingLevel>(Script("Long"));
  cpu.test = true;
  cpu.RunTriggerAction("Hook");
  Step(cpu, 3);
  EXPECT_EQ(cpu.calls, (Calls{"Hook.start", "free", "Long.start", "Hook.tick", "Hook.tick", "Hook.tick"}));
  cpu.StartEffectWithKey("Effect");
  Step(cpu);
  EXPECT_EQ(cpu.calls.back(), "Effect.tick");
}

TEST_F(ActionEngineTest, AResetDropsTimersWithoutTheirEndAndTheNextStepRerunsTheHolderTrigger) {
  RecordingLevel& cpu = Cpu(Script("Long"));
  Step(cpu, 2);
  cpu.isMoveLeft = true;
  cpu.OnRoundReset();
  EXPECT_TRUE(cpu.OnAction.Empty());
  EXPECT_FALSE(cpu.isMoveLeft);
  cpu.calls.clear();
  Step(cpu);
  EXPECT_EQ(cpu.calls, (Calls{"free", "Long.start", "Long.tick"}));
}

TEST_F(ActionEngineTest, AHolderChangeToTheCpuPicksTwiceThenOnceMoreOnTheNextStep) {
  RecordingLevel& cpu = Cpu(Script("Walk", "Zero"));
  Step(cpu);
  cpu.isBall = true;
  cpu.calls.clear();
  Step(cpu);
  EXPECT_EQ(cpu.calls, (Calls{"cpu", "Zero.start", "Zero.start", "Zero.tick", "Zero.end", "Zero.tick", "Zero.end"}));
  cpu.calls.clear();
  Step(cpu);  // the evaluation after a holder change left KeyActionPrevious empty
  EXPECT_EQ(cpu.calls, (Calls{"Zero.start", "Zero.tick", "Zero.end"}));
  cpu.calls.clear();
  Step(cpu);  // same key, nothing asked for a new decision: the free-ball move goes on
  EXPECT_EQ(cpu.calls, Calls{"Walk.tick"});
}

TEST_F(ActionEngineTest, ThePlayerHoldingTheBallPicksOnlyWhenTheKeyMovesOn) {
  RecordingLevel& cpu = Cpu(Script("Walk", "Walk", "Zero"));
  player->isBall = true;
  Step(cpu, 3);
  EXPECT_EQ(cpu.calls, (Calls{"player", "Zero.start", "Zero.tick", "Zero.end"}));
  cpu.SensorFlags["Trigger_Back"] = 1;
  Step(cpu);
  EXPECT_EQ(cpu.calls.size(), 7u);
}

TEST_F(ActionEngineTest, AnActionThatAsksEveryStepIsAnsweredWithAPickEveryStep) {
  RecordingLevel& cpu = Cpu(Script("Walk", "Walk", "Ask"));
  player->isBall = true;
  Step(cpu, 2);
  cpu.calls.clear();
  Step(cpu, 3);
  // Each step: the request re-reads the holder ("player") and picks again.
  const Calls once{"player", "Ask.start", "Ask.tick"};
  Calls expected;
  for (int step = 0; step < 3; ++step) expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(cpu.calls, expected);
}

TEST_F(ActionEngineTest, AMoveWaitsForTimedActionsAndResumesAfterThem) {
  RecordingLevel& cpu = Cpu(Script("Walk"));
  Step(cpu, 3);  // the pick after the holder change and the one after it
  cpu.StartNamed("Short");
  cpu.calls.clear();
  Step(cpu, 3);
  EXPECT_EQ(cpu.calls, (Calls{"Short.tick", "Short.tick", "Short.end", "Walk.tick"}));
}

TEST_F(ActionEngineTest, RemovingATriggerActionStopsEveryTriggerAction) {
  RecordingLevel& cpu = Cpu(Script("Walk"));
  cpu.RunTriggerAction("Hook");
  cpu.RunTriggerAction("Hook");
  cpu.RemoveActionTriggerWithKey("Walk");  // not a trigger action: nothing happens
  EXPECT_EQ(cpu.OnActionTrigger.Count(), 2u);
  cpu.RemoveActionTriggerWithKey("Hook");
  EXPECT_TRUE(cpu.OnActionTrigger.Empty());
}

// A situation the CPU can meet without a line would leave it standing there: the level is refused at creation,
// named by the section's line, and it does not move.
TEST_F(ActionEngineTest, AScriptWithoutALineForAKeyTheCpuCanMeetIsRefused) {
  std::string script = Script("Walk");
  script.replace(script.find("x. 010 = Walk\n"), 14, "");
  RecordingLevel& cpu = CreateCpu<RecordingLevel>(script);
  EXPECT_EQ(cpu.CreationFault(), "cpu/Test.txt:4: section 1 has no line for key \"010\", which the CPU can meet");
  cpu.isMoveLeft = true;
  Step(cpu, 3);
  EXPECT_EQ(cpu.calls, Calls{});
  EXPECT_FALSE(cpu.isMoveLeft || cpu.isMoveRight);
}

TEST_F(ActionEngineTest, UnknownSensorKeysAreReportedAndChangeNothing) {
  RecordingLevel& cpu = Cpu(Script("Walk"));
  engine::log::Capture log;
  cpu.RunTriggerAction("NoSuchAction");
  cpu.StartEffectWithKey("NoSuchAction");
  EXPECT_TRUE(cpu.OnActionTrigger.Empty());
  EXPECT_TRUE(cpu.OnEffectTimers.Empty());
  EXPECT_TRUE(log.Contains("NoSuchAction"));
}

}  // namespace
}  // namespace hoopduel::testing
