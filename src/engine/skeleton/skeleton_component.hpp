// What the world-space and the UI-space skeleton components share: a Skeleton posed by an AnimationState that
// advances every Update.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton.hpp"

namespace engine {

class SkeletonComponent : public Component {
 public:
  // Starts in the setup pose with the data's default skin.
  explicit SkeletonComponent(std::shared_ptr<const SkeletonData> data);

  Skeleton& GetSkeleton() { return skeleton_; }
  const Skeleton& GetSkeleton() const { return skeleton_; }
  AnimationState& GetAnimationState() { return state_; }

  // Advances the animation by this frame's time, delivers its callbacks and poses the skeleton.
  void Update() override;
  // Advances by `delta` seconds at once (a preview updated with zero time after a change).
  void Advance(float delta);
  // Poses the skeleton from the current animation without advancing it: after a skin or slot change.
  void Refresh();

  float timeScale = 1;

 protected:
  virtual float FrameDelta() const;

 private:
  Skeleton skeleton_;
  AnimationState state_;
};

}  // namespace engine
