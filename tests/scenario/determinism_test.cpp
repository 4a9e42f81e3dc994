// The same seed and the same input give the same match, frame for frame.
#include <functional>

#include "scenario/game_fixture.hpp"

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
constexpr std::size_t kStoredTraceHash = 1728234739060233366u;

TEST_F(DeterminismTest, TheScriptedRunMatchesItsStoredTrace) {
  EXPECT_EQ(PlayScripted(), kStoredTraceHash);
}

TEST_F(DeterminismTest, SameSeedSameInputSameTrace) {
  const std::size_t first = PlayScripted();
  Restart(1234);
  EXPECT_EQ(PlayScripted(), first);
  EXPECT_GT(samples.size(), 500u);
}

}  // namespace
}  // namespace hoopduel::testing
