// SdlFontRasterizer: text through SDL2_ttf with the DejaVu fonts Debian installs (regular and bold), one
// opened font per pixel size.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/render/font_rasterizer.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontRasterizer final : public FontRasterizer {
 public:
  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit SdlFontRasterizer(std::string regular = kRegular, std::string bold = kBold);
  ~SdlFontRasterizer() override;
  SdlFontRasterizer(const SdlFontRasterizer&) = delete;
  SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

  Pixels Rasterize(std::string_view utf8, int pixelSize, bool bold, LineAlign align) override;

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  std::string regular_;
  std::string bold_;
  bool ready_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // null entries remember fonts that failed to open
};

}  // namespace engine
