// A node of the scene: name, tag, layer, active flags, its transform and its components. Also `Ref`, a
// non-owning pointer to an object or component that reads null once the object has been destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_key.hpp"

namespace engine {

class Scene;

// A place in the scene's creation order kept for objects built later (see Scene::KeepPlace).
struct CreationPlace {
  std::uint64_t order = 0;  // the place itself; what is built there takes the numbers after it
  std::uint64_t used = 0;   // how many numbers after it are taken
  std::uint64_t birth = 0;  // the components made when it was kept: what is built there counts as made then
  int era = 1;              // the fingerprint era when it was kept
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // The state-fingerprint era the object came with (the scene's era when it was made): a fingerprint taken
  // for an earlier era leaves it out, so states recorded before it existed still compare.
  int FingerprintEra() const { return fingerprintEra_; }
  // Runs OnEnable/OnDisable through the subtree wherever the object's state in the tree changes.
  void SetActive(bool active);
  // For a hidden object: `build` runs just before the object is first set active, at the place in creation
  // order kept now, so what it makes sits and runs as if it had been made now. A hidden screen's content costs
  // nothing until the screen is first shown. Builds kept on one object run in the order they were kept. A scene
  // that builds deferred things at once (Scene::BuildDeferredAtOnce) runs `build` now.
  void BuildBeforeShown(std::function<void()> build);
  // Its place in the scene's creation order.
  std::uint64_t CreationOrder() const { return order_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }
  bool IsDestroyed() const { return destroyRequested_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // The first component of type T (or derived from it) not destroyed, enabled or not. Answers are remembered per
  // type until a component comes or goes, so the hot paths that ask every step pay no dynamic_cast.
  template <class T>
  T* GetComponent() const {
    const void* type = TypeKey<T>();
    for (const Lookup& known : lookups_)
      if (known.type == type) return static_cast<T*>(known.component);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        found = t;
        break;
      }
    lookups_.push_back({type, found});
    return found;
  }
  // Calls `visit` on every component the object has now and has not destroyed, enabled or not; components added
  // by `visit` wait for next time.
  template <class Visit>
  void ForEachComponent(Visit visit) const {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (!components_[i]->destroyed_) visit(*components_[i]);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.Children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.Parent() ? &o->transform_.Parent()->gameObject() : nullptr)
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Shared with every Ref to this object or its components; released when the object is destroyed.
  std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  friend class Transform;
  friend class Scene;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.Children()) child->gameObject().CollectInChildren(out, includeInactive);
  }
  struct Lookup {
    const void* type;
    void* component;  // a T*, or null when the object has none
  };
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshHierarchyState();
  void ActivateComponents();
  void DeactivateComponents();

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  int fingerprintEra_ = 1;
  std::uint64_t order_ = 0;
  std::vector<std::pair<CreationPlace, std::function<void()>>> keptBuilds_;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;  // forgotten whenever a component is added or destroyed
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// A pointer that knows when its target is gone. Game code keeps these instead of raw pointers to objects
// that may be destroyed while it still looks at them.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target) {  // NOLINT: implicit on purpose, like a pointer
    if (target_) life_ = Owner(*target_).LifeToken();
  }
  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }

 private:
  static const GameObject& Owner(const GameObject& o) { return o; }
  static const GameObject& Owner(const Component& c) { return c.gameObject(); }
  static const GameObject& Owner(const Transform& t) { return t.gameObject(); }
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
