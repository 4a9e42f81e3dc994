// A scene, an engine and a physics world stepping frames of one fixed step (0.02 s), with helpers that build
// grounds, balls and zones, and a component that records every physics callback its object receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::testing {

// Writes "enter:Other", "exit:Other" (triggers), "hit:Other", "part:Other" (collisions),
// "enter3d:Other", "exit3d:Other" into a log shared by the test.
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override { Note("hit", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("part", *c.collider); }
  void OnTriggerEnter(Collider3D& other) override { Note("enter3d", other); }
  void OnTriggerExit(Collider3D& other) override { Note("exit3d", other); }

 private:
  void Note(const char* what, const Component& other) {
    log_.push_back(std::string(what) + ":" + other.gameObject().Name());
  }
  std::vector<std::string>& log_;
};

struct PhysicsFixture : ::testing::Test {
  using Log = std::vector<std::string>;
  Log log;  // outlives the scene, whose teardown may still report exits
  Scene scene;
  Engine engine{scene};
  PhysicsWorld world{scene};

  PhysicsFixture() { engine.AddSystem(world); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(scene.time().fixedDeltaTime);
  }

  GameObject& Object(const std::string& name, Vector2 position, int layer = 0) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  // A static box (no body), top face at position.y + size.y / 2.
  BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size, bool trigger = false, int layer = 0) {
    auto& box = Object(name, position, layer).AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }
  Rigidbody2D& Ball(const std::string& name, Vector2 position, float radius = 0.5f, int layer = 0) {
    GameObject& o = Object(name, position, layer);
    auto& body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    return body;
  }
  void Watch(GameObject& o) { o.AddComponent<ContactLog>(log); }
};

}  // namespace engine::testing
