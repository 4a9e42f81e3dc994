#include "engine/skeleton/skeleton_drawer.hpp"

namespace engine {
namespace {

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

TextureId SkeletonDrawer::TextureFor(const RegionAttachment& region) {
  if (region.page) {
    PageTexture& known = pages_[region.page.get()];
    if (known.page.expired() || known.page.lock() != region.page) {
      known.page = region.page;
      known.texture = renderer_.CreateTexture(*region.page);
    }
    return known.texture;
  }
  auto [it, added] = files_.try_emplace(region.path, kNoTexture);
  if (added) it->second = renderer_.LoadTexture(artRoot_ + "/" + region.path);
  return it->second;
}

void SkeletonDrawer::Draw(const Skeleton& skeleton, DrawSpace space, int sortingOrder,
                          const std::function<Vector2(Vector2)>& toSpace) {
  vertices_.clear();
  indices_.clear();
  TextureId batchTexture = kNoTexture;
  std::size_t batchStart = 0;
  const auto& slots = skeleton.Slots();
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    const auto* region = dynamic_cast<const RegionAttachment*>(skeleton.ShownAttachment(i));
    if (!region) continue;
    const TextureId texture = TextureFor(*region);
    if (texture == kNoTexture) continue;  // the renderer has logged why the picture is missing
    if (texture != batchTexture && indices_.size() > batchStart) {
      Flush(space, sortingOrder, batchTexture, batchStart);
      batchStart = indices_.size();
    }
    batchTexture = texture;
    const Bone& bone = skeleton.Bones()[slots[i].Data().bone];
    const Color color = Tint(slots[i].color, region->color);
    const auto& uv = region->uv;
    const Vector2 uvs[4] = {{uv[0], uv[1]}, {uv[2], uv[1]}, {uv[2], uv[3]}, {uv[0], uv[3]}};
    const auto corners = region->LocalCorners();
    const int base = static_cast<int>(vertices_.size());
    for (int c = 0; c < 4; ++c) vertices_.push_back({toSpace(bone.LocalToSkeleton(corners[c])), uvs[c], color});
    for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + k);
  }
  if (indices_.size() > batchStart) Flush(space, sortingOrder, batchTexture, batchStart);
}

void SkeletonDrawer::Flush(DrawSpace space, int sortingOrder, TextureId texture, std::size_t firstIndex) {
  TriangleBatch batch;
  batch.space = space;
  batch.sortingOrder = sortingOrder;
  batch.texture = texture;
  batch.vertices = vertices_;
  batch.indices = std::span<const int>(indices_).subspan(firstIndex);
  renderer_.Draw(batch);
}

}  // namespace engine
