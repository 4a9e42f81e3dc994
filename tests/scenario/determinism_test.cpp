// The same seed and the same input give the same match, frame for frame.
#include <functional>

#include "scenario/game_fixture.hpp"
#include "shell/controls_help.hpp"

namespace hoopduel::testing {
namespace {

class DeterminismTest : public GameFixture {
 protected:
  // A few seconds of play with the keyboard, then the whole trace folded into one number.
  std::size_t PlayScripted() {
    StartPlaying();
    using engine::KeyCode;
    for (KeyCode key : {KeyCode::D, KeyCode::J, KeyCode::K, KeyCode::A, KeyCode::J, KeyCode::K}) {
      host->input().Inject({engine::InputEvent::Type::KeyDown, key, {}});
      Seconds(0.4f);
      host->input().Inject({engine::InputEvent::Type::KeyUp, key, {}});
      Seconds(0.3f);
    }
    std::size_t hash = 0;
    for (const std::string& line : samples) hash = hash * 1000003u ^ std::hash<std::string>{}(line);
    for (const auto& line : events) hash = hash * 1000003u ^ std::hash<std::string>{}(line.dump());
    return hash;
  }
  void Restart(std::uint64_t seed) {
    GameFixture::Restart();
    host->scene().random().Seed(seed);
  }
};

// The trace of this scripted run, as stored. A change that is meant to alter play (tuning, scripts, rules)
// changes it: check that the new play is the one wanted, then store the value the failure prints.
constexpr std::size_t kStoredTraceHash = 3045088382517082763u;

TEST_F(DeterminismTest, TheScriptedRunMatchesItsStoredTrace) {
  EXPECT_EQ(PlayScripted(), kStoredTraceHash);
}

TEST_F(DeterminismTest, SameSeedSameInputSameTrace) {
  const std::size_t first = PlayScripted();
  Restart(1234);
  EXPECT_EQ(PlayScripted(), first);
  EXPECT_GT(samples.size(), 500u);
}

// One whole game with backends of its own, run through the same script a frame at a time, so that two of them can
// take turns in one process.
class SteppedGame {
 public:
  SteppedGame() : host_(HOOPDUEL_ASSET_DIR) {
    store_.SetInt(ControlsHelp::Key_ControlsShown, 1);  // as the single-game fixture: no first-match overlay
    host_.scene().random().Seed(1234);
    ads_.AnswerAtOnce(true);
    host_.Install({renderer_, audio_, ads_, store_, nullptr});
    host_.TraceTo([this](const engine::Trace::Json& line) {
      if (line.contains("event")) {
        opened_ += line["event"] == "screen_open";
        events_.push_back(line.dump());
      } else {
        samples_.push_back(line.dump());
      }
    });
    host_.Build();
  }

  // The script up to its next frame, then that frame; false once the script is over.
  bool Step() {
    auto& scene = host_.scene();
    auto* match = scene.Service<MatchController>();
    if (phase_ == Phase::WaitForHome && opened_ >= 2) {
      match->PickCpuLevel();
      scene.Service<GameManager>()->OpenScreen(ScreenId::Play);
      phase_ = Phase::WaitForPlay;
    }
    if (phase_ == Phase::WaitForPlay && match->isPlaying) phase_ = Phase::Keys;
    if (phase_ == Phase::Keys && !PressKeys()) return false;
    host_.Frame(1.0f / 60);
    return true;
  }

  std::size_t Hash() const {
    std::size_t hash = 0;
    for (const std::string& line : samples_) hash = hash * 1000003u ^ std::hash<std::string>{}(line);
    for (const std::string& line : events_) hash = hash * 1000003u ^ std::hash<std::string>{}(line);
    return hash;
  }

 private:
  enum class Phase { WaitForHome, WaitForPlay, Keys };
  static constexpr int kHeldFrames = 24, kReleasedFrames = 18;

  // Each key held 0.4 s and let go for 0.3 s, in the order the single-game script uses.
  bool PressKeys() {
    using engine::KeyCode;
    static constexpr KeyCode kKeys[] = {KeyCode::D, KeyCode::J, KeyCode::K, KeyCode::A, KeyCode::J, KeyCode::K};
    const int perKey = kHeldFrames + kReleasedFrames;
    const int key = keyFrame_ / perKey, within = keyFrame_ % perKey;
    if (key >= static_cast<int>(std::size(kKeys))) return false;
    using Type = engine::InputEvent::Type;
    if (within == 0) host_.input().Inject({Type::KeyDown, kKeys[key], {}});
    if (within == kHeldFrames) host_.input().Inject({Type::KeyUp, kKeys[key], {}});
    ++keyFrame_;
    return true;
  }

  engine::NullRenderer renderer_;
  engine::NullAudioDevice audio_;
  engine::ScriptedAdvertising ads_;
  engine::MemoryStore store_;
  app::GameHost host_;
  Phase phase_ = Phase::WaitForHome;
  int opened_ = 0;
  int keyFrame_ = 0;
  std::vector<std::string> samples_, events_;
};

// Nothing of one game leaks into the other: each, stepped in turn with the other, plays its stored trace.
TEST(TwoGamesTest, TwoGamesSteppedInTurnEachPlayTheStoredTrace) {
  SteppedGame first, second;
  bool firstRuns = true, secondRuns = true;
  for (int frame = 0; frame < 60 * 60 && (firstRuns || secondRuns); ++frame) {
    if (firstRuns) firstRuns = first.Step();
    if (secondRuns) secondRuns = second.Step();
  }
  ASSERT_FALSE(firstRuns || secondRuns) << "the script never reached its end";
  EXPECT_EQ(first.Hash(), kStoredTraceHash);
  EXPECT_EQ(second.Hash(), kStoredTraceHash);
}

}  // namespace
}  // namespace hoopduel::testing
