/*
 * Owns an object's components and keeps its state in the tree current. SetActive and a change of
 * parent both lead to RefreshHierarchyState, which works out the state from the parent, runs the
 * component hooks if it flipped, then goes down to the children.
 */
#include "engine/core/game_object.hpp"

#include <cassert>

#include "engine/core/scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "layers run from 0 to 31");
  layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // A remembered null may be wrong now that a component has been added.
  lookups_.clear();
  scene_.Register(c);
}

void GameObject::SetActive(bool active) {
  if (active && !keptBuilds_.empty()) {
    // Moved out first, so a build that calls back into this object neither runs twice nor changes
    // the list being walked. The object is still inactive while the builds run.
    auto builds = std::move(keptBuilds_);
    keptBuilds_.clear();
    for (auto& [place, build] : builds) scene_.BuildAt(place, build);
  }
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyState();
}

void GameObject::BuildBeforeShown(std::function<void()> build) {
  assert(!activeSelf_ && "only a hidden object waits to be built");
  if (scene_.BuildsDeferredAtOnce()) {
    build();
    return;
  }
  keptBuilds_.emplace_back(scene_.KeepPlace(), std::move(build));
}

void GameObject::OnParentChanged() { RefreshHierarchyState(); }

// Recomputes "active in the tree" for this subtree and runs the hooks wherever it flips.
void GameObject::RefreshHierarchyState() {
  const Transform* parent = transform_.Parent();
  // The parent's state is already up to date, because the walk goes from the top down.
  const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (now) ActivateComponents(); else DeactivateComponents();
  }
  // Children copy: a hook may re-parent.
  const std::vector<Transform*> children = transform_.Children();
  for (Transform* child : children) child->gameObject().RefreshHierarchyState();
}

void GameObject::ActivateComponents() {
  // Walks by index and reads the size each time, since a hook may add components and move the
  // vector's storage.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // The object's state is checked again for each component, because an earlier hook may have
    // deactivated it.
    if (c.destroyed_ || c.held_ || !activeInHierarchy_) continue;
    if (!c.awoken_) { c.awoken_ = true; c.Awake(); }
    if (c.enabled_ && !c.live_ && activeInHierarchy_) { c.SetLive(true); c.OnEnable(); }
  }
}

void GameObject::DeactivateComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Stops routines even for a component that is not live; OnDisable cannot start new ones while
    // the object is inactive.
    scene_.scheduler().StopAll(&c);
    if (c.live_) { c.SetLive(false); c.OnDisable(); }
  }
}

}  // namespace engine
