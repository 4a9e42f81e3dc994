#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

constexpr float kDragThreshold = 10;  // canvas pixels a press may wander before it becomes a scroll

bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* t = object.transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

// Inside a scroll view only the part within its rectangle can be seen or touched.
const ScrollView* ClipOf(const GameObject& object) {
  const auto* view = object.GetComponent<ScrollView>();
  return view && view->Enabled() ? view : nullptr;
}

void DrawTree(const GameObject& object, CanvasPainter& painter) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->Enabled()) g->Draw(painter);
  const ScrollView* clip = ClipOf(object);
  if (clip) painter.PushClip(clip->ViewRect());
  for (const Transform* child : object.transform().Children()) DrawTree(child->gameObject(), painter);
  if (clip) painter.PopClip();
}

Graphic* HitTree(const GameObject& object, Vector2 point) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr;
  const ScrollView* clip = ClipOf(object);
  if (!clip || clip->ViewRect().Contains(point)) {
    const auto& children = object.transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (Graphic* hit = HitTree((*it)->gameObject(), point)) return hit;
  }
  const auto graphics = object.GetComponents<Graphic>();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->Enabled() && (*it)->CanvasRect().Contains(point)) return *it;
  return nullptr;
}

// The pointer target that answers for a graphic: on its object or the nearest ancestor that has one.
template <class T>
T* Handler(const Graphic* hit) {
  if (!hit) return nullptr;
  for (const Transform* t = &hit->transform(); t; t = t->Parent())
    for (T* candidate : t->gameObject().GetComponents<T>())
      if (candidate->Enabled()) return candidate;
  return nullptr;
}

}  // namespace

std::vector<const Canvas*> UiSystem::CanvasesInDrawOrder(const Scene& scene) {
  std::vector<const Canvas*> canvases;
  for (const auto& object : scene.Objects()) {
    const auto* canvas = object->GetComponent<Canvas>();
    if (canvas && canvas->Enabled() && object->ActiveInHierarchy() && !HasCanvasAbove(*object))
      canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

Graphic* UiSystem::Raycast(const Scene& scene, Vector2 point) const {
  const auto canvases = CanvasesInDrawOrder(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Graphic* hit = HitTree((*it)->gameObject(), point)) return hit;
  return nullptr;
}

void UiSystem::BeginFrame(Scene& scene) {
  pointerState_ = pointer_.ReadPointer();
  const PointerState& p = pointerState_;
  // Up, then down again within one frame: the old press ends before the new one starts.
  const bool releaseFirst = p.released && p.pressed && p.held;
  if (releaseFirst) Release(scene);
  if (p.pressed)
    Press(scene);
  else if (p.held)
    Drag();
  if (p.released && !releaseFirst) Release(scene);
}

void UiSystem::Press(const Scene& scene) {
  Graphic* hit = Raycast(scene, pointerState_.position);
  pressed_ = Handler<PointerTarget>(hit);
  dragScroll_ = Handler<ScrollView>(hit);
  pressPosition_ = lastPosition_ = pointerState_.position;
  dragging_ = false;
  if (PointerTarget* target = pressed_.Get()) target->OnPointerDown();
}

void UiSystem::Drag() {
  ScrollView* view = dragScroll_.Get();
  const Vector2 now = pointerState_.position;
  if (view && (dragging_ || Vector2::Distance(now, pressPosition_) > kDragThreshold)) {
    view->ScrollBy(now - (dragging_ ? lastPosition_ : pressPosition_));
    dragging_ = true;
  }
  lastPosition_ = now;
}

void UiSystem::Release(const Scene& scene) {
  PointerTarget* target = pressed_.Get();
  pressed_ = {};
  dragScroll_ = {};
  if (!target) return;
  // The up always pairs with the down, even if the object went inactive meanwhile: a held control must let go.
  target->OnPointerUp();
  if (!dragging_ && Handler<PointerTarget>(Raycast(scene, pointerState_.position)) == target) target->OnPointerClick();
}

void UiSystem::Render(Scene& scene) {
  Renderer* renderer = scene.Service<Renderer>();
  if (!renderer) return;
  CanvasPainter painter(*renderer);
  for (const Canvas* canvas : CanvasesInDrawOrder(scene)) DrawTree(canvas->gameObject(), painter);
}

}  // namespace engine
