#include "progression/tourment_ctrl.hpp"

#include "engine/core/single_instance.hpp"
#include "engine/core/trace.hpp"

namespace hoopduel {

TourmentCtrl* TourmentCtrl::Ins = nullptr;

void TourmentCtrl::Awake() { engine::ClaimSingleInstance(Ins, *this); }
void TourmentCtrl::OnDestroy() { engine::ReleaseSingleInstance(Ins, *this); }

void TourmentCtrl::Record(const char* call) {
  Calls.emplace_back(call);
  engine::TraceEvent(scene(), "tournament", {{"call", call}});
}

}  // namespace hoopduel
