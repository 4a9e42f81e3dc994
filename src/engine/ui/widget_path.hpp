// Finding a widget by its object path under a canvas ("Home/Play": the object "Play" under the screen "Home"),
// so scripts and tests can tap a button by name instead of by pixel position.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;
class Scene;

struct WidgetLookup {
  const GameObject* widget = nullptr;  // the object at the path; null when the path names none
  bool shown = false;                  // active in the hierarchy, so it can be seen and touched
  Vector2 centre{};                    // canvas pixels, the middle of its rectangle
};

// The path's first name is a child of a canvas (or the canvas itself); later names go down one level each.
// Where siblings share a name, the first shown one is taken.
WidgetLookup FindWidget(const Scene& scene, std::string_view path);

// The canvas centre of the shown widget at `path`; otherwise `error` says whether it is unknown or hidden.
std::optional<Vector2> WidgetCentre(const Scene& scene, std::string_view path, std::string* error = nullptr);
// As WidgetCentre, for a tap: a widget in a list scrolled out of view is first scrolled into it, as a player
// would; one that still lies outside its list's view is a fault (`error` says so).
std::optional<Vector2> RevealWidget(Scene& scene, std::string_view path, std::string* error = nullptr);

}  // namespace engine
