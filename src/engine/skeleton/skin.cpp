/*
 * Stores attachments by slot index and name, merges skins, and repacks a skin so that its regions
 * draw from one atlas. GetRepackedSkin lets RepackSources gather each distinct picture part once,
 * packs those parts, then points copies of the regions at the new page. The skin it starts from
 * stays unchanged; whatever cannot be packed is shared with the result as it is.
 */
#include "engine/skeleton/skin.hpp"

#include <cassert>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/picture_loader.hpp"
#include "engine/skeleton/atlas_packer.hpp"

namespace engine {

Attachment* Skin::GetAttachment(int slotIndex, const std::string& name) const {
  auto it = entries_.find({slotIndex, name});
  return it == entries_.end() ? nullptr : it->second.get();
}

std::shared_ptr<Attachment> Skin::GetSharedAttachment(int slotIndex, const std::string& name) const {
  auto it = entries_.find({slotIndex, name});
  return it == entries_.end() ? nullptr : it->second;
}

void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
  assert(slotIndex >= 0 && attachment);
  entries_[{slotIndex, name}] = std::move(attachment);
}

// Entries of `other` win where a key exists in both; the rest stay. The attachments themselves are
// shared.
void Skin::AddSkin(const Skin& other) {
  for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
}

// Like AddSkin, but stores copies, so replacing a field in one later leaves the attachment in
// `other` alone.
void Skin::CopySkin(const Skin& other) {
  for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment->Copy();
}

namespace {

AtlasRect PixelRect(const Pixels& picture, const UvRect& uv) {
  const auto px = [](float f, int size) { return static_cast<int>(std::lround(f * size)); };
  const int x0 = px(uv[0], picture.width), y0 = px(uv[1], picture.height);
  return {x0, y0, std::max(1, px(uv[2], picture.width) - x0), std::max(1, px(uv[3], picture.height) - y0)};
}

// The pictures of a skin, each loaded once, and the distinct picture parts its regions show.
class RepackSources {
 public:
  RepackSources(const PictureLoader& loader, const std::string& artRoot) : loader_(loader), artRoot_(artRoot) {}

  // Index of the region's picture part in Parts(), or -1 when its picture cannot be had.
  int Add(const RegionAttachment& region) {
    const Pixels* picture = region.page ? region.page.get() : Load(region.path);
    if (!picture) return -1;
    const AtlasRect rect = PixelRect(*picture, region.uv);
    // The same rectangle of the same picture becomes one part, however many regions show it. The
    // address can serve as a key because entries of the std::map `loaded_` do not move.
    const auto key = std::make_tuple(picture, rect.x, rect.y, rect.width, rect.height);
    auto [it, added] = index_.try_emplace(key, static_cast<int>(parts_.size()));
    if (added) parts_.push_back(Resample(*picture, rect, rect.width, rect.height));
    return it->second;
  }
  const std::vector<Pixels>& Parts() const { return parts_; }

 private:
  const Pixels* Load(const std::string& path) {
    // An empty optional stays behind after a failed load, so each path is tried, and warned about,
    // once.
    auto [it, added] = loaded_.try_emplace(path);
    if (added) {
      it->second = loader_.Load(artRoot_ + "/" + path);
      if (!it->second) log::Warn("repacking: picture '{}' could not be read; its region keeps its own texture", path);
    }
    return it->second ? &*it->second : nullptr;
  }

  const PictureLoader& loader_;
  const std::string& artRoot_;
  std::map<std::string, std::optional<Pixels>> loaded_;
  std::map<std::tuple<const Pixels*, int, int, int, int>, int> index_;
  std::vector<Pixels> parts_;
};

}  // namespace

RepackedSkin Skin::GetRepackedSkin(std::string name, const PictureLoader& loader, const std::string& artRoot) const {
  RepackedSkin result{std::make_shared<Skin>(std::move(name)), nullptr};
  RepackSources sources(loader, artRoot);
  std::vector<std::pair<Key, int>> packed;  // regions that go into the atlas, with their part index
  for (const auto& [key, attachment] : entries_) {
    const auto* region = attachment->IsRendering() ? dynamic_cast<const RegionAttachment*>(attachment.get()) : nullptr;
    const int part = region ? sources.Add(*region) : -1;
    if (part < 0)
      result.skin->SetAttachment(key.first, key.second, attachment);
    else
      packed.emplace_back(key, part);
  }
  if (packed.empty()) return result;

  PackedAtlas atlas = PackAtlas(sources.Parts());
  auto page = std::make_shared<const Pixels>(std::move(atlas.page));
  const float w = static_cast<float>(page->width), h = static_cast<float>(page->height);
  for (const auto& [key, part] : packed) {
    // A copy, because other skins may share the original. `packed` holds only keys of regions,
    // which the static cast relies on.
    auto region = std::static_pointer_cast<RegionAttachment>(entries_.at(key)->Copy());
    const AtlasRect& r = atlas.rects[part];
    region->page = page;
    // Pixels back to fractions of the page: x 64 and width 32 on a 256 pixel wide page give u from
    // 0.25 to 0.375.
    region->uv = {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
    result.skin->SetAttachment(key.first, key.second, std::move(region));
  }
  result.atlas = std::move(page);
  return result;
}

}  // namespace engine
