// Button: a pointer target that clicks on release over itself while interactable, and darkens its target
// graphic while pressed (greys it while not interactable).
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_target.hpp"

namespace engine {

class Button : public PointerTarget {
 public:
  Ref<Graphic> targetGraphic;  // the graphic that shows the state; defaults to the object's own Graphic

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnPointerClick() override;

 private:
  void ShowState();
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
