// Copying SDL surfaces into the engine's Pixels (RGBA, 0xRRGGBBAA), shared by pictures and text.
#pragma once

#include <optional>

#include <SDL.h>

#include "engine/render/pixels.hpp"

namespace engine {

// Converts and copies the surface, then frees it; empty when there is no surface or it cannot be converted.
std::optional<Pixels> TakePixels(SDL_Surface* surface);

}  // namespace engine
