// draw_pictures: draws the pictures that cost a start the most once, at build time, for the browser build, whose
// page then reads their pixels instead of drawing their shapes before its first frames.
//   draw_pictures ART_DIR OUT_DIR DETAIL MIN_BYTES
// writes OUT_DIR/<name>.jpg (<name>.png for a picture with transparent parts), DETAIL times finer than its own size,
// for each ART_DIR/<name>.svg of at least MIN_BYTES; OUT_DIR is emptied first.
#include <cstdio>
#include <cstdlib>

#include "engine/sdl/sdl_svg_raster.hpp"

namespace {

bool ReadNumber(const char* word, double& number) {
  char* end = nullptr;
  number = std::strtod(word, &end);
  return end != word && *end == '\0' && number > 0;
}

}  // namespace

int main(int argc, char** argv) {
  double detail = 0, minBytes = 0;
  if (argc != 5 || !ReadNumber(argv[3], detail) || !ReadNumber(argv[4], minBytes)) {
    std::fprintf(stderr, "usage: draw_pictures ART_DIR OUT_DIR DETAIL MIN_BYTES (DETAIL and MIN_BYTES above 0)\n");
    return 2;
  }
  const auto written = engine::DrawHeavyPictures(argv[1], argv[2], detail, static_cast<std::uintmax_t>(minBytes));
  if (!written) return 1;
  for (const auto& file : *written) std::printf("draw_pictures: drew %s\n", file.filename().c_str());
  return 0;
}
