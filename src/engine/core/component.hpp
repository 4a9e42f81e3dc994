// The base of every behaviour attached to a game object: the lifecycle hooks the frame calls, the physics
// callbacks, and the routines and delayed calls a behaviour starts on itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Time;
class Random;
class Collider2D;
class Collider3D;
struct Collision2D;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  // False for a component made on its own, outside any object (tests build some that way).
  bool Attached() const { return owner_ != nullptr; }
  Transform& transform() const;
  Scene& scene() const;
  Time& time() const;
  Random& random() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Lifecycle, in the order the engine calls them. Awake and OnEnable run when the object first becomes
  // active in the tree; Start runs before the first FixedUpdate or Update. The three per-frame hooks, where not
  // overridden, tell the scene so the first time they run, and the scene stops calling them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
  virtual void Update() { idleHooks_ |= kIdleUpdate; }
  virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, delivered after each fixed step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  // The separate "3-D" volume channel.
  virtual void OnTriggerEnter(Collider3D&) {}
  virtual void OnTriggerExit(Collider3D&) {}

  // Routines stop when the object is deactivated or destroyed. Starting one on an inactive object does nothing.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // "Call this in `delay` seconds of game time", cancellable by name.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void CancelInvoke(std::string_view name = {});
  bool IsInvoking(std::string_view name) const;

 private:
  friend class GameObject;
  friend class Scene;

  static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;

  // Marks OnEnable run (or OnDisable about to run) and tells the scene, which runs the per-frame hooks of
  // live components only.
  void SetLive(bool live);

  GameObject* owner_ = nullptr;
  std::uint64_t serial_ = 0;     // place in the scene's creation order
  std::uint64_t birth_ = 0;      // when it was made, counted in components (see Scene::KeepPlace)
  unsigned char idleHooks_ = 0;  // the per-frame hooks this component does not override
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // OnEnable ran and OnDisable has not
  bool held_ = false;       // created inside a scene build batch; activation waits for the batch to end
  bool destroyed_ = false;
};

}  // namespace engine
