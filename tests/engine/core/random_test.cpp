/*
 * Checks the integer and float overloads of Range, and that a seed fixes the sequence. Each
 * generator is built from a literal seed, so a failure repeats on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"

namespace engine {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndCoverTheRest) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives back its first argument: (4, 4) yields 4 and (9, 2) yields 9.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(9, 2), 9);
}

TEST(RandomTest, FloatRangesStayInsideBothEnds) {
  Random random(11);
  for (int i = 0; i < 2000; ++i) {
    const float v = random.Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
  }
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int va = a.Range(0, 1000);
    EXPECT_EQ(va, b.Range(0, 1000));
    differs |= va != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace engine
