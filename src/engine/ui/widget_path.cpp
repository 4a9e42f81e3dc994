/*
 * Resolves a slash-separated path by walking down from the scene's root canvases, preferring an
 * object active in the hierarchy and keeping the first hidden match as a fallback. WidgetCentre
 * turns that answer into a point or an error text; RevealWidget first scrolls the lists around the
 * widget. Nothing is cached, so each call searches the scene afresh.
 */
#include "engine/ui/widget_path.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine {
namespace {

// Empty names are dropped: "/Home//Play/" gives "Home" and "Play". The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    if (slash != 0) names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return names;
}

// The object under `from` reached by `names`; a shown match wins over a hidden one of the same name.
const GameObject* Descend(const GameObject& from, const std::vector<std::string_view>& names, std::size_t depth) {
  if (depth == names.size()) return &from;
  const GameObject* hidden = nullptr;
  for (const Transform* child : from.transform().Children()) {
    const GameObject& object = child->gameObject();
    if (object.Name() != names[depth] || object.IsDestroyed()) continue;
    const GameObject* found = Descend(object, names, depth + 1);
    // A same-named sibling whose branch is hidden or lacks the rest of the path does not end the
    // search; the next one is still tried.
    if (found && found->ActiveInHierarchy()) return found;
    if (found && !hidden) hidden = found;
  }
  return hidden;
}

}  // namespace

WidgetLookup FindWidget(const Scene& scene, std::string_view path) {
  const std::vector<std::string_view> names = Split(path);
  if (names.empty()) return {};
  const GameObject* hidden = nullptr;
  for (const auto& object : scene.Objects()) {
    if (!object->GetComponent<Canvas>() || object->transform().Parent()) continue;
    // The first name is tried as the canvas itself, then as its child. The second reading runs
    // only when the first finds nothing, not when it finds a hidden object.
    const GameObject* found = object->Name() == names.front() ? Descend(*object, names, 1) : nullptr;
    if (!found) found = Descend(*object, names, 0);
    if (!found) continue;
    if (found->ActiveInHierarchy()) {
      const auto* rect = found->GetComponent<RectTransform>();
      return {found, true, rect ? rect->CanvasRect().Center() : Vector2{}};
    }
    if (!hidden) hidden = found;
  }
  return {hidden, false, {}};
}

std::optional<Vector2> WidgetCentre(const Scene& scene, std::string_view path, std::string* error) {
  const WidgetLookup lookup = FindWidget(scene, path);
  if (lookup.shown) return lookup.centre;
  if (error) *error = lookup.widget ? fmt::format("the widget '{}' is hidden", path)
                                    : fmt::format("no widget at '{}'", path);
  return std::nullopt;
}

std::optional<Vector2> RevealWidget(Scene& scene, std::string_view path, std::string* error) {
  const WidgetLookup lookup = FindWidget(scene, path);
  const auto* rect = lookup.shown ? lookup.widget->GetComponent<RectTransform>() : nullptr;
  // A shown object without a RectTransform also takes this way and yields the zero point, not an
  // error.
  if (!rect) return WidgetCentre(scene, path, error);
  for (const Transform* t = lookup.widget->transform().Parent(); t; t = t->Parent()) {
    auto* list = t->gameObject().GetComponent<ScrollView>();
    if (!list) continue;
    // Lists are handled from the innermost outwards, and the rectangle is read again after each
    // scroll because scrolling can move it.
    list->ScrollIntoView(rect->CanvasRect());
    if (!list->ViewRect().Contains(rect->CanvasRect().Center())) {
      if (error) *error = fmt::format("the widget '{}' lies outside its list's view, which cannot scroll to it", path);
      return std::nullopt;
    }
  }
  return rect->CanvasRect().Center();
}

}  // namespace engine
