/*
 * Sets a flag on the CPU found at Start while a "Player" object is inside; if character is no CPU,
 * contacts are ignored.
 */
#include "actors/sensors/check_with_player.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void CheckWithPlayer::Start() { character = CurrentCpu(); }

void CheckWithPlayer::CheckKey(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "Player")) cpu->SetKeyTrigger(key);
}

void CheckWithPlayer::UnCheckKey(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "Player")) cpu->SetRestoreTrigger(key);
}

}  // namespace hoopduel
