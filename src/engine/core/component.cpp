/*
 * Reaches the scene and its scheduler through the owning object, so these calls need an attached
 * component. SetEnabled keeps the enabled flag, the hooks and the scene's per-frame phases in
 * step, with SetLive as the one place that enters or leaves those phases.
 */
#include "engine/core/component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Time& Component::time() const { return owner_->scene().time(); }
Random& Component::random() const { return owner_->scene().random(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy() && !destroyed_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a later activation of the object can read it; no hook runs now.
  if (held_ || destroyed_ || !owner_->ActiveInHierarchy()) return;
  if (enabled && !live_) {
    // Marked before the call, so an Awake that comes back here does not run again.
    if (!awoken_) { awoken_ = true; Awake(); }
    SetLive(true);
    OnEnable();
  } else if (!enabled && live_) {
    SetLive(false);
    OnDisable();
  }
}

void Component::SetLive(bool live) {
  live_ = live;
  if (live) owner_->scene().AddToPhases(*this);
  else owner_->scene().RemoveFromPhases(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!owner_->ActiveInHierarchy() || destroyed_) {
    log::Warn("routine not started: object '{}' is inactive", owner_->Name());
    return 0;
  }
  // Filed under this component, which is how StopAllRoutines and the object's deactivation find
  // it.
  return scene().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { scene().scheduler().Stop(id); }
void Component::StopAllRoutines() { scene().scheduler().StopAll(this); }

// Unlike StartRoutine, this does not check whether the object is active.
void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  scene().scheduler().Invoke(this, std::move(name), delay, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { scene().scheduler().CancelInvoke(this, name); }
bool Component::IsInvoking(std::string_view name) const { return owner_->scene().scheduler().IsInvoking(this, name); }

}  // namespace engine
