#include "engine/core/trig.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

// Only additions, multiplications, divisions and square roots (exactly rounded by IEEE 754 wherever the game
// runs) in double precision, evaluated in the order written: the build turns off contraction into fused
// multiply-adds, which would round differently.

namespace engine::trig {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoOverPi = 0.6366197723675814;
// π/2 in three parts; the first two have 33 significant bits, so a quadrant count below 2^20 times either is exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// Beyond this the quadrant count outgrows the three-part reduction and the long one takes over.
constexpr double kShortReductionLimit = 0x1p19;

// The first 256 bits of 2/π, most significant first.
constexpr std::uint32_t kTwoOverPiBits[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                            0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561};

__extension__ typedef unsigned __int128 Wide;
__extension__ typedef __int128 SignedWide;

// An angle as a quarter turn count (its last two bits) and what is left, within ±π/4.
struct Reduced {
  int quadrant = 0;
  double rest = 0;
};

// Bit `index` of 2/π, counting the bit worth 1/2 as 1; the bits before it (the integer part) are 0.
unsigned TwoOverPiBit(int index) {
  if (index < 1) return 0;
  const int at = index - 1;
  return (kTwoOverPiBits[at / 32] >> (31 - at % 32)) & 1u;
}

// Large angles: a float is m·2^e with a 24-bit m, and x·2/π modulo 4 needs only the bits of 2/π from 2^(1-e)
// down, 128 of them, multiplied by m in 128-bit integers that wrap exactly at that modulo.
Reduced ReduceLong(float magnitude) {
  int exponent = 0;
  const float fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<Wide>(std::ldexp(fraction, 24));
  const int e = exponent - 24;
  Wide window = 0;
  for (int bit = 0; bit < 128; ++bit) window = (window << 1) | TwoOverPiBit(e - 1 + bit);
  const Wide product = mantissa * window;  // x·2/π mod 4, scaled by 2^126
  int quadrant = static_cast<int>(product >> 126);
  const auto turn = static_cast<SignedWide>(product << 2);  // what is left of a quarter turn, scaled by 2^128
  if (turn < 0) ++quadrant;  // past half a quarter turn: the next one, less the (negative) rest
  const double rest = std::ldexp(static_cast<double>(static_cast<std::int64_t>(turn >> 64)), -64) * kHalfPi;
  return {quadrant & 3, rest};
}

Reduced Reduce(float radians) {
  const double x = radians;
  if (std::fabs(x) <= kHalfPi / 2) return {0, x};
  if (std::fabs(x) < kShortReductionLimit) {
    const double count = std::floor(x * kTwoOverPi + 0.5);
    const double rest = ((x - count * kHalfPi1) - count * kHalfPi2) - count * kHalfPi3;
    return {static_cast<int>(static_cast<std::int64_t>(count) & 3), rest};
  }
  Reduced r = ReduceLong(std::fabs(radians));
  if (radians < 0) r = {(4 - r.quadrant) & 3, -r.rest};
  return r;
}

// Taylor series within ±π/4, where their remainders stay below 10^-16 of the value: the coefficients of x³, x⁵…
// of the sine and of x², x⁴… of the cosine.
constexpr double kSineTerms[] = {-1.0 / 6,        1.0 / 120,        -1.0 / 5040,         1.0 / 362880,
                                 -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000};
constexpr double kCosineTerms[] = {-1.0 / 2,       1.0 / 24,        -1.0 / 720,         1.0 / 40320,
                                   -1.0 / 3628800, 1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000};

// c[0] + x2·(c[1] + x2·(c[2] + …)), innermost first.
template <std::size_t N>
double Series(const double (&terms)[N], double x2) {
  double sum = terms[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) sum = terms[i] + x2 * sum;
  return sum;
}

double SinNear(double x) { return x + x * (x * x) * Series(kSineTerms, x * x); }
double CosNear(double x) { return 1 + (x * x) * Series(kCosineTerms, x * x); }

// The arc tangent of t in [0, 1]: two halvings, atan t = 2·atan(t / (1 + √(1 + t²))), bring t below tan(π/16),
// where eleven terms of the series reach double precision.
double AtanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
  const double t2 = t * t;
  double sum = 1.0 / 21;
  for (int n = 9; n >= 0; --n) sum = (n % 2 ? -1.0 : 1.0) / (2 * n + 1) + t2 * sum;
  return 4 * t * sum;
}

float Float(double value) { return static_cast<float>(value); }

}  // namespace

void SinCos(float radians, float& sine, float& cosine) {
  if (radians == 0) {  // the sine of a zero keeps its sign
    sine = radians, cosine = 1;
    return;
  }
  if (!std::isfinite(radians)) {
    sine = cosine = radians - radians;  // NaN, as the C library answers
    return;
  }
  const Reduced r = Reduce(radians);
  const double s = SinNear(r.rest), c = CosNear(r.rest);
  switch (r.quadrant) {
    case 0: sine = Float(s), cosine = Float(c); break;
    case 1: sine = Float(c), cosine = Float(-s); break;
    case 2: sine = Float(-s), cosine = Float(-c); break;
    default: sine = Float(-c), cosine = Float(s); break;
  }
}

float Sin(float radians) {
  float s = 0, c = 0;
  SinCos(radians, s, c);
  return s;
}

float Cos(float radians) {
  float s = 0, c = 0;
  SinCos(radians, s, c);
  return c;
}

float Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ay = std::fabs(static_cast<double>(y)), ax = std::fabs(static_cast<double>(x));
  double angle = 0;  // of (|x|, |y|), in [0, π/2]
  if (std::isinf(ay) && std::isinf(ax)) angle = kHalfPi / 2;
  else if (ay == 0 || std::isinf(ax)) angle = 0;
  else if (ax == 0 || std::isinf(ay)) angle = kHalfPi;
  else angle = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
  if (std::signbit(x)) angle = kPi - angle;
  return std::copysign(Float(angle), y);
}

}  // namespace engine::trig
