// The world of the game: owns every object (in creation order), the clock, the random generator and the
// scheduler; finds objects, copies prefabs, destroys at the end of the frame and rebuilds itself on reload.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"

namespace engine {

// A template for objects: a name and the code that dresses a fresh object with components and children.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Copies the prefab under `parent`; the copy's components wake up once the whole copy is built.
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  // The object and its subtree go at the end of the frame (after LateUpdate).
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delay);

  // Active objects only, in creation order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->gameObject().ActiveInHierarchy()) return t;
    return nullptr;
  }

  // Objects created while a batch is open wake up (Awake, OnEnable) together when the outermost batch ends,
  // so builders can wire objects to each other before any of them runs.
  class Batch {
   public:
    explicit Batch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }
    ~Batch() { if (--scene_.batchDepth_ == 0) scene_.ReleaseHeld(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
   private:
    Scene& scene_;
  };

  // Objects made while an era scope is open carry its fingerprint era (see GameObject::FingerprintEra).
  class FingerprintEraScope {
   public:
    FingerprintEraScope(Scene& scene, int era) : scene_(scene), before_(scene.creationEra_) {
      scene.creationEra_ = era;
    }
    ~FingerprintEraScope() { scene_.creationEra_ = before_; }
    FingerprintEraScope(const FingerprintEraScope&) = delete;
    FingerprintEraScope& operator=(const FingerprintEraScope&) = delete;

   private:
    Scene& scene_;
    int before_;
  };

  // Keeps a place in creation order for objects built later (GameObject::BuildBeforeShown): what BuildAt makes
  // there sits among the objects, in the per-frame hooks and among its parent's children where it would have
  // been had it been made when the place was kept, carries that moment's era, and counts as made then (so a
  // frame already running meets it). Not while building at a place.
  CreationPlace KeepPlace();
  // Runs `build` at the place, in a batch.
  void BuildAt(CreationPlace& place, const std::function<void()>& build);
  // What would wait to be built until needed (a hidden object's content, see GameObject::BuildBeforeShown; a
  // shop button's coins) is built at once instead, where it is asked for: a recorded or replayed run
  // fingerprints every object after each step, and its fingerprints must not depend on what was shown so far.
  void BuildDeferredAtOnce() { deferredAtOnce_ = true; }
  bool BuildsDeferredAtOnce() const { return deferredAtOnce_; }

  // Reload: at the end of the frame every object goes and the builder runs again.
  void SetBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
  void Build();
  void RequestReload() { reloadRequested_ = true; }
  // Destroys every object at once (hooks run); used on reload and at shutdown, before services go.
  void Clear();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  const Random& random() const { return random_; }
  CalendarClock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // Engine services (physics world, input, UI canvas...) registered by type, not owned.
  template <class T>
  void SetService(T* service) {
    PutService(TypeKey<T>(), service);
  }
  template <class T>
  T* Service() const {
    return static_cast<T*>(FindService(TypeKey<T>()));
  }

  // Frame phases, driven by the engine.
  void RunFixedUpdate();
  void RunUpdate();
  void RunRoutines() { scheduler_.RunDue(); }
  void RunLateUpdate();
  void FlushDestroyed();

  std::size_t ObjectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Component;
  int creationEra_ = 1;
  // The per-frame hooks, each with the live components (OnEnable run, OnDisable not) that may have it: in
  // creation order, without those found not to override it. Hidden screens cost nothing a frame.
  enum Phase { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kPhaseCount };
  template <class Hook>
  void RunPhase(Phase phase, Hook hook);
  static bool CreatedBefore(const Component* c, std::uint64_t serial);
  void AddToPhases(Component& c);
  void RemoveFromPhases(Component& c);
  void ForgetDestroyed();
  void Register(Component& c);
  void ReleaseHeld();
  void DestroyNow(GameObject& object);

  Time time_;
  Random random_;
  CalendarClock clock_;
  Scheduler scheduler_{time_};
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order (the places kept included)
  std::array<std::vector<Component*>, kPhaseCount> phaseMembers_;
  std::array<std::uint64_t, kPhaseCount> phaseEdits_{};  // counts the changes, so a running phase finds its place
  // Numbers in creation order: each object or component made outside a kept place takes a place of its own,
  // leaving room after it for what a kept place holds.
  static constexpr int kPlaceShift = 24;
  std::uint64_t NextOrder();
  std::uint64_t places_ = 0;
  std::uint64_t births_ = 0;  // components made so far
  CreationPlace* buildingAt_ = nullptr;
  std::vector<Component*> held_;
  std::vector<GameObject*> pendingDestroy_;
  // Services by type in an open-addressing table (at most half full, its size a power of two): some forty, asked
  // for many times a frame.
  struct ServiceSlot {
    const void* type = nullptr;
    void* service = nullptr;
  };
  static std::size_t ServiceSlotOf(const void* type, std::size_t mask) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  }
  void* FindService(const void* type) const {
    if (services_.empty()) return nullptr;
    const std::size_t mask = services_.size() - 1;
    for (std::size_t i = ServiceSlotOf(type, mask);; i = (i + 1) & mask) {
      if (services_[i].type == type) return services_[i].service;
      if (!services_[i].type) return nullptr;
    }
  }
  void PutService(const void* type, void* service);
  std::vector<ServiceSlot> services_;
  std::size_t serviceCount_ = 0;
  std::function<void(Scene&)> builder_;
  int batchDepth_ = 0;
  bool reloadRequested_ = false;
  bool deferredAtOnce_ = false;
};

}  // namespace engine
