/*
 * Sets a flag on the current CPU while an "AI" object is inside, refreshing character every frame
 * so a replaced CPU is followed.
 */
#include "actors/sensors/check_with_board.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void CheckWithBoard::Update() { character = CurrentCpu(); }

void CheckWithBoard::CheckKey(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "AI")) cpu->SetKeyTrigger(key);
}

void CheckWithBoard::UnCheckKey(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "AI")) cpu->SetRestoreTrigger(key);
}

}  // namespace hoopduel
