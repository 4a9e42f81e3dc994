// The kinds of basket: two points, three points, a clean shot (no rim) and a slam dunk; badges are indexed by
// these values.
#pragma once

#include <string_view>

namespace hoopduel {

enum class TypeScore { Point_2 = 0, Point_3 = 1, Clean_Shoot = 2, JumpBall = 3 };

constexpr std::string_view TypeScoreName(TypeScore type) {
  switch (type) {
    case TypeScore::Point_2: return "Point_2";
    case TypeScore::Point_3: return "Point_3";
    case TypeScore::Clean_Shoot: return "Clean_Shoot";
    case TypeScore::JumpBall: return "JumpBall";
  }
  return "?";
}

}  // namespace hoopduel
