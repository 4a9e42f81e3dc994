#include "engine/skeleton/attachment.hpp"

#include <cmath>

#include "engine/core/trig.hpp"

namespace engine {

std::shared_ptr<RegionAttachment> RegionAttachment::GetRemappedClone(const Picture& picture) const {
  auto clone = std::make_shared<RegionAttachment>(*this);
  clone->path = picture.path;
  clone->page.reset();
  clone->uv = kFullUv;
  clone->width = static_cast<float>(picture.width);
  clone->height = static_cast<float>(picture.height);
  return clone;
}

std::array<Vector2, 4> RegionAttachment::LocalCorners() const {
  const float hw = width * scaleX * 0.5f, hh = height * scaleY * 0.5f;
  const float r = rotation * mathf::kDeg2Rad;
  const float c = trig::Cos(r), s = trig::Sin(r);
  const auto place = [&](float px, float py) { return Vector2{x + px * c - py * s, y + px * s + py * c}; };
  return {place(-hw, hh), place(hw, hh), place(hw, -hh), place(-hw, -hh)};
}

}  // namespace engine
