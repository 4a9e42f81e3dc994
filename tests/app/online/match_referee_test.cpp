// The server's re-play of an online match: a match played straight from two input streams, judged from its seed
// and log, agrees with the side that reports it as played and names the tick where a side that reports another
// state went wrong; the disputed match, kept in its file, plays again under --verify-replay with the same verdict.
#include "app/online/match_referee.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_host.hpp"
#include "app/online/online_match.hpp"
#include "progression/profile_data.hpp"
#include "temp_folder.hpp"

namespace hoopduel::app {
namespace {

using engine::rollback::Input;
using engine::rollback::Tick;

constexpr Tick kTickCap = 8000;  // a minute's match, its countdown, resets and an extra period or two
constexpr Tick kFingerprintEvery = 50;
// Both players in pieces of their own: items over plain pieces on the left, whole pieces on the right.
const std::array<engine::net::PlayerLook, 2> kLooks = {engine::net::PlayerLook{9, 6, 3, 7, 8},
                                                       engine::net::PlayerLook{11, 12, -1, 13, -1}};

// Each side runs at the other hoop, jumps and throws, and comes back to swing, over and over (side 1 at its own
// pace), as a player's script would.
Input Playing(Tick tick, int side) {
  const Tick phase = tick % (150 + 17 * side);
  SideButtons buttons;
  const bool forward = phase < 60, back = phase >= 90 && phase < 120;
  (side == 0 ? buttons.rightHeld : buttons.leftHeld) = forward;
  (side == 0 ? buttons.leftHeld : buttons.rightHeld) = back;
  (side == 0 ? buttons.rightDown : buttons.leftDown) = phase == 0;
  (side == 0 ? buttons.leftDown : buttons.rightDown) = phase == 90;
  buttons.jumpDown = phase == 62;
  buttons.swingDown = phase == 75 || phase == 125;
  return PackButtons(buttons);
}

class MatchRefereeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new GameData(GameData::Read(HOOPDUEL_ASSET_DIR));
    played_ = new engine::net::PlayedMatch{"ROOM234567", "00000000000004d2", kLooks, {}, {}, {}};
    OnlineMatch match(*data_, 0x4d2, kLooks);
    for (Tick t = 0; t < kTickCap && !match.Result(); ++t) {
      for (int side = 0; side < 2; ++side) played_->inputs[side].push_back(Playing(t, side));
      match.Step(played_->inputs[0].back(), played_->inputs[1].back());
      if ((t + 1) % kFingerprintEvery == 0)
        for (auto& fingerprints : played_->fingerprints) fingerprints[t] = match.Fingerprint();
    }
    ASSERT_TRUE(match.Result()) << "the scripted match did not end";
    score_ = *match.Result();
    for (auto& report : played_->reports)
      report = engine::net::MatchReport{match.Ticks(), match.Fingerprint(), score_.left, score_.right};
  }
  static void TearDownTestSuite() {
    delete played_;
    delete data_;
  }

  static GameData* data_;
  static engine::net::PlayedMatch* played_;
  static OnlineScore score_;
};

GameData* MatchRefereeTest::data_ = nullptr;
engine::net::PlayedMatch* MatchRefereeTest::played_ = nullptr;
OnlineScore MatchRefereeTest::score_;

TEST_F(MatchRefereeTest, AgreesWithTheSidesThatPlayedTheLogAndTellsTheResult) {
  ASSERT_NE(score_.left, score_.right) << "a tie would not have ended";
  const Judgement judgement = JudgeMatch(*data_, *played_);
  for (int side = 0; side < 2; ++side) {
    const auto& verdict = judgement.verdicts[side];
    EXPECT_TRUE(verdict.agreed) << "side " << side;
    EXPECT_EQ(verdict.left, score_.left);
    EXPECT_EQ(verdict.right, score_.right);
    EXPECT_EQ(verdict.winner, score_.left > score_.right ? 0 : 1);
    EXPECT_EQ(judgement.firstDiffering[side], -1);
  }
}

// The looks the server passed on dress the two players, so the window's match, the other side's and the re-play
// show and play the same match.
TEST_F(MatchRefereeTest, TheMatchDressesEachPlayerInHisLook) {
  const testing::TempFolder temp;
  const auto trace = temp.path / "trace.jsonl";
  {
    OnlineMatch match(*data_, 0x4d2, kLooks, trace.string());
    for (Tick t = 0; t < 5; ++t) match.Step(0, 0);
    ASSERT_TRUE(match.FinishTrace());
  }
  std::ifstream lines(trace);
  std::map<std::string, nlohmann::json> dressed;  // the left player's, the right one's
  for (std::string line; std::getline(lines, line);)
    if (auto event = nlohmann::json::parse(line); event.value("event", "").starts_with("dress"))
      dressed[event["event"]] = event["look"];
  EXPECT_EQ(dressed["dress"], nlohmann::json(kLooks[0]));
  EXPECT_EQ(dressed["dress_cpu"], nlohmann::json(kLooks[1]));
}

TEST_F(MatchRefereeTest, NamesTheSideAndTickThatDifferAndKeepsTheMatchForVerifying) {
  struct Case {
    const char* what;
    std::function<void(engine::net::PlayedMatch&)> spoil;
    Tick firstDiffering;
  };
  const Tick end = played_->reports[1]->tick;
  const std::vector<Case> cases = {
      {"a second's fingerprint", [](auto& m) { m.fingerprints[1][99] ^= 1; }, 99},
      {"the end's state", [](auto& m) { m.reports[1]->fingerprint ^= 1; }, end},
      {"the score", [](auto& m) { ++m.reports[1]->right; }, end},
  };
  for (const Case& c : cases) {
    engine::net::PlayedMatch disputed = *played_;
    c.spoil(disputed);
    const Judgement judgement = JudgeMatch(*data_, disputed);
    EXPECT_TRUE(judgement.verdicts[0].agreed) << c.what;
    EXPECT_FALSE(judgement.verdicts[1].agreed) << c.what;
    EXPECT_EQ(judgement.firstDiffering[1], c.firstDiffering) << c.what;
  }
  engine::net::PlayedMatch disputed = *played_;
  disputed.fingerprints[1][99] ^= 1;
  const testing::TempFolder temp;
  const auto& folder = temp.path;
  std::string error;
  const auto path = SaveDisputedMatch(folder, disputed, FingerprintData(HOOPDUEL_ASSET_DIR), error);
  ASSERT_FALSE(path.empty()) << error;
  EXPECT_TRUE(IsOnlineMatchFile(path));
  std::ostringstream out, err;
  EXPECT_EQ(VerifyOnlineMatch(path, HOOPDUEL_ASSET_DIR, out, err), 1) << err.str();
  EXPECT_NE(out.str().find("side 0 plays as it said"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("side 1 differs from the re-play after tick 99"), std::string::npos) << out.str();
}

// A disputed match kept before the looks went with the hello has no "looks": its players wore a fresh profile's.
TEST_F(MatchRefereeTest, AMatchKeptWithoutLooksIsPlayedInFreshLooks) {
  const CharacterDresser::Look fresh = StoredLook(engine::MemoryStore(engine::KeyValueStore::Entries{}), data_->config.catalogue.ToCatalogue());
  engine::net::PlayedMatch played{"ROOM234567", "00000000000004d2", {fresh, fresh}, {}, {}, {}};
  OnlineMatch match(*data_, 0x4d2, played.looks);
  for (Tick t = 0; t < kTickCap && !match.Result(); ++t) {
    for (int side = 0; side < 2; ++side) played.inputs[side].push_back(Playing(t, side));
    match.Step(played.inputs[0].back(), played.inputs[1].back());
  }
  for (auto& report : played.reports)
    report = engine::net::MatchReport{match.Ticks(), match.Fingerprint(), match.Result()->left, match.Result()->right};
  const testing::TempFolder temp;
  std::string error;
  const auto path = SaveDisputedMatch(temp.path, played, FingerprintData(HOOPDUEL_ASSET_DIR), error);
  ASSERT_FALSE(path.empty()) << error;
  std::vector<std::string> lines;
  for (std::ifstream in(path); std::getline(in, lines.emplace_back());) {}
  nlohmann::json head = nlohmann::json::parse(lines[0]);
  head.erase("looks");
  lines[0] = head.dump();
  std::ofstream(path) << lines[0] << '\n' << lines[1] << '\n' << lines[2] << '\n';
  std::ostringstream out, err;
  EXPECT_EQ(VerifyOnlineMatch(path, HOOPDUEL_ASSET_DIR, out, err), 0) << err.str() << out.str();
}

}  // namespace
}  // namespace hoopduel::app
