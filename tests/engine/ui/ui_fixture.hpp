// A scene with a UI system fed by a PointerFeed, and helpers to press, move and release the pointer a frame
// at a time, for the UI and advert tests.
#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/ui/pointer_feed.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::testing {

struct UiFixture {
  Scene scene;
  NullRenderer renderer;
  PointerFeed pointer;
  UiSystem ui{pointer};
  Engine engine{scene};
  GameObject& canvas;

  UiFixture() : canvas(MakeCanvas(scene)) {
    engine.AddSystem(ui);
    scene.SetService<Renderer>(&renderer);
  }
  ~UiFixture() { scene.Clear(); }

  static GameObject& MakeCanvas(Scene& s) { return ui::CreateCanvas(s, "Canvas").gameObject(); }

  void Frame(float seconds = 1.0f / 60) { engine.Frame(seconds); }
  void Send(InputEvent::Type type, Vector2 at) {
    pointer.Apply({type, KeyCode::None, at});
    Frame();
  }
  void Down(Vector2 at) { Send(InputEvent::Type::PointerDown, at); }
  void Move(Vector2 at) { Send(InputEvent::Type::PointerMove, at); }
  void Up(Vector2 at) { Send(InputEvent::Type::PointerUp, at); }
  void Tap(Vector2 at) {
    Down(at);
    Up(at);
  }
};

// Counts what a pointer target received.
struct Counts {
  int down = 0, up = 0, click = 0;
  void Watch(PointerTarget& target) {
    target.onPointerDown.Add(this, [this] { ++down; });
    target.onPointerUp.Add(this, [this] { ++up; });
    target.onClick.Add(this, [this] { ++click; });
  }
};

}  // namespace engine::testing
