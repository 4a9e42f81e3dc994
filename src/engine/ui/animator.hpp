// Animator: named bool parameters, each driving two-state tweens of its object's RectTransform (position,
// scale or group alpha): true eases the value to its "on" end, false back to its "off" end, from wherever it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class TweenProperty { Position, Scale, Alpha };

struct Tween {
  std::string parameter;  // the bool that drives it
  TweenProperty property = TweenProperty::Position;
  Vector2 off{};          // value while the bool is false (Alpha uses x)
  Vector2 on{};           // value while it is true
  float duration = 0.3f;  // seconds for a full run from one end to the other
};

class Animator : public Component {
 public:
  bool useUnscaledTime = false;  // keep animating while the game's time is frozen (pause menus)
  // Raised when a parameter's tweens have all come to rest at the end its value asks for.
  Event<std::string_view, bool> onSettled;

  void AddTween(Tween tween);
  // Parameters that were never set read false.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Jumps every tween to the end its parameter asks for (a panel that must start closed, say).
  void Snap();
  bool IsMoving() const;

  void Start() override { Snap(); }
  void Update() override;

 private:
  struct Track {
    Tween tween;
    float progress = 0;  // 0 at the off end, 1 at the on end
  };
  void ApplyTrack(const Track& track) const;
  float Target(const Track& track) const { return GetBool(track.tween.parameter) ? 1.0f : 0.0f; }

  std::vector<Track> tracks_;
  std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace engine
