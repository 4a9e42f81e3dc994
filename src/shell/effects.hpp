// Small timed effects: objects that remove themselves (at once or after a while), the clean-shot flash that
// hides itself after a second, the slam-dunk burst.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "match/hoop_effect.hpp"

namespace hoopduel {

class SelfRemover : public engine::Component {
 public:
  void Destroy();
};

class TimedRemover : public SelfRemover {
 public:
  float time = 1;  // seconds left

  void Update() override;
  virtual void EndTime() { Destroy(); }
};

class CleanShotFlash : public engine::Component, public HoopEffect {
 public:
  float time = 0;

  // Shows the effect for one second (again from the start if it is showing).
  void Play() override;
  void Update() override;
  virtual void EndTime();
};

class SlamDunkBurst : public engine::Component, public HoopEffect {
 public:
  std::vector<engine::GameObject*> trans;
  float delay = 1;
  float time = 0;
  bool play = true;

  void Start() override;
  void Update() override;
  void Play() override;

 private:
  void Show(bool shown);
};

}  // namespace hoopduel
