/*
 * Checks how injected events become the per-frame state of keys, pointer, focus and quit, and how
 * key names map to codes and back. The fixture adds the input to an engine as a system, so events
 * are injected first, a frame is run to take them in, and the queries are read after it. Press and
 * release queries hold for the frame just run, while held state and position carry on until an
 * event changes them.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

// Members are built in declaration order, so scene has to stay first: the engine and the input
// both take it in their initializers.
struct InputTest : ::testing::Test {
  Scene scene;
  Engine engine{scene};
  Input input{scene};
  InputTest() { engine.AddSystem(input); }
  void Frame() { engine.Frame(scene.time().fixedDeltaTime); }
  void Key(Type type, KeyCode key) { input.Inject({type, key, {}}); }
};

TEST_F(InputTest, KeyIsPressedForOneFrameHeldUntilReleasedThenReleasedForOneFrame) {
  EXPECT_EQ(scene.Service<Input>(), &input);
  Key(Type::KeyDown, KeyCode::D);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::D));
  EXPECT_TRUE(input.GetKey(KeyCode::D));
  EXPECT_FALSE(input.GetKey(KeyCode::A));
  Key(Type::KeyDown, KeyCode::D);  // auto-repeat
  Frame();
  // Down marks the change from up to held, so a second KeyDown for a key that is already held does
  // not raise it again.
  EXPECT_FALSE(input.GetKeyDown(KeyCode::D));
  EXPECT_TRUE(input.GetKey(KeyCode::D));
  Key(Type::KeyUp, KeyCode::D);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::D));
  EXPECT_FALSE(input.GetKey(KeyCode::D));
  Frame();
  EXPECT_FALSE(input.GetKeyUp(KeyCode::D));
}

// The key is up both before and after this frame, so comparing held state between frames would
// miss the tap; both edges have to come from the events themselves.
TEST_F(InputTest, TapWithinOneFrameIsBothPressedAndReleased) {
  Key(Type::KeyDown, KeyCode::Space);
  Key(Type::KeyUp, KeyCode::Space);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST_F(InputTest, PointerTracksPressHoldReleaseAndPosition) {
  input.Inject({Type::PointerDown, KeyCode::None, {640, 360}});
  Frame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.IsPointerHeld());
  EXPECT_EQ(input.PointerPosition(), (Vector2{640, 360}));
  input.Inject({Type::PointerMove, KeyCode::None, {700, 100}});
  Frame();
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), (Vector2{700, 100}));
  input.Inject({Type::PointerUp, KeyCode::None, {710, 90}});
  Frame();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.IsPointerHeld());
  // Three pointer events were injected over three frames, but the list holds just the release: it
  // starts afresh with each frame.
  EXPECT_EQ(input.FrameEvents().size(), 1u);
}

TEST_F(InputTest, LosingFocusLetsGoOfHeldKeysAndPointer) {
  Key(Type::KeyDown, KeyCode::Left);
  input.Inject({Type::PointerDown, KeyCode::None, {1, 1}});
  Frame();
  // No KeyUp or PointerUp is injected here, so the release edges checked below come from the focus
  // loss alone.
  input.Inject({Type::FocusLost, KeyCode::None, {}});
  Frame();
  EXPECT_FALSE(input.HasFocus());
  EXPECT_FALSE(input.GetKey(KeyCode::Left));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Left));
  EXPECT_TRUE(input.GetPointerUp());
  input.Inject({Type::FocusGained, KeyCode::None, {}});
  input.Inject({Type::Quit, KeyCode::None, {}});
  Frame();
  EXPECT_TRUE(input.HasFocus());
  EXPECT_TRUE(input.QuitRequested());
}

// The loop runs from 1 up to but not including Count, so a key added to the enum fails here until
// its name leads back to it.
TEST(KeyNames, EveryKeyRoundTripsAndUnknownNamesAreNone) {
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyName(KeyCode::Escape), "Escape");
  // Lookup ignores letter case, while KeyName gives the one fixed spelling, "Escape".
  EXPECT_EQ(KeyFromName("escape"), KeyCode::Escape);
  EXPECT_EQ(KeyFromName("Num7"), KeyCode::None);
  EXPECT_EQ(KeyFromName(""), KeyCode::None);
}

}  // namespace
}  // namespace engine
