/*
 * Turns text into engine Pixels through SDL2_ttf, keeping each font it opens for the life of the
 * object. Rasterize asks Font for a cached or newly opened font, renders white text and hands the
 * surface to TakePixels. Empty text, a missing font or a failed rendering all give empty Pixels.
 */
#include "engine/sdl/sdl_font_rasterizer.hpp"

#include <SDL_ttf.h>

#include "engine/core/log.hpp"
#include "engine/sdl/sdl_pixels.hpp"

namespace engine {

SdlFontRasterizer::SdlFontRasterizer(std::string regular, std::string bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {
  ready_ = TTF_Init() == 0;
  if (!ready_) log::Error("text: cannot start the font library: {}", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* SdlFontRasterizer::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& path = bold ? bold_ : regular_;
  TTF_Font* font = ready_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
  if (ready_ && !font) log::Warn("text: cannot open the font {}: {}", path, TTF_GetError());
  // A null is stored too, so a font that fails to open is tried and logged once per size and
  // weight.
  fonts_[key] = font;
  return font;
}

Pixels SdlFontRasterizer::Rasterize(std::string_view utf8, int pixelSize, bool bold, LineAlign align) {
  TTF_Font* font = utf8.empty() ? nullptr : Font(pixelSize, bold);
  if (!font) return {};
  // The cached font keeps its last alignment, so it is set on every call.
  TTF_SetFontWrappedAlign(font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  // SDL2_ttf needs a terminated string, which a string_view does not promise. Wrap width 0 breaks
  // lines only at newlines.
  const std::string text(utf8);
  auto pixels = TakePixels(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
  if (!pixels) {
    log::Warn("text: cannot draw \"{}\": {}", text, TTF_GetError());
    return {};
  }
  return std::move(*pixels);
}

}  // namespace engine
