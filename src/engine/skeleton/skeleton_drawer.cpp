/*
 * Walks a skeleton's slots in draw order, turns the shown regions into tinted quads and gathers
 * them into triangle batches that break where the texture changes. ForEachQuad does the geometry
 * and picks the texture, cached by path for files and by address for run-time pages; Draw consumes
 * its quads and feeds Flush. The vertex and index lists are members that each Draw refills.
 */
#include "engine/skeleton/skeleton_drawer.hpp"

namespace engine {
namespace {

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// `page` must not be null. A new entry holds an empty weak_ptr, which counts as expired, so a
// first use and a reused address both take the creating branch; the reused address also has an old
// texture to destroy.
TextureId SkeletonDrawer::TextureForPage(const std::shared_ptr<const Pixels>& page) {
  PageTexture& known = pages_[page.get()];
  if (known.page.expired() || known.page.lock() != page) {
    if (known.texture != kNoTexture) renderer_.DestroyTexture(known.texture);
    known.page = page;
    known.texture = renderer_.CreateTexture(*page);
  }
  return known.texture;
}

void SkeletonDrawer::ReleaseUnusedPages() {
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (!it->second.page.expired()) {
      ++it;
      continue;
    }
    renderer_.DestroyTexture(it->second.texture);
    it = pages_.erase(it);
  }
}

TextureId SkeletonDrawer::TextureFor(const RegionAttachment& region) {
  if (region.page) return TextureForPage(region.page);
  // The result is kept whatever it is, so a picture that failed to load is not tried again each
  // frame.
  auto [it, added] = files_.try_emplace(region.path, kNoTexture);
  if (added) it->second = renderer_.LoadTexture(artRoot_ + "/" + region.path);
  return it->second;
}

void SkeletonDrawer::ForEachQuad(const Skeleton& skeleton, const std::function<Vector2(Vector2)>& toSpace,
                                 const std::shared_ptr<const Pixels>& texture, Color tint, const QuadSink& quad) {
  const auto& slots = skeleton.Slots();
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    const auto* region = dynamic_cast<const RegionAttachment*>(skeleton.ShownAttachment(i));
    if (!region) continue;
    const TextureId shown = texture && region->page ? TextureForPage(texture) : TextureFor(*region);
    if (shown == kNoTexture) continue;  // the renderer has logged why the picture is missing
    const Bone& bone = skeleton.Bones()[slots[i].Data().bone];
    const Color color = Tint(Tint(slots[i].color, region->color), tint);
    const auto& uv = region->uv;
    const Vector2 uvs[4] = {{uv[0], uv[1]}, {uv[2], uv[1]}, {uv[2], uv[3]}, {uv[0], uv[3]}};
    const auto corners = region->LocalCorners();
    Vertex vertices[4];
    for (int c = 0; c < 4; ++c) vertices[c] = {toSpace(bone.LocalToSkeleton(corners[c])), uvs[c], color};
    quad(vertices, shown);
  }
}

void SkeletonDrawer::Draw(const Skeleton& skeleton, DrawSpace space, int sortingOrder,
                          const std::function<Vector2(Vector2)>& toSpace,
                          const std::shared_ptr<const Pixels>& texture) {
  vertices_.clear();
  indices_.clear();
  TextureId batchTexture = kNoTexture;
  std::size_t batchStart = 0;
  ForEachQuad(skeleton, toSpace, texture, Color::White(), [&](std::span<const Vertex> corners, TextureId shown) {
    // Flush before this quad's indices go in, since a batch runs to the end of `indices_`. Quads
    // with textures A, A, B give 12 indices from 0 for A, then 6 from 12 for B.
    if (shown != batchTexture && indices_.size() > batchStart) {
      Flush(space, sortingOrder, batchTexture, batchStart);
      batchStart = indices_.size();
    }
    batchTexture = shown;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + k);
  });
  if (indices_.size() > batchStart) Flush(space, sortingOrder, batchTexture, batchStart);
}

void SkeletonDrawer::Flush(DrawSpace space, int sortingOrder, TextureId texture, std::size_t firstIndex) {
  TriangleBatch batch;
  batch.space = space;
  batch.sortingOrder = sortingOrder;
  batch.texture = texture;
  // All vertices so far go along, because the indices count from the start of `vertices_`, not
  // from the batch.
  batch.vertices = vertices_;
  batch.indices = std::span<const int>(indices_).subspan(firstIndex);
  renderer_.Draw(batch);
}

}  // namespace engine
