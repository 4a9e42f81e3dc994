// What a slot can show: region attachments (a picture, or part of one, placed on a bone) and point attachments
// (a named spot on a bone that draws nothing), plus re-mapping a region onto another picture.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/pixels.hpp"

namespace engine {

// A picture the game hands to the skeleton: a file under assets/art and its size in pixels.
struct Picture {
  std::string path;
  int width = 0;
  int height = 0;
};

// u0, v0 (top left) to u1, v1 (bottom right) in 0..1 across the texture; v grows downwards like the rows.
using UvRect = std::array<float, 4>;
inline constexpr UvRect kFullUv{0, 0, 1, 1};

class Attachment {
 public:
  explicit Attachment(std::string name) : name_(std::move(name)) {}
  virtual ~Attachment() = default;

  const std::string& Name() const { return name_; }
  // Only rendering attachments take part in drawing and atlas repacking.
  virtual bool IsRendering() const = 0;
  virtual std::shared_ptr<Attachment> Copy() const = 0;
  // The same kind with the same values in every field (a run-time page by identity): both show alike.
  virtual bool Equals(const Attachment& other) const = 0;

 private:
  std::string name_;
};

class RegionAttachment final : public Attachment {
 public:
  using Attachment::Attachment;

  std::string path;                     // picture file relative to assets/art
  std::shared_ptr<const Pixels> page;   // a texture made at run time (a repacked atlas); wins over `path`
  UvRect uv = kFullUv;                  // the part of the picture or page this region shows
  float x = 0, y = 0;                   // centre of the picture in the bone's space (skeleton units)
  float rotation = 0;                   // degrees, counter-clockwise, relative to the bone
  float scaleX = 1, scaleY = 1;
  float width = 0, height = 0;          // skeleton units; the source picture's pixel size for our art
  Color color = Color::White();

  bool IsRendering() const override { return true; }
  std::shared_ptr<Attachment> Copy() const override { return std::make_shared<RegionAttachment>(*this); }
  bool Equals(const Attachment& other) const override;

  // A copy that shows the whole of `picture` at the same offset, rotation and scale; its size becomes the
  // picture's own, so a wider item picture draws wider instead of being squeezed into the template's box.
  std::shared_ptr<RegionAttachment> GetRemappedClone(const Picture& picture) const;

  // The four corners in the bone's space, in the order top left, top right, bottom right, bottom left.
  std::array<Vector2, 4> LocalCorners() const;
};

// A named spot on a bone (a hand tip, a head top): game code reads where it is; it draws nothing.
class PointAttachment final : public Attachment {
 public:
  using Attachment::Attachment;

  float x = 0, y = 0;
  float rotation = 0;

  bool IsRendering() const override { return false; }
  std::shared_ptr<Attachment> Copy() const override { return std::make_shared<PointAttachment>(*this); }
  bool Equals(const Attachment& other) const override;
};

}  // namespace engine
