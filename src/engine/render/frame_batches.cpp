/*
 * Appends every non-empty batch to shared vertex and index arrays and records its ranges there, so
 * ordering sorts only pointers to those records.
 */
#include "engine/render/frame_batches.hpp"

#include <algorithm>

namespace engine {

void FrameBatches::Add(const TriangleBatch& batch) {
  if (batch.indices.empty()) return;
  // Must precede the appends: the array sizes now are where this batch starts. Indices are copied
  // unshifted, so they still count from firstVertex.
  batches_.push_back({batch.space, batch.sortingOrder, batch.texture, vertices_.size(), batch.vertices.size(),
                      indices_.size(), batch.indices.size(), batch.still});
  vertices_.insert(vertices_.end(), batch.vertices.begin(), batch.vertices.end());
  indices_.insert(indices_.end(), batch.indices.begin(), batch.indices.end());
}

void FrameBatches::Clear() {
  batches_.clear();
  vertices_.clear();
  indices_.clear();
}

// The pointers lead into batches_, so they hold only until the next Add or Clear.
std::vector<const FrameBatches::Stored*> FrameBatches::Ordered() const {
  std::vector<const Stored*> order;
  order.reserve(batches_.size());
  for (const Stored& b : batches_) order.push_back(&b);
  std::stable_sort(order.begin(), order.end(), [](const Stored* a, const Stored* b) {
    if (a->space != b->space) return a->space == DrawSpace::World;
    // Two canvas batches compare equal whatever their sortingOrder, and the stable sort then keeps
    // their submission order.
    return a->space == DrawSpace::World && a->sortingOrder < b->sortingOrder;
  });
  return order;
}

}  // namespace engine
