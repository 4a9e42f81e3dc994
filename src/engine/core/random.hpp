// The game's one seedable random generator (PCG32). Integer ranges exclude the upper bound, float ranges
// include it; the same seed gives the same sequence on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // The seed a run starts from when none is given.
  static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

  explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

  // A seed from the system's entropy source, for a run that was given none: every session draws anew.
  static std::uint64_t DrawSeed();

  void Seed(std::uint64_t seed);
  // Uniform in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value();
  std::uint32_t NextU32();
  // Where the sequence stands: two generators from one seed with the same state give the same values next.
  std::uint64_t State() const { return state_; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace engine
