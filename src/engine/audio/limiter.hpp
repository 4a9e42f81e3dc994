// The master limiter: the mixed output, raised by a make-up gain, held under a ceiling below full scale. A peak
// pulls the gain down at once; the gain comes back over the release time, so loud moments duck instead of
// clipping.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

class Limiter {
 public:
  // ceiling: the largest output level (1 = full scale); makeUp: the gain put on the mix before limiting.
  Limiter(float ceiling, float makeUp, int sampleRate, float releaseSeconds);

  // Interleaved 16-bit samples, `channels` to a frame, limited in place; the channels of a frame share one gain.
  void Process(std::span<std::int16_t> samples, int channels);
  float Gain() const { return gain_; }

 private:
  float ceiling_, makeUp_, release_;
  float gain_ = 1;
};

}  // namespace engine
