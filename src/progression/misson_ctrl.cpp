#include "progression/misson_ctrl.hpp"

#include "engine/core/single_instance.hpp"
#include "engine/core/trace.hpp"

namespace hoopduel {

MissonCtrl* MissonCtrl::Ins = nullptr;

void MissonCtrl::Awake() { engine::ClaimSingleInstance(Ins, *this); }
void MissonCtrl::OnDestroy() { engine::ReleaseSingleInstance(Ins, *this); }

void MissonCtrl::UpdateMission(int id) {
  Counted.push_back(id);
  engine::TraceEvent(scene(), "mission", {{"id", id}});
}

}  // namespace hoopduel
