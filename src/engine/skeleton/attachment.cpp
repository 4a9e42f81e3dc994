/*
 * Compares attachments, points regions at other pictures and works out where a region's corners
 * lie on its bone.
 */
#include "engine/skeleton/attachment.hpp"

#include <cmath>
#include <tuple>

#include "engine/core/trig.hpp"

namespace engine {

std::shared_ptr<RegionAttachment> RegionAttachment::GetRemappedClone(const Picture& picture) const {
  auto clone = std::make_shared<RegionAttachment>(*this);
  clone->path = picture.path;
  // A run-time page wins over the path, so it must go or the clone would still show the old
  // picture.
  clone->page.reset();
  clone->uv = kFullUv;
  clone->width = static_cast<float>(picture.width);
  clone->height = static_cast<float>(picture.height);
  return clone;
}

bool RegionAttachment::Equals(const Attachment& other) const {
  const auto fields = [](const RegionAttachment& r) {
    // The page is compared by pointer, so equal pixels in two separate pages count as different.
    return std::tie(r.Name(), r.path, r.page, r.uv, r.x, r.y, r.rotation, r.scaleX, r.scaleY, r.width, r.height,
                    r.color);
  };
  const auto* region = dynamic_cast<const RegionAttachment*>(&other);
  return region && fields(*this) == fields(*region);
}

bool PointAttachment::Equals(const Attachment& other) const {
  const auto fields = [](const PointAttachment& p) { return std::tie(p.Name(), p.x, p.y, p.rotation); };
  const auto* point = dynamic_cast<const PointAttachment*>(&other);
  return point && fields(*this) == fields(*point);
}

std::array<Vector2, 4> RegionAttachment::LocalCorners() const {
  // A negative scale flips the half size and mirrors the picture.
  const float hw = width * scaleX * 0.5f, hh = height * scaleY * 0.5f;
  const float r = rotation * mathf::kDeg2Rad;
  const float c = trig::Cos(r), s = trig::Sin(r);
  // Rotates about the centre, then offsets: at 90 degrees, corner (-10, 5) lands at (-5, -10) from
  // the centre.
  const auto place = [&](float px, float py) { return Vector2{x + px * c - py * s, y + px * s + py * c}; };
  return {place(-hw, hh), place(hw, hh), place(hw, -hh), place(-hw, -hh)};
}

}  // namespace engine
