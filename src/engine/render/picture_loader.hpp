// Reads picture files (SVG, PNG) into memory, for code that needs the pixels themselves (atlas packing).
// The SDL backend implements it; tests can hand in pictures they make themselves.
#pragma once

#include <optional>
#include <string>

#include "engine/render/pixels.hpp"

namespace engine {

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  virtual std::optional<Pixels> Load(const std::string& path) const = 0;
};

}  // namespace engine
