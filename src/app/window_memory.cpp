/*
 * Stores the window placement as five integers and reads it back. A stored size is checked before
 * it is used, so position and size are taken together or not at all.
 */
#include "app/window_memory.hpp"

namespace hoopduel::app {
namespace {

constexpr const char* kX = "Window_X";
constexpr const char* kY = "Window_Y";
constexpr const char* kWidth = "Window_Width";
constexpr const char* kHeight = "Window_Height";
constexpr const char* kFullscreen = "Window_Fullscreen";
constexpr int kSmallest = 320;  // the window's own minimum width
constexpr int kLargest = 16384;

}  // namespace

engine::WindowPlacement LoadWindowPlacement(const engine::KeyValueStore& store) {
  engine::WindowPlacement p;
  p.fullscreen = store.GetInt(kFullscreen, 0) == 1;
  const int width = store.GetInt(kWidth, 0), height = store.GetInt(kHeight, 0);
  // A missing size reads as 0 and fails here. The least height is 320 * 9 / 16 = 180. The
  // fullscreen switch, already read, is kept on this early return.
  if (width < kSmallest || width > kLargest || height < kSmallest * 9 / 16 || height > kLargest) return p;
  p.width = width;
  p.height = height;
  p.x = store.GetInt(kX, 0);
  p.y = store.GetInt(kY, 0);
  return p;
}

void SaveWindowPlacement(engine::KeyValueStore& store, const engine::WindowPlacement& p) {
  store.SetInt(kX, p.x);
  store.SetInt(kY, p.y);
  store.SetInt(kWidth, p.width);
  store.SetInt(kHeight, p.height);
  store.SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

}  // namespace hoopduel::app
