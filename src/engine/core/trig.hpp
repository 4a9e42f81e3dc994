// The game's own sine, cosine and arc tangent: one implementation on every platform, so that the desktop and the
// browser step a match alike, bit for bit. Everything the simulation turns by an angle goes through these.
#pragma once

namespace engine::trig {

// Radians in, as the C library's sinf, cosf and atan2f, with the same answers for NaN, infinities and zeros.
// Each is computed in double precision from exactly rounded operations only, then rounded once to float: the
// result is the correctly rounded value for all but a handful of inputs, and the same everywhere.
float Sin(float radians);
float Cos(float radians);
void SinCos(float radians, float& sine, float& cosine);
float Atan2(float y, float x);

}  // namespace engine::trig
