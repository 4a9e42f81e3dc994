/*
 * Turns raw trigger contacts into one CheckKey and one UnCheckKey per object, by counting how many
 * of its colliders overlap the zone.
 */
#include "actors/sensors/check.hpp"

#include "actors/character_state.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel {

AI* Check::CurrentCpu() const {
  const CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  return match ? dynamic_cast<AI*>(match->GetCPU()) : nullptr;
}

AI* Check::CharacterCpu() const { return dynamic_cast<AI*>(character); }

void Check::OnTriggerEnter2D(engine::Collider2D& other) {
  // operator[] creates a missing count at 0, so the first collider makes it 1 and reports; a
  // second makes it 2 and stays silent.
  if (++overlaps_[&other.gameObject()] == 1) CheckKey(other);
}

void Check::OnTriggerExit2D(engine::Collider2D& other) {
  const auto inside = overlaps_.find(&other.gameObject());
  if (inside == overlaps_.end()) return;  // its coming in was never reported here
  // With two colliders inside, the first exit leaves 1 and stops here.
  if (--inside->second > 0) return;
  overlaps_.erase(inside);
  UnCheckKey(other);
}

bool Check::IsTagged(const engine::Collider2D& other, const char* tag) { return other.gameObject().CompareTag(tag); }

bool Check::IsBall(const engine::Collider2D& other) { return other.Layer() == layers::kBall; }

}  // namespace hoopduel
