// Test entry point: the engine log stays quiet unless a test captures it.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::log::SetLevel(engine::log::Level::Off);
  return RUN_ALL_TESTS();
}
