/*
 * Drives a skeleton each frame: advances its animations, poses it, then updates its matrices.
 */
#include "engine/skeleton/skeleton_component.hpp"

#include "engine/core/time.hpp"

namespace engine {

SkeletonComponent::SkeletonComponent(std::shared_ptr<const SkeletonData> data)
    : skeleton_(data), state_(data) {
  if (data->defaultSkin) skeleton_.SetSkin(data->defaultSkin);
  skeleton_.SetSlotsToSetupPose();
}

void SkeletonComponent::Update() { Advance(FrameDelta()); }

void SkeletonComponent::Advance(float delta) {
  state_.Update(delta * timeScale);
  Refresh();
}

void SkeletonComponent::Refresh() {
  // Posing writes local bone values, so the matrices must be computed after it or they would show
  // the previous pose.
  state_.Apply(skeleton_);
  skeleton_.UpdateWorldTransform();
}

float SkeletonComponent::FrameDelta() const { return time().deltaTime; }

}  // namespace engine
