// draw_pictures: draws the pictures that cost a start the most once, at build time, for the browser build, whose
// page then reads their pixels instead of drawing their shapes before its first frames.
//   draw_pictures ART_DIR OUT_DIR MIN_BYTES DETAIL...
// writes OUT_DIR/<name>.<DETAIL>x.jpg (.png for a picture with transparent parts), DETAIL times finer than its own
// size, for each ART_DIR/<name>.svg of at least MIN_BYTES and each DETAIL; OUT_DIR is emptied first.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/sdl/sdl_svg_raster.hpp"

namespace {

bool ReadNumber(const char* word, double& number) {
  char* end = nullptr;
  number = std::strtod(word, &end);
  return end != word && *end == '\0' && number > 0;
}

// The whole numbers from 1 to the finest detail in `words`; false when there is none or one is something else.
bool ReadDetails(int count, char** words, std::vector<int>& details) {
  for (int i = 0; i < count; ++i) {
    double detail = 0;
    if (!ReadNumber(words[i], detail) || detail != std::floor(detail) || detail > engine::kMaxDetail) return false;
    details.push_back(static_cast<int>(detail));
  }
  return count > 0;
}

}  // namespace

int main(int argc, char** argv) {
  double minBytes = 0;
  std::vector<int> details;
  if (argc < 5 || !ReadNumber(argv[3], minBytes) || !ReadDetails(argc - 4, argv + 4, details)) {
    std::fprintf(stderr, "usage: draw_pictures ART_DIR OUT_DIR MIN_BYTES DETAIL... (MIN_BYTES above 0, each DETAIL "
                         "a whole number from 1 to %d)\n", engine::kMaxDetail);
    return 2;
  }
  const auto written = engine::DrawHeavyPictures(argv[1], argv[2], details, static_cast<std::uintmax_t>(minBytes));
  if (!written) return 1;
  for (const auto& file : *written) std::printf("draw_pictures: drew %s\n", file.filename().c_str());
  return 0;
}
