#include "match/check_in_ball.hpp"

namespace hoopduel {

void CheckInBall::Init() {
  for (const char* key : {Key_Baset_1, Key_Baset_2, Key_Global, Key_Coll_2, Key_Reset}) Global[key] = 0;
}

void CheckInBall::RestorCheckBoard() {
  isCanGlobal = true;
  isGlobal = false;
  for (auto& [key, value] : Global) value = 0;
}

}  // namespace hoopduel
