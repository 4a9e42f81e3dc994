// Where an object is: local position, rotation about the depth axis (degrees) and scale under its parent,
// and the world values derived from them. Owns the parent/children links of the object tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector2 p) { localPosition_ = p; Touch(); }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
  Vector2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector2 s) { localScale_ = s; Touch(); }

  Vector2 Position() const;
  void SetPosition(Vector2 world);
  // World rotation: the sum of the rotations up the tree (mirroring parents do not flip it).
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vector2 LossyScale() const;
  void Translate(Vector2 worldDelta) { SetPosition(Position() + worldDelta); }

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;

  Transform* Parent() const { return parent_; }
  // worldPositionStays keeps the world pose (the local values change); false keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Moves this transform to `index` among its parent's children (the order they are drawn and hit in).
  void SetSiblingIndex(std::size_t index);
  const std::vector<Transform*>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Direct child by object name.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Every change to a transform's values or parent takes a fresh tick of one clock, so a reader (the physics
  // sync) can tell whether an object may have moved since it last looked without working out where it is.
  static std::uint64_t Now() { return clock_; }
  // Whether this transform, or one above it short of `stopAt`, changed after the tick `since`.
  bool ChangedSince(std::uint64_t since, const Transform* stopAt = nullptr) const;

 private:
  friend class GameObject;
  friend class Scene;
  void Detach();
  void Touch() { changed_ = ++clock_; }

  // One clock per thread: each thread runs scenes of its own.
  static inline thread_local std::uint64_t clock_ = 0;

  GameObject& owner_;
  std::uint64_t changed_ = 0;
  Vector2 localPosition_{};
  float localRotation_ = 0;
  Vector2 localScale_{1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
