// The kinds of basket: two points, three points, a clean shot (no rim) and a slam dunk; badges are indexed by
// these values.
#pragma once

#include <string_view>

namespace hoopduel {

enum class BasketKind { Point_2 = 0, Point_3 = 1, CleanShot = 2, SlamDunk = 3 };

constexpr std::string_view BasketKindName(BasketKind type) {
  switch (type) {
    case BasketKind::Point_2: return "Point_2";
    case BasketKind::Point_3: return "Point_3";
    case BasketKind::CleanShot: return "Clean_Shoot";
    case BasketKind::SlamDunk: return "JumpBall";
  }
  return "?";
}

}  // namespace hoopduel
