/*
 * Checks how a script's text is taken apart in stages: the whole text into sections at a
 * separator, a section into its readable lines, and a line into a key with either names or a whole
 * number. Line numbers travel along from each section's first line, so a line in a later section
 * still reports its place in the whole file. A malformed line is expected to throw ScriptError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/script_text.hpp"

namespace hoopduel {
namespace {

// Joins number and text, as in "10:one", so one comparison checks both which lines survive and how
// they are numbered.
std::vector<std::string> Texts(const std::vector<ScriptLine>& lines) {
  std::vector<std::string> out;
  for (const ScriptLine& line : lines) out.push_back(std::to_string(line.number) + ":" + std::string(line.text));
  return out;
}

TEST(ScriptSections, CutAtEverySeparatorKeepingEmptyPiecesAndLineNumbers) {
  const std::string text = "a\n--Staus--\nb\n--Staus----Staus--\nc";
  const auto sections = SplitSections(text);
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].text, "a\n");
  EXPECT_EQ(sections[1].text, "\nb\n");
  EXPECT_EQ(sections[2].text, "");
  EXPECT_EQ(sections[3].text, "\nc");
  EXPECT_EQ(sections[0].firstLine, 1);
  EXPECT_EQ(sections[1].firstLine, 2);
  EXPECT_EQ(sections[3].firstLine, 4);
  EXPECT_EQ(SplitSections("").size(), 1u);
  // The separator is matched exactly: no trimming, no other spelling.
  EXPECT_EQ(SplitSections("--Status--\n-- Staus--").size(), 1u);
}

TEST(ScriptLines, EndAtLineFeedCarriageReturnOrBothAndSkipOnlyEmptyAndCommentLines) {
  const ScriptSection section{"one\r\ntwo\rthree\n\n// note\n // indented\n   \n\r\nlast", 10};
  EXPECT_EQ(Texts(ReadableLines(section)),
            (std::vector<std::string>{"10:one", "11:two", "12:three", "15: // indented", "16:   ", "18:last"}));
}

TEST(ScriptLines, NumbersCountOverTheWholeFileWhateverTheLineEndings) {
  const std::string text = "x\r\n--Staus--\r\n\r\n1. 0 = A\r--Staus--\n2. 1 = B";
  const auto sections = SplitSections(text);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(Texts(ReadableLines(sections[1])), std::vector<std::string>{"4:1. 0 = A"});
  EXPECT_EQ(Texts(ReadableLines(sections[2])), std::vector<std::string>{"6:2. 1 = B"});
  EXPECT_EQ(LastLine(text), 6);
}

struct EntryCase {
  const char* line;
  const char* key;
  std::vector<std::string> names;
};

TEST(ScriptEntryLine, SplitsLabelKeyAndNames) {
  // The key lies between the first full stop and the equals sign. The names end at the next full
  // stop or equals sign, so a "||" beyond it adds none. Blanks and tabs are trimmed, repeats are
  // kept, and an empty place gives an empty name.
  const std::vector<EntryCase> cases = {
      {"1. 000 = MoveToBall || OnActionJump || MoveToBall", "000", {"MoveToBall", "OnActionJump", "MoveToBall"}},
      {"A.000=MoveToBall", "000", {"MoveToBall"}},
      {"1. 000 = MoveToBall. comment = more || x", "000", {"MoveToBall"}},
      {"1. 000 = MoveToBall = ignored || too", "000", {"MoveToBall"}},
      {"1.\t01 =\tIde ||  Ide ", "01", {"Ide", "Ide"}},
      {"1. 000 = MoveToBall ||", "000", {"MoveToBall", ""}},
      {"1. 000 =", "000", {""}},
  };
  for (const EntryCase& c : cases) {
    const EntryLine entry = SplitEntryLine(c.line);
    EXPECT_EQ(entry.key, c.key) << c.line;
    EXPECT_EQ(entry.names, c.names) << c.line;
  }
}

TEST(ScriptEntryLine, RefusesLinesWithoutFullStopOrEquals) {
  // Blank and indented comment lines get through ReadableLines, so this is the step that refuses
  // them.
  for (const char* line : {"000 = MoveToBall", "   ", " // indented comment", "1. 000 MoveToBall"}) {
    EXPECT_THROW(SplitEntryLine(line), ScriptError) << line;
  }
}

TEST(ScriptProcessLine, ReadsASignedWholeNumber) {
  EXPECT_EQ(SplitProcessLine("1. 00 = 0").index, 0);
  EXPECT_EQ(SplitProcessLine("1. 10 = +2").index, 2);
  EXPECT_EQ(SplitProcessLine("1. 10 = -1").index, -1);
  EXPECT_EQ(SplitProcessLine("x.01=2. trailing").key, "01");
  // A sign needs digits after it, and a number too large to hold is refused rather than cut down.
  for (const char* line : {"1. 00 = one", "1. 00 = 1x", "1. 00 =", "1. 00 = +", "1. 00 = +-1", "1. 00 = 99999999999"})
    EXPECT_THROW(SplitProcessLine(line), ScriptError) << line;
}

}  // namespace
}  // namespace hoopduel
