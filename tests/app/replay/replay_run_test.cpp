// Recording a headless run, checking the recording, and playing it back, through the program itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/options.hpp"
#include "app/replay/replay_verify.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace hoopduel::app {
namespace {
namespace fs = std::filesystem;

// Must stay above kPlayerInput, which is built from it: constants of one file are initialised in
// the order they are defined.
const fs::path kInputFolder = fs::path(HOOPDUEL_ASSET_DIR) / ".." / "tests" / "app" / "replay";
// Home, the versus screen tapped through, then a few moves of a match (`make sanitize-soak` plays it too).
const fs::path kPlayerInput = kInputFolder / "quick_match.txt";
// Text, because it goes straight onto the command line. The expected messages ("all 1000 steps",
// "of 1000") and the edit of step 700 rest on this number.
constexpr const char* kFrames = "1000";

// Read in binary, so comparing two results compares the files byte for byte. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// next call reads the file.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ReplayRunTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run side by side out of each other's files.
  // The two paths below are built from this one, so it has to be declared first.
  fs::path folder = fs::temp_directory_path() / ("hoopduel_replay_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path profile = folder / "profile";
  fs::path recording = folder / "run.rec";
  std::string out, err;

  void SetUp() override { fs::create_directories(folder); }
  // Symbolic links in the folder are deleted as links and not followed, so the asset folders
  // linked by the last test stay as they are.
  void TearDown() override { fs::remove_all(folder); }

  // Builds a command line as the shell would and runs the whole program in this process. The
  // argument array only points into `args`, which therefore has to live until parsing is over. A
  // refused command line gives the parser's exit code, so callers check one status for both kinds
  // of failure.
  int Run(std::vector<std::string> args) {
    std::vector<const char*> argv = {"hoopduel", "--headless", "--config", HOOPDUEL_ASSET_DIR};
    for (const std::string& a : args) argv.push_back(a.c_str());
    auto parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) return parsed.exitCode;
    Application app(std::move(*parsed.options));
    return app.Run();
  }
  // Seed, length and profile folder are the same for every call, so two recordings differ only by
  // their input and by what earlier runs left in the profile.
  int Record(const fs::path& to, const fs::path& trace, const fs::path& input = kPlayerInput) {
    return Run({"--frames", kFrames, "--seed", "7", "--profile", profile.string(), "--input", input.string(),
                "--record", to.string(), "--trace", trace.string()});
  }
  // Replaces `out` and `err` with the text of this call, so they have to be looked at before the
  // next one.
  int Verify(const fs::path& assets = HOOPDUEL_ASSET_DIR) {
    std::ostringstream o, e;
    const int status = VerifyReplay(recording.string(), assets, o, e);
    out = o.str();
    err = e.str();
    return status;
  }
  // The recording with its `line`th line (1: the first) changed by `edit`.
  void EditLine(int line, const std::function<void(std::string&)>& edit) {
    std::istringstream in(ReadAll(recording));
    std::string text, current;
    for (int n = 1; std::getline(in, current); ++n) {
      if (n == line) edit(current);
      text += current + "\n";
    }
    WriteAll(recording, text);
  }
};

TEST_F(ReplayRunTest, ARecordedRunChecksOutAndPlaysBackAsItWasPlayed) {
  // The recordings start from the profile a first run left (its tips already seen): each recording keeps that
  // profile, so its replay starts from it too.
  ASSERT_EQ(Record(folder / "first.rec", folder / "first.jsonl"), 0);
  const fs::path inputs[] = {
      kPlayerInput,
      // One finger holds RIGHT while another taps JUMP: the replay must keep the fingers apart.
      kInputFolder / "two_fingers.txt",
  };
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    ASSERT_EQ(Record(recording, folder / "recorded.jsonl", input), 0);
    EXPECT_EQ(Verify(), 0) << err;
    EXPECT_EQ(out, recording.string() + ": all 1000 steps play as recorded\n");

    const fs::path elsewhere = folder / "untouched";
    // The test itself does not create this profile folder, so a profile.db found in it could only
    // come from the replay.
    ASSERT_EQ(Run({"--replay", recording.string(), "--trace", (folder / "replayed.jsonl").string(), "--profile",
                   elsewhere.string()}),
              0);
    EXPECT_EQ(ReadAll(folder / "replayed.jsonl"), ReadAll(folder / "recorded.jsonl"));
    EXPECT_FALSE(fs::exists(elsewhere / "profile.db")) << "a replay plays on the recorded profile, in memory";
  }
}

TEST_F(ReplayRunTest, ARunWithoutASeedDrawsItsOwnAndItsRecordingKeepsIt) {
  // Takes the text between the quotes after the key on the recording's first line. The 8 is the
  // length of "seed":" with its quotes and colon: with "seed":"42" the search starts at the 4,
  // finds the closing quote two characters on and returns 42.
  const auto recordedSeed = [&] {
    std::istringstream in(ReadAll(recording));
    std::string first;
    std::getline(in, first);
    const std::size_t at = first.find("\"seed\":\"") + 8;
    return first.substr(at, first.find('"', at) - at);
  };
  std::vector<std::string> seeds;
  for (int session = 0; session < 2; ++session) {
    engine::log::Capture log;
    ASSERT_EQ(Run({"--frames", "300", "--verbose", "--profile", profile.string(), "--input", kPlayerInput.string(),
                   "--record", recording.string()}),
              0);
    seeds.push_back(recordedSeed());
    EXPECT_TRUE(log.Contains("random seed " + seeds.back() + " (drawn)")) << seeds.back();
    EXPECT_EQ(Verify(), 0) << err;
  }
  EXPECT_NE(seeds[0], seeds[1]) << "two sessions started from the same draws";
  // Two different seeds could still include the built-in one; this rules it out for the first
  // session.
  EXPECT_NE(seeds[0], std::to_string(engine::Random::kDefaultSeed));
}

TEST_F(ReplayRunTest, TheFirstStepThatPlaysDifferentlyIsNamed) {
  ASSERT_EQ(Record(recording, folder / "trace.jsonl"), 0);
  // Kept so that the second edit starts from an intact recording and not from one that already
  // differs at step 700.
  const std::string recorded = ReadAll(recording);
  // Line n + 1 holds step n. Step 700 takes key D down: without it the player stands still from that step on.
  EditLine(701, [](std::string& line) {
    ASSERT_NE(line.find("[\"KeyDown\",\"D\"]"), std::string::npos) << line;
    // Cuts from the input key up to the state key, so the comma between them goes too and the line
    // stays valid JSON. The recorded state is left alone: it still tells of a player who moves,
    // which the replay no longer does.
    line.replace(line.find("\"input\""), line.find("\"state\"") - line.find("\"input\""), "");
  });
  EXPECT_EQ(Verify(), 1);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // message begins with the text.
  EXPECT_EQ(err.rfind(recording.string() + ": step 700 of 1000 plays differently: recorded state ", 0), 0u) << err;

  WriteAll(recording, recorded);
  EditLine(6, [](std::string& line) { line.replace(line.find("\"state\":\"") + 9, 4, "ffff"); });
  EXPECT_EQ(Verify(), 1);
  EXPECT_NE(err.find(": step 5 of 1000 plays differently"), std::string::npos) << err;
}

TEST_F(ReplayRunTest, AReplayOfAnotherGameOrOtherDataIsRefused) {
  ASSERT_EQ(Record(recording, folder / "trace.jsonl"), 0);
  const std::string recorded = ReadAll(recording);
  const struct {
    std::string field, value, message;
  } cases[] = {
      {"version", "0.0.1-old", "it was recorded by hoopduel 0.0.1-old and this is hoopduel " HOOPDUEL_VERSION},
      {"configHash", "0123456789abcdef", "it was recorded with another configuration (fingerprint 0123456789abcdef"},
      {"scriptsHash", "0123456789abcdef", "it was recorded with other CPU scripts (fingerprint 0123456789abcdef"},
      {"seed", "-7", "the replay's seed '-7' is not a whole number"},
  };
  for (const auto& c : cases) {
    // Each case starts from the good recording, so exactly one field is wrong when it is checked.
    WriteAll(recording, recorded);
    EditLine(1, [&](std::string& line) {
      // The 4 stands for the two quotes round the name, the colon and the quote that opens the
      // value. For "seed" the value starts 4 + 4 = 8 characters after the match. The next line
      // replaces up to the closing quote, so the new value may be longer or shorter.
      const std::size_t at = line.find("\"" + c.field + "\":\"") + c.field.size() + 4;
      line.replace(at, line.find('"', at) - at, c.value);
    });
    // Status 2 means the replay was refused before being compared; a replay that plays differently
    // gives 1. Playing the file has to refuse it with the same status.
    EXPECT_EQ(Verify(), 2) << c.field;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(Run({"--replay", recording.string(), "--profile", profile.string()}), 2) << c.field;
  }

  // The same refusal for data really changed: one value of the match's configuration.
  WriteAll(recording, recorded);
  const fs::path changed = folder / "data";
  fs::create_directories(changed);
  for (const auto& entry : fs::directory_iterator(HOOPDUEL_ASSET_DIR))
    fs::create_directory_symlink(entry.path(), changed / entry.path().filename());
  // Removes the link, not the folder it points to. Without this step the copy and the edit below
  // would go through the link into the real configuration.
  fs::remove(changed / "config");
  fs::copy(fs::path(HOOPDUEL_ASSET_DIR) / "config", changed / "config");
  std::string match = ReadAll(changed / "config" / "match.json");
  // Only a line break is put after the opening brace, so the values parse as before. The refusal
  // expected below therefore rests on the file's text, not on its meaning.
  match.insert(match.find('{') + 1, "\n");
  WriteAll(changed / "config" / "match.json", match);
  EXPECT_EQ(Verify(changed), 2);
  EXPECT_NE(err.find("it was recorded with another configuration"), std::string::npos) << err;
}

}  // namespace
}  // namespace hoopduel::app
