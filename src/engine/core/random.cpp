/*
 * A 64-bit state advances by a multiply and an add, and each step yields 32 scrambled bits that
 * the ranges and fractions are built from.
 */
#include "engine/core/random.hpp"

#include <random>

namespace engine {

std::uint64_t Random::DrawSeed() {
  std::random_device entropy;
  return (static_cast<std::uint64_t>(entropy()) << 32u) | entropy();
}

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

std::uint32_t Random::NextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by rot; the mask keeps rot = 0 from shifting by 32, which is undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
  // For a span of 6 the limit is 2^32 % 6 = 4, so draws 0 to 3 are repeated and the remaining
  // 4294967292 divide evenly by 6.
  std::uint32_t r = NextU32();
  while (r < limit) r = NextU32();
  return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::Value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
