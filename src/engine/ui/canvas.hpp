// Canvas: marks the root of a UI tree. Canvases draw in ascending sorting order over the world (ties in
// creation order), and the pointer tries the topmost canvas first.
#pragma once

#include "engine/core/component.hpp"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

}  // namespace engine
