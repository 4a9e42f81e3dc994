/*
 * Scales every frame by the make-up and a running gain that persists between Process calls, so a
 * release begun in one buffer continues in the next.
 */
#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// release_ is the share of the distance to 1 regained per frame; about 63% returns within
// releaseSeconds.
Limiter::Limiter(float ceiling, float makeUp, int sampleRate, float releaseSeconds)
    : ceiling_(ceiling), makeUp_(makeUp), release_(1 - std::exp(-1 / (releaseSeconds * static_cast<float>(sampleRate)))) {}

void Limiter::Process(std::span<std::int16_t> samples, int channels) {
  constexpr float kFull = 32767;
  // Samples short of a whole frame at the end stay untouched.
  for (std::size_t frame = 0; frame + static_cast<std::size_t>(channels) <= samples.size();
       frame += static_cast<std::size_t>(channels)) {
    const auto sound = samples.subspan(frame, static_cast<std::size_t>(channels));
    float peak = 0;
    for (std::int16_t s : sound) peak = std::max(peak, std::abs(static_cast<float>(s)) / kFull * makeUp_);
    const float allowed = peak > ceiling_ ? ceiling_ / peak : 1;
    // With ceiling 0.9, a peak of 1.8 allows 0.5 and takes effect on this very frame.
    gain_ = std::min(allowed, gain_ + (1 - gain_) * release_);
    for (std::int16_t& s : sound) s = static_cast<std::int16_t>(std::lround(static_cast<float>(s) * makeUp_ * gain_));
  }
}

}  // namespace engine
