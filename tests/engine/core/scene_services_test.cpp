// The scene's services by type: many more types than the table starts with, each found again after the table has
// grown, replaced in place, and a service let go of (or never set) reads as none.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>

#include "engine/core/scene.hpp"

namespace engine {
namespace {

template <std::size_t N>
struct Kind {};

constexpr std::size_t kTypes = 70;

// The services are addresses of the ints in `values`, never read through.

template <std::size_t... N>
void SetAll(Scene& scene, std::array<int, kTypes>& values, std::index_sequence<N...>) {
  (scene.SetService<Kind<N>>(reinterpret_cast<Kind<N>*>(&values[N])), ...);
}

template <std::size_t... N>
std::size_t CountFound(const Scene& scene, std::array<int, kTypes>& values, std::index_sequence<N...>) {
  return ((scene.Service<Kind<N>>() == reinterpret_cast<Kind<N>*>(&values[N]) ? 1u : 0u) + ...);
}

TEST(SceneServicesTest, EveryTypeKeepsItsOwnServiceAsTheTableGrows) {
  Scene scene;
  std::array<int, kTypes> values{};
  const auto all = std::make_index_sequence<kTypes>();
  EXPECT_EQ(scene.Service<Kind<0>>(), nullptr);
  SetAll(scene, values, all);
  EXPECT_EQ(CountFound(scene, values, all), kTypes);
  EXPECT_EQ(scene.Service<Kind<kTypes>>(), nullptr) << "a type never set";

  int other = 0;
  scene.SetService<Kind<5>>(reinterpret_cast<Kind<5>*>(&other));
  EXPECT_EQ(scene.Service<Kind<5>>(), reinterpret_cast<Kind<5>*>(&other));
  scene.SetService<Kind<6>>(nullptr);
  EXPECT_EQ(scene.Service<Kind<6>>(), nullptr);
  EXPECT_EQ(CountFound(scene, values, all), kTypes - 2) << "replacing two touched another";
  SetAll(scene, values, all);
  EXPECT_EQ(CountFound(scene, values, all), kTypes);
}

}  // namespace
}  // namespace engine
