// A tiny skeleton for the runtime tests: a root, an arm under it, two slots (one following the other) and a
// few animations with events and attachment switches.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/skeleton/skeleton_json.hpp"

namespace engine::testing_skeleton {

// The data puts edge cases side by side. The slot "handBack" follows "hand", which is listed after
// it, so a reader has to cope with a name it has not met yet. "walk" ends at the angle it began
// with, while "punch" stops at -90 and has an event at exactly 0.5, its duration. The first
// "translate" key leaves out y, and "empty" has no duration, tracks or events.
inline constexpr const char* kSmallSkeleton = R"({
  "name": "small", "scale": 0.01,
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 0, "rotation": 90, "length": 20},
    {"name": "hand", "parent": "arm", "x": 20, "y": 0}
  ],
  "slots": [
    {"name": "handBack", "bone": "hand", "follow": "hand", "color": "808080"},
    {"name": "hand", "bone": "hand", "attachment": "open"},
    {"name": "tip", "bone": "hand", "attachment": "tip"}
  ],
  "skins": {
    "base": {
      "hand": {
        "open": {"path": "hand_open.svg", "x": 2, "y": 0, "rotation": 0, "width": 10, "height": 6},
        "fist": {"path": "hand_fist.svg", "x": 2, "y": 0, "rotation": 45, "scaleX": 0.5, "width": 8, "height": 8}
      },
      "tip": {"tip": {"type": "point", "x": 5}}
    }
  },
  "defaultSkin": "base",
  "events": ["step", "hit"],
  "animations": {
    "walk": {"duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}, {"time": 1, "angle": 0}]}},
      "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "step", "int": 2}]},
    "punch": {"duration": 0.5,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": -90}],
                        "translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 4, "y": 2}]}},
      "slots": {"hand": {"attachment": [{"time": 0.2, "name": "fist"}]}},
      "events": [{"time": 0.3, "name": "hit"}, {"time": 0.5, "name": "step"}]},
    "empty": {}
  }
})";

inline std::shared_ptr<const SkeletonData> LoadSmallSkeleton() {
  SkeletonLoad load = SkeletonJson::ReadText(kSmallSkeleton, "small.json");
  // EXPECT, unlike ASSERT, is allowed in a function that returns a value. A failed read marks the
  // test as failed with the reader's reason, but the function still goes on and returns whatever
  // data the load holds.
  EXPECT_TRUE(load) << load.error;
  return load.data;
}

}  // namespace engine::testing_skeleton
