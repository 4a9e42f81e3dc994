// The master limiter: nothing leaves it above its ceiling, a quiet mix gets its make-up gain untouched, and
// after a loud moment the gain comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/limiter.hpp"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A stereo sine, the same on both speakers.
std::vector<std::int16_t> Sine(float level, float seconds) {
  std::vector<std::int16_t> out;
  for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
    const auto s = static_cast<std::int16_t>(std::lround(level * 32767 * std::sin(i * 0.0627f)));
    out.insert(out.end(), {s, s});
  }
  return out;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(LimiterTest, HoldsEveryLevelUnderTheCeilingAndLeavesQuietOnesAlone) {
  const struct {
    float level;
    int expected;  // the loudest sample out: the make-up gain on a quiet mix, the ceiling on a loud one
  } cases[] = {{0.2f, static_cast<int>(0.2f * 1.6f * 32767)}, {0.6f, static_cast<int>(0.89f * 32767)},
               {1.0f, static_cast<int>(0.89f * 32767)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Limiter limiter(0.89f, 1.6f, kRate, 0.15f);
    std::vector<std::int16_t> samples = Sine(c.level, 0.5f);
    limiter.Process(samples, 2);
    EXPECT_LE(Peak(samples), static_cast<int>(0.89f * 32767) + 1);
    EXPECT_NEAR(Peak(samples), c.expected, 40);
  }
}

TEST(LimiterTest, TheGainComesBackAfterALoudMoment) {
  Limiter limiter(0.89f, 1.6f, kRate, 0.15f);
  std::vector<std::int16_t> loud = Sine(1, 0.2f);
  limiter.Process(loud, 2);
  EXPECT_LT(limiter.Gain(), 0.6f);
  std::vector<std::int16_t> quiet = Sine(0.1f, 1.5f);
  limiter.Process(quiet, 2);
  EXPECT_GT(limiter.Gain(), 0.99f);
}

}  // namespace
}  // namespace engine
