// Layer masks for physics queries and the collision matrix: one bit per object layer (0-31), and the
// probe-exempt layer 2 that default queries skip.
#pragma once

#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
// Objects on this layer are invisible to queries that use the default mask (a probe can hide its own body there).
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }
constexpr bool MaskHasLayer(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace engine
