// Box2D turns its bodies with the C library's sinf, cosf (which the compiler may fuse into sincosf) and atan2f.
// Those differ between glibc and the browser's libc in the last bit for about one input in a hundred, enough for
// a desktop and a browser match to drift apart. So the program itself defines them, as the game's own trig:
// on the desktop the dynamic linker binds Debian's libbox2d to the executable's definitions before libm's, and
// in the browser build the static link takes them before the C library's. The build forces this file into every
// program that links the engine (see CMakeLists.txt), and a test checks that Box2D's rotations come out of it.
//
// No C library header is included here: its declarations of these names would clash with the definitions.
#include "engine/core/trig.hpp"

extern "C" {

float sinf(float x) noexcept { return engine::trig::Sin(x); }
float cosf(float x) noexcept { return engine::trig::Cos(x); }
void sincosf(float x, float* sine, float* cosine) noexcept { engine::trig::SinCos(x, *sine, *cosine); }
float atan2f(float y, float x) noexcept { return engine::trig::Atan2(y, x); }
}
