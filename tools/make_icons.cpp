// make_icons: draws the program's scalable icon at the usual freedesktop sizes, at build time.
//   make_icons ICON.svg OUTDIR NAME SIZE...   writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each size
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/sdl/sdl_svg_raster.hpp"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: make_icons ICON.svg OUTDIR NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[2];
  for (int i = 4; i < argc; ++i) {
    const std::string_view word = argv[i];
    int size = 0;
    if (std::from_chars(word.data(), word.data() + word.size(), size).ec != std::errc{} || size <= 0) {
      std::fprintf(stderr, "make_icons: bad size '%s'\n", argv[i]);
      return 2;
    }
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = outDir / square / "apps";
    std::filesystem::create_directories(folder);
    if (!engine::RasterizeSvgToPng(argv[1], size, size, (folder / (std::string(argv[3]) + ".png")).string())) return 1;
  }
  return 0;
}
