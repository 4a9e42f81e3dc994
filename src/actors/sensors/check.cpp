#include "actors/sensors/check.hpp"

#include "actors/character_state.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel {

AI* Check::CurrentCpu() { return CtrlGamePlay::Ins ? dynamic_cast<AI*>(CtrlGamePlay::Ins->GetCPU()) : nullptr; }

AI* Check::CharacterCpu() const { return dynamic_cast<AI*>(character); }

bool Check::IsTagged(const engine::Collider2D& other, const char* tag) { return other.gameObject().CompareTag(tag); }

bool Check::IsBall(const engine::Collider2D& other) { return other.Layer() == layers::kBall; }

}  // namespace hoopduel
