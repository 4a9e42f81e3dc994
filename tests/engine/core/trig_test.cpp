// The game's own trig: the correctly rounded answers for a table of angles (from every quadrant, near the
// quarter turns, and large enough for the long reduction), the C library's answers for NaN, infinities and
// zeros, and never more than one unit in the last place from the exact value over a sweep of angles.
#include "engine/core/trig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::trig {
namespace {

// The sine and cosine of each angle and the arc tangent of each pair, computed to 300 bits and rounded to float.
struct SinCosCase {
  // The table values are hex float literals that fit a float exactly, so the tests can compare
  // with EXPECT_EQ and need no tolerance.
  float x, sine, cosine;
};
// Rows near a multiple of a quarter turn are the hard ones. 0x1.921fb6p+1f is the float nearest pi
// and lies slightly above it, so its sine is about -8.74e-8 and not zero; a reduction that loses
// the low bits of pi fails there. The row with exponent +127 is close to the largest finite float.
constexpr SinCosCase kSinCosCases[] = {
    {0x1.0000000000000p-1f, 0x1.eaee880000000p-2f, 0x1.c152800000000p-1f},
    {0x1.0000000000000p+0f, 0x1.aed5480000000p-1f, 0x1.14a2800000000p-1f},
    {-0x1.0000000000000p+0f, -0x1.aed5480000000p-1f, 0x1.14a2800000000p-1f},
    {0x1.0000000000000p+1f, 0x1.d18f6e0000000p-1f, -0x1.aa22660000000p-2f},
    {0x1.921fb60000000p+1f, -0x1.777a5c0000000p-24f, -0x1.0000000000000p+0f},
    {0x1.921fb40000000p+0f, 0x1.0000000000000p+0f, 0x1.4442d20000000p-24f},
    {0x1.4000000000000p+3f, -0x1.1689f00000000p-1f, -0x1.ad9ac80000000p-1f},
    {0x1.9000000000000p+6f, -0x1.03425c0000000p-1f, 0x1.b981dc0000000p-1f},
    {0x1.f440000000000p+9f, 0x1.fd948c0000000p-1f, 0x1.8dbff80000000p-4f},
    {0x1.81cd6c0000000p+13f, -0x1.6896100000000p-1f, 0x1.6b7c400000000p-1f},
    {0x1.e848000000000p+19f, -0x1.6664b20000000p-2f, 0x1.df9dfa0000000p-1f},
    {-0x1.c9c3800000000p+24f, -0x1.eda27c0000000p-1f, -0x1.0fccba0000000p-2f},
    {0x1.2a05f20000000p+33f, -0x1.f334c80000000p-2f, 0x1.bf098a0000000p-1f},
    {0x1.ff933c0000000p+127f, -0x1.f3e2c60000000p-3f, 0x1.f083940000000p-1f},
    {-0x1.b1ae4e0000000p+67f, -0x1.f3ac380000000p-1f, -0x1.beb27e0000000p-3f},
    {0x1.5798ee0000000p-27f, 0x1.5798ee0000000p-27f, 0x1.0000000000000p+0f},
    {0x1.921fb00000000p-1f, 0x1.6a09e20000000p-1f, 0x1.6a09ea0000000p-1f},
    {-0x1.930be00000000p-7f, -0x1.9309460000000p-7f, 0x1.fff6160000000p-1f},
    {0x1.fffffa0000000p+18f, 0x1.3189200000000p-4f, 0x1.fe92d60000000p-1f},
    {0x1.0000040000000p+19f, 0x1.2829900000000p-2f, 0x1.ea1e4a0000000p-1f},
    {0x1.55cc000000000p+19f, 0x1.fb44bc0000000p-3f, -0x1.f00bb80000000p-1f},
    {0x1.99999a0000000p-4f, 0x1.98eaee0000000p-4f, 0x1.fd71300000000p-1f},
    {0x1.921fb60000000p+2f, 0x1.777a5c0000000p-23f, 0x1.0000000000000p+0f},
};

// y stands before x, the argument order of Atan2.
struct Atan2Case {
  float y, x, angle;
};
// The signs of both arguments pick the quadrant: (1, 1) gives pi/4, while (1, -1) gives 3 pi/4.
// The row with exponent -133 has a subnormal y over 1 and must return y unchanged, so flushing
// subnormals to zero would fail it.
constexpr Atan2Case kAtan2Cases[] = {
    {0x1.0000000000000p+0f, 0x1.0000000000000p+0f, 0x1.921fb60000000p-1f},
    {0x1.0000000000000p+0f, -0x1.0000000000000p+0f, 0x1.2d97c80000000p+1f},
    {-0x1.0000000000000p+0f, -0x1.0000000000000p+0f, -0x1.2d97c80000000p+1f},
    {0x1.3333340000000p-2f, 0x1.6666660000000p-1f, 0x1.9e9bf60000000p-2f},
    {0x1.4000000000000p+2f, 0x1.47ae140000000p-7f, 0x1.919ca20000000p+0f},
    {-0x1.79ca100000000p-67f, 0x1.8000000000000p+1f, -0x1.f7b8160000000p-69f},
    {0x1.93e5940000000p+100f, -0x1.c000000000000p+2f, 0x1.921fb60000000p+0f},
    {0x1.16c2000000000p-133f, 0x1.0000000000000p+0f, 0x1.16c2000000000p-133f},
    {0x1.a8279a0000000p-2f, 0x1.0000000000000p+0f, 0x1.921fb60000000p-2f},
    {-0x1.edd2f20000000p+6f, -0x1.0624de0000000p-10f, -0x1.92203e0000000p+0f},
    {0x1.975f5e0000000p-3f, 0x1.0000000000000p+0f, 0x1.921fb60000000p-3f},
    {0x1.8000000000000p+1f, 0x1.7ffffe0000000p+1f, 0x1.921fb60000000p-1f},
};

TEST(TrigTest, MatchesTheCorrectlyRoundedTable) {
  for (const SinCosCase& c : kSinCosCases) {
    EXPECT_EQ(Sin(c.x), c.sine) << "sin " << c.x;
    EXPECT_EQ(Cos(c.x), c.cosine) << "cos " << c.x;
    // Sine is odd and cosine even, so each row also covers the mirrored angle: the sine changes
    // sign and the cosine does not.
    EXPECT_EQ(Sin(-c.x), -c.sine) << "sin " << -c.x;
    EXPECT_EQ(Cos(-c.x), c.cosine) << "cos " << -c.x;
  }
  for (const Atan2Case& c : kAtan2Cases) EXPECT_EQ(Atan2(c.y, c.x), c.angle) << "atan2 " << c.y << ", " << c.x;
}

TEST(TrigTest, AnswersTheEdgesAsTheCLibraryDoes) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float pi = 0x1.921fb6p+1f, halfPi = 0x1.921fb6p+0f;
  // -0.0f == 0 holds for either zero, so signbit is needed to see that the sign survived.
  EXPECT_TRUE(std::signbit(Sin(-0.0f)) && Sin(-0.0f) == 0);
  EXPECT_EQ(Cos(-0.0f), 1);
  // NaN compares unequal even to itself, so the result has to be tested with isnan.
  for (float bad : {inf, -inf, nan}) EXPECT_TRUE(std::isnan(Sin(bad)) && std::isnan(Cos(bad))) << bad;
  struct Edge {
    float y, x, angle;
  };
  // The sign of a zero still counts: y = 0 with x = -1 gives pi, while -0 with -0 gives -pi and -0
  // with +0 gives -0. Two infinities count as a diagonal, so (inf, inf) is pi/4 and (-inf, -inf)
  // is -3 pi/4.
  for (const Edge& e :
       {Edge{0.0f, 1, 0.0f}, Edge{0.0f, -1, pi}, Edge{-0.0f, -0.0f, -pi}, Edge{-0.0f, 0.0f, -0.0f},
        Edge{2, 0.0f, halfPi}, Edge{-2, -0.0f, -halfPi}, Edge{inf, inf, pi / 4}, Edge{-inf, -inf, -0x1.2d97c8p+1f},
        Edge{inf, 3, halfPi}, Edge{3, -inf, pi}, Edge{-3, inf, -0.0f}}) {
    const float got = Atan2(e.y, e.x);
    EXPECT_EQ(got, e.angle) << "atan2 " << e.y << ", " << e.x;
    // EXPECT_EQ takes 0 and -0 as equal, so the sign is compared separately.
    EXPECT_EQ(std::signbit(got), std::signbit(e.angle)) << "atan2 " << e.y << ", " << e.x;
  }
  EXPECT_TRUE(std::isnan(Atan2(nan, 1)) && std::isnan(Atan2(1, nan)));
}

// Within one unit in the last place of the long double answer everywhere, and almost always exactly it.
TEST(TrigTest, StaysWithinAUnitInTheLastPlaceOverASweep) {
  int exact = 0, total = 0;
  const auto check = [&](float got, long double truth, float x) {
    // Rounding the long double answer to float gives the best possible result; exact counts how
    // often the function hits it.
    const float nearest = static_cast<float>(truth);
    ++total;
    exact += got == nearest;
    // The allowed error is the gap between nearest and its neighbouring float in the direction of
    // 2 * nearest + 1. For nearest = 1 the target is 3 and the gap 2^-23; the + 1 keeps the target
    // apart from nearest when nearest is 0.
    EXPECT_LE(std::fabs(got - nearest), std::fabs(std::nextafter(nearest, 2 * nearest + 1) - nearest)) << x;
  };
  // Adding the step in float lets x drift a little, which does no harm because the same x goes to
  // both sides of each check.
  for (float x = -200; x < 200; x += 0.00731f) {
    check(Sin(x), std::sin(static_cast<long double>(x)), x);
    check(Cos(x), std::cos(static_cast<long double>(x)), x);
    check(Atan2(x, 3.7f), std::atan2(static_cast<long double>(x), static_cast<long double>(3.7f)), x);
    // With y fixed above zero and x running through both signs, this covers the upper half plane;
    // the check before it covers the right half.
    check(Atan2(0.37f, x), std::atan2(static_cast<long double>(0.37f), static_cast<long double>(x)), x);
  }
  // About 55,000 steps with four checks each make some 219,000 results, of which about 21 may miss
  // the nearest float.
  EXPECT_GE(exact, total - total / 10000) << exact << " of " << total << " correctly rounded";
}

}  // namespace
}  // namespace engine::trig
