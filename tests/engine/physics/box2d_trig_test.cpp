// Box2D's rotations come out of the game's own trig, not the C library's: a spinning body's rotation after every
// step, and the rotation set with a pose, are bit for bit the game's sine and cosine of its angle, including
// angles where the C library's answer differs.
#include <box2d/box2d.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>

#include "engine/core/trig.hpp"

namespace engine {
namespace {

using LibrarySin = float (*)(float);

// The C library's own sinf, past the program's definition that Box2D binds to.
LibrarySin CLibrarySin() { return reinterpret_cast<LibrarySin>(dlsym(RTLD_NEXT, "sinf")); }

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(Box2DTrigTest, RotationsAreTheGamesOwnTrig) {
  const LibrarySin librarySin = CLibrarySin();
  ASSERT_NE(librarySin, nullptr);
  b2World world({0, -10});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.angularVelocity = 7.3f;
  def.angularDamping = 0;
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  body->CreateFixture(&circle, 1);
  int differFromLibrary = 0;
  for (int step = 0; step < 2000; ++step) {
    world.Step(1.0f / 60, 8, 3);
    const float angle = body->GetAngle();
    const b2Rot& q = body->GetTransform().q;
    ASSERT_TRUE(SameBits(q.s, trig::Sin(angle)) && SameBits(q.c, trig::Cos(angle))) << "step " << step;
    differFromLibrary += !SameBits(librarySin(angle), trig::Sin(angle));
  }
  for (float angle = -3; angle < 3; angle += 0.001f) {
    body->SetTransform({1, 2}, angle);
    const b2Rot& q = body->GetTransform().q;
    ASSERT_TRUE(SameBits(q.s, trig::Sin(angle)) && SameBits(q.c, trig::Cos(angle))) << angle;
    differFromLibrary += !SameBits(librarySin(angle), trig::Sin(angle));
  }
  // Otherwise this test could not tell the two apart.
  EXPECT_GT(differFromLibrary, 0);
}

}  // namespace
}  // namespace engine
