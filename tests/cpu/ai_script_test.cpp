/*
 * Feeds edited copies of the base script to a CPU and checks the tables it fills and the faults it
 * reports. Separator lines cut the script into sections: section 0 maps holder keys to process
 * indices, and sections 1 to 3 map situation keys to lists of registered actions. Creating the CPU
 * stops at the first fault and keeps it as file, line and message in CreationFault(), while
 * LintScript() needs just the text and collects the faults it finds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cpu/cpu_fixture.hpp"

namespace hoopduel::testing {
namespace {

class AiScriptTest : public CpuFixture {
 protected:
  // The base script with `from` replaced by `to`.
  static std::string Edited(const std::string& from, const std::string& to) {
    std::string script = kBaseScript;
    // Finds the first match only, so `from` should include enough of the line to be unique. If it
    // is absent the expectation fails and replace() then throws std::out_of_range.
    const std::size_t at = script.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return script.replace(at, from.size(), to);
  }
};

TEST_F(AiScriptTest, TheBaseScriptFillsEveryTableWithReferencesToTheRegisteredEntries) {
  // The label before the '.' need not be a number, and the spaces around '.' and '=' are optional.
  // An action named twice stays in the list twice.
  AI& cpu = CreateCpu(Edited("5. 100 = OnActionJump", "A.100=MoveToBall || MoveToBall || OnActionJump"));
  ASSERT_EQ(cpu.CreationFault(), "");
  EXPECT_EQ(cpu.RegisteredActions.size(), 17u);
  EXPECT_EQ(cpu.MoveToBallTable.size(), 8u);
  EXPECT_EQ(cpu.CpuHasBallTable.size(), 8u);
  EXPECT_EQ(cpu.PlayerHasBallTable.size(), 4u);
  EXPECT_EQ(cpu.ProcessorsByKey.size(), 3u);
  const AI::ActionList& list = cpu.MoveToBallTable.at("100");
  ASSERT_EQ(list.size(), 3u);
  // The lists hold pointers into RegisteredActions, so its entries must stay in place for as long
  // as the tables are used.
  EXPECT_EQ(list[0], &cpu.RegisteredActions.at("MoveToBall"));
  EXPECT_EQ(list[0], list[1]);
  EXPECT_EQ(list[2], &cpu.RegisteredActions.at("OnActionJump"));
  EXPECT_EQ(list[2]->typeAction, ActionKind::Action);
  EXPECT_FLOAT_EQ(list[2]->time, 0.75f);
}

TEST_F(AiScriptTest, RegistersTheKindsAndTimesOfTheBaseTable) {
  AI& cpu = CreateCpu();
  const struct {
    const char* name;
    ActionKind kind;
    float time;
  } table[] = {{"MoveToBall", ActionKind::Update, 0},
               {"Ide", ActionKind::Action, 0.5f},
               {"Key_Stun", ActionKind::Action, 0},
               {"OnJumpleft", ActionKind::Action, 1},
               {"OnActionMoveBackHaveBall", ActionKind::Action, 2.5f},
               {"OnActionMoveProtectBall", ActionKind::Action, 4},
               {"SlampDunk", ActionKind::TimedEffect, 2},
               {"Action_Attack", ActionKind::OneShot, 0},
               {"Action_Catch_Ball", ActionKind::OneShot, 0}};
  for (const auto& row : table) {
    const CharacterAction& action = cpu.RegisteredActions.at(row.name);
    EXPECT_EQ(action.typeAction, row.kind) << row.name;
    EXPECT_FLOAT_EQ(action.time, row.time) << row.name;
  }
  EXPECT_FALSE(cpu.RegisteredActions.at("MoveToBall").ActionStart);
  EXPECT_TRUE(cpu.RegisteredActions.at("MoveToHoop").ActionStart);
  for (const char* flag : {"Trigger_Ball", "Trigger_Front", "Trigger_Back", "Trigger_Jump", "Trigger_Throw_Ball",
                           "Trigger_Slamp_Dunk"})
    EXPECT_EQ(cpu.SensorFlags.at(flag), 0) << flag;
}

// One edit of the base script, with the line the fault must name, counted from 1 over the whole
// text, and a part of its message.
struct FaultCase {
  const char* from;
  const char* to;
  int line;
  const char* message;
};

TEST_F(AiScriptTest, AFaultEndsTheCreationWithFileLineAndWhatIsWrong) {
  const FaultCase cases[] = {
      {"1. 000 = MoveToBall", "000 = MoveToBall", 5, "no '.'"},
      {"1. 000 = MoveToBall", "1. 000 MoveToBall", 5, "no '='"},
      {"2. 001 = MoveToBall", "2. 001 = MoveToBall || Fly", 6, "\"Fly\" is not an action"},
      {"2. 001 = MoveToBall", "2. 001 = MoveToBall ||", 6, "empty action name"},
      {"3. 010 = MoveToBall", "3. 000 = MoveToBall", 7, "key \"000\" already has a line"},
      {"4. 011 = MoveToBall", " // an indented comment", 8, "no '.'"},
      {"4. 011 = MoveToBall", "   ", 8, "no '.'"},
      {"2. 10 = 1", "2. 10 = one", 2, "not a process index"},
      {"2. 10 = 1", "2. 10 = 3", 2, "outside 0 to 2"},
  };
  for (const FaultCase& c : cases) {
    AI& cpu = CreateCpu(Edited(c.from, c.to));
    EXPECT_NE(cpu.CreationFault().find("cpu/Test.txt:" + std::to_string(c.line) + ": "), std::string::npos)
        << c.to << " -> " << cpu.CreationFault();
    EXPECT_NE(cpu.CreationFault().find(c.message), std::string::npos) << c.to << " -> " << cpu.CreationFault();
  }
}

TEST_F(AiScriptTest, SectionZeroIsReadLastSoItsFaultLeavesTheOtherSectionsRead) {
  // Keys 00 and 10 are stored before the third line fails, which leaves two processors beside the
  // full action tables.
  AI& cpu = CreateCpu(Edited("3. 01 = 2", "3. 01 = 9"));
  EXPECT_NE(cpu.CreationFault(), "");
  EXPECT_EQ(cpu.MoveToBallTable.size(), 8u);
  EXPECT_EQ(cpu.PlayerHasBallTable.size(), 4u);
  EXPECT_EQ(cpu.ProcessorsByKey.size(), 2u);
}

TEST_F(AiScriptTest, AFailedCreationLeavesTheCpuIdleAndDeafToTheRoundReset) {
  // Counted before the CPU exists, so an equal count afterwards shows that the failed CPU never
  // subscribed.
  const std::size_t listeners = match->eventRoundReset.Count();
  AI& cpu = CreateCpu(Edited("2. 001 = MoveToBall", "2. 001 = Nothing"));
  EXPECT_EQ(match->eventRoundReset.Count(), listeners);
  cpu.isMoveLeft = true;
  Step(cpu, 3);
  EXPECT_FALSE(cpu.isMoveLeft);
  EXPECT_TRUE(cpu.OnMove.Empty());
}

TEST_F(AiScriptTest, FourSectionsAreEnoughAndFewerAreRefusedBeforeAnyLine) {
  std::string three = kBaseScript;
  // Cutting at the last separator drops section 3 and leaves sections 0 to 2.
  three = three.substr(0, three.rfind("--Staus--"));
  AI& cpu = CreateCpu(three);
  EXPECT_NE(cpu.CreationFault().find("3 sections"), std::string::npos) << cpu.CreationFault();
  EXPECT_TRUE(cpu.MoveToBallTable.empty());
  // Anything after a fifth separator is not the base level's business.
  EXPECT_EQ(CreateCpu(std::string(kBaseScript) + "--Staus--\n1. 1 = Nonsense\n").CreationFault(), "");
}

TEST_F(AiScriptTest, CarriageReturnLineEndingsReadTheSame) {
  std::string crlf, cr;
  for (char ch : std::string(kBaseScript)) {
    crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    cr += ch == '\n' ? '\r' : ch;
  }
  EXPECT_EQ(CreateCpu(crlf).CreationFault(), "");
  EXPECT_EQ(CreateCpu(cr).CreationFault(), "");
  const std::string bad = Edited("3. 010 = MoveToBall", "3. 010 = Oops");
  std::string badCrlf;
  for (char ch : bad) badCrlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_NE(CreateCpu(badCrlf).CreationFault().find("cpu/Test.txt:7:"), std::string::npos);
}

TEST_F(AiScriptTest, LintingReportsEveryFaultAndEveryKeyWithoutALine) {
  AI cpu;
  cpu.textCPU = Edited("1. 000 = MoveToBall\n", "1. 000 = Fly\n").replace(0, 10, "// no line 00\n");
  const std::vector<ScriptFault> faults = cpu.LintScript();
  std::vector<std::string> messages;
  for (const ScriptFault& f : faults) messages.push_back(std::to_string(f.line) + " " + f.message);
  ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(messages);
  EXPECT_EQ(faults[0].line, 5);
  EXPECT_NE(faults[1].message.find("\"000\""), std::string::npos);
  EXPECT_NE(faults[2].message.find("\"00\""), std::string::npos);
}

TEST(AiShippedScript, TheBaseLevelsScriptHasALineForEveryKey) {
  // Binary mode keeps the file's line endings as they are, so the reader meets them unconverted.
  std::ifstream file(std::string(HOOPDUEL_ASSET_DIR) + "/cpu/AI.txt", std::ios::binary);
  ASSERT_TRUE(file);
  std::ostringstream text;
  text << file.rdbuf();
  AI cpu;
  cpu.textCPU = text.str();
  EXPECT_TRUE(cpu.LintScript().empty());
}

}  // namespace
}  // namespace hoopduel::testing
