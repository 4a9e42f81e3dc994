/*
 * Turns pointer states into presses, clicks and scrolling, draws the canvases, and moves a focus
 * ring between buttons for input without a pointer. BeginFrame passes each pointer to Handle,
 * which keeps one Press per pointer id from the down to the up, so several fingers can hold
 * different controls at once. Drawing and hit testing share CanvasesInDrawOrder and walk the trees
 * in opposite directions, so what is drawn on top is touched first. Focus uses the same raycast,
 * so a covered button cannot be focused or pressed.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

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

// Paints parents before children, and the object's own graphics before the clip is pushed, so a
// scroll view's background is not cut by its own window. An inactive object hides its whole
// subtree.
void DrawTree(const GameObject& object, CanvasPainter& painter) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->Enabled()) g->Draw(painter);
  const ScrollView* clip = ClipOf(object);
  if (clip) painter.PushClip(clip->ViewRect());
  for (const Transform* child : object.transform().Children()) DrawTree(child->gameObject(), painter);
  if (clip) painter.PopClip();
}

// The reverse of DrawTree: last child first, and children before the object's own graphics.
// Outside a scroll view's window its children are skipped, though its own graphics are still
// tested.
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

bool UiSystem::IsPointerOnControl(const Scene& scene) const {
  // Answers for the pointer Handle saw last, which with several fingers is the last one in the
  // frame's list.
  return Handler<PointerTarget>(Raycast(scene, pointerState_.position)) != nullptr;
}

std::vector<const Canvas*> UiSystem::CanvasesInDrawOrder(const Scene& scene) {
  std::vector<const Canvas*> canvases;
  for (const auto& object : scene.Objects()) {
    const auto* canvas = object->GetComponent<Canvas>();
    // A nested canvas is drawn and hit as part of the tree above it; listing it here too would
    // draw it twice, so its own sortingOrder has no effect.
    if (canvas && canvas->Enabled() && object->ActiveInHierarchy() && !HasCanvasAbove(*object))
      canvases.push_back(canvas);
  }
  // Stable, so canvases of equal order keep the scene's object order, and Raycast agrees with
  // Render about which one is on top.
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
  for (const PointerState& pointer : pointer_.ReadPointers()) Handle(scene, pointer);
}

void UiSystem::Handle(const Scene& scene, const PointerState& p) {
  pointerState_ = p;
  Press& press = presses_[p.id];
  if (p.pressed) focusShown_ = false;  // a finger or mouse took over
  // Up, then down again within one frame: the old press ends before the new one starts.
  const bool releaseFirst = p.released && p.pressed && p.held;
  if (releaseFirst) Release(scene, p.position, press);
  if (p.pressed) {
    PressAt(scene, p.position, press);
  } else if (p.held) {
    Slide(scene, p.position, press);
    Drag(p.position, press);
  }
  if (p.released && !releaseFirst) Release(scene, p.position, press);
  if (p.wheel != 0) Wheel(scene, p);
  // Must come last, since press refers to this entry. A hovering mouse gets an empty entry that is
  // dropped again in the same call.
  if (!p.held) presses_.erase(p.id);
}

// A wheel notch scrolls the list under the pointer by a row's worth; turned away from the user, it goes back up.
void UiSystem::Wheel(const Scene& scene, const PointerState& p) {
  constexpr float kPixelsPerNotch = 60;
  if (ScrollView* view = Handler<ScrollView>(Raycast(scene, p.position))) view->ScrollBy({0, p.wheel * kPixelsPerNotch});
}

void UiSystem::PressAt(const Scene& scene, Vector2 position, Press& press) {
  Graphic* hit = Raycast(scene, position);
  // Target and scroll view are looked up separately, so a press on a button in a list can still
  // become a scroll.
  press = {Handler<PointerTarget>(hit), Handler<ScrollView>(hit), position, position, false};
  if (PointerTarget* target = press.target.Get()) target->OnPointerDown();
}

// A press on a sliding control (or on nothing outside a scroll view) follows the finger: the control it leaves
// comes up, without a click, and the sliding control it reaches goes down.
void UiSystem::Slide(const Scene& scene, Vector2 position, Press& press) {
  PointerTarget* held = press.target.Get();
  // With a control held, only a sliding one may be left; with none held, a press inside a scroll
  // view is kept for dragging.
  if (held ? !held->pressedBySliding : press.scroll.Get() != nullptr) return;
  PointerTarget* under = Handler<PointerTarget>(Raycast(scene, position));
  if (under && !under->pressedBySliding) under = nullptr;
  if (under == held) return;
  press.target = under;
  if (held) held->OnPointerUp();
  if (under) under->OnPointerDown();
}

void UiSystem::Drag(Vector2 position, Press& press) {
  ScrollView* view = press.scroll.Get();
  if (view && (press.dragging || Vector2::Distance(position, press.pressPosition) > kDragThreshold)) {
    // The step that passes the threshold covers the whole way from the press, so the content
    // catches up with the finger. Pressed at y 300, then held at 306, 314 and 320, the view is
    // asked to scroll by 0, 14 and 6.
    view->ScrollBy(position - (press.dragging ? press.lastPosition : press.pressPosition));
    press.dragging = true;
  }
  press.lastPosition = position;
}

void UiSystem::Release(const Scene& scene, Vector2 position, Press& press) {
  PointerTarget* target = press.target.Get();
  const bool dragged = press.dragging;
  press = {};
  if (!target) return;
  // The up always pairs with the down, even if the object went inactive meanwhile: a held control must let go.
  target->OnPointerUp();
  // A drag never clicks, and neither does a press that comes up over another control or under
  // something that now covers its target.
  if (!dragged && Handler<PointerTarget>(Raycast(scene, position)) == target) target->OnPointerClick();
}

void UiSystem::Render(Scene& scene) {
  Renderer* renderer = scene.Service<Renderer>();
  if (!renderer) return;
  CanvasPainter painter(*renderer);
  for (const Canvas* canvas : CanvasesInDrawOrder(scene)) DrawTree(canvas->gameObject(), painter);
  if (FocusShown() && Reachable(scene, *focused_)) DrawFocusRing(painter);
}

bool UiSystem::Reachable(const Scene& scene, const Button& button) const {
  if (!button.Enabled() || !button.Interactable() || !button.gameObject().ActiveInHierarchy()) return false;
  const auto* rect = button.GetComponent<RectTransform>();
  // The button's centre must hit the button itself: one behind a dialog, or scrolled out of its
  // view, does not count. The rect check here is also what lets MoveFocus and DrawFocusRing use
  // the RectTransform without testing it.
  return rect && Handler<PointerTarget>(Raycast(scene, rect->CanvasRect().Center())) == &button;
}

std::vector<Button*> UiSystem::ReachableButtons(const Scene& scene) const {
  std::vector<Button*> buttons;
  for (const auto& object : scene.Objects())
    for (Button* button : object->GetComponents<Button>())
      if (Reachable(scene, *button)) buttons.push_back(button);
  return buttons;
}

void UiSystem::MoveFocus(Scene& scene, Vector2 direction) {
  const std::vector<Button*> buttons = ReachableButtons(scene);
  const auto centre = [](const Button* b) { return b->GetComponent<RectTransform>()->CanvasRect().Center(); };
  Button* current = focused_.Get();
  const bool keep = current && std::find(buttons.begin(), buttons.end(), current) != buttons.end();
  // Without a usable current button the search starts at the canvas centre and takes the nearest
  // button, whatever the direction.
  const Vector2 from = keep ? centre(current) : kCanvasSize * 0.5f;
  Button* best = keep ? current : nullptr;
  float bestScore = 0;
  for (Button* b : buttons) {
    if (b == current && keep) continue;
    const Vector2 to = centre(b) - from;
    // Distance along the direction and sideways from it, by dot and cross product; direction is
    // expected to have length 1. Going right, a button 100 across and 30 down scores 100 + 2 × 30
    // = 160 and loses to one 150 straight ahead.
    const float along = to.x * direction.x + to.y * direction.y;
    const float across = std::fabs(to.x * direction.y - to.y * direction.x);
    // Only what lies that way, within a wide cone; straight ahead beats off to the side.
    if (keep && (along <= 0.5f || across > 2 * along)) continue;
    const float score = keep ? along + 2 * across : Vector2::Distance(centre(b), from);
    // best starts as the current button, which has no score, so the first candidate in the cone
    // replaces it outright. If none qualifies, focus stays where it is.
    if (!best || best == current || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  focused_ = best;
  focusShown_ = best != nullptr;
}

bool UiSystem::PressFocus(Scene& scene) {
  Button* button = focused_.Get();
  if (!button || !Reachable(scene, *button)) return false;
  // The same order a tap gives, so listeners to down, up or click all respond.
  button->OnPointerDown();
  button->OnPointerUp();
  button->OnPointerClick();
  return true;
}

void UiSystem::DrawFocusRing(CanvasPainter& painter) const {
  constexpr float kGap = 6, kWidth = 5;
  const Color ring{1.0f, 0.85f, 0.2f, 1};
  const Rect r = focused_->GetComponent<RectTransform>()->CanvasRect();
  // The ring's outer edge lies 11 pixels beyond the button on each side: a 100×40 button gets a
  // 122×62 ring.
  const Vector2 lo = r.min - Vector2{kGap + kWidth, kGap + kWidth};
  const Vector2 size = r.size + Vector2{2 * (kGap + kWidth), 2 * (kGap + kWidth)};
  const Rect none{};
  painter.Quad({lo, {size.x, kWidth}}, none, ring, kNoTexture);
  painter.Quad({{lo.x, lo.y + size.y - kWidth}, {size.x, kWidth}}, none, ring, kNoTexture);
  // The side bars fit between the top and bottom ones, so the corners are not painted twice.
  painter.Quad({{lo.x, lo.y + kWidth}, {kWidth, size.y - 2 * kWidth}}, none, ring, kNoTexture);
  painter.Quad({{lo.x + size.x - kWidth, lo.y + kWidth}, {kWidth, size.y - 2 * kWidth}}, none, ring, kNoTexture);
}

}  // namespace engine
