// How long the heaviest picture, the arena, takes to be ready for a texture at the canvas's size: drawn from its
// SVG, against the copy drawn ahead that the browser build carries (a PNG to decode). Run pinned to one core:
// taskset -c 2 build/hoopduel_bench --benchmark_filter=Arena
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/sdl/sdl_svg_raster.hpp"

namespace {

// The arena's SVG in a folder of its own, with or without its copy drawn ahead beside it.
std::string ArenaIn(const std::string& folder, bool drawnAhead) {
  const std::filesystem::path art = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + folder);
  std::filesystem::create_directories(art);
  std::filesystem::copy_file(std::filesystem::path(HOOPDUEL_ASSET_DIR) / "art" / "court.svg", art / "court.svg",
                             std::filesystem::copy_options::overwrite_existing);
  if (drawnAhead) engine::DrawHeavyPictures(art, art / "drawn", {1}, 1);
  return (art / "court.svg").string();
}

void ReadArena(benchmark::State& state, bool drawnAhead) {
  const std::string svg = ArenaIn(drawnAhead ? "_arena_drawn_ahead" : "_arena", drawnAhead);
  for (auto _ : state) benchmark::DoNotOptimize(engine::ReadPictureToDraw(svg, 1).pixels);
  std::filesystem::remove_all(std::filesystem::path(svg).parent_path());
}

void BM_ArenaDrawnFromItsSvg(benchmark::State& state) { ReadArena(state, false); }
void BM_ArenaReadFromItsCopyDrawnAhead(benchmark::State& state) { ReadArena(state, true); }
BENCHMARK(BM_ArenaDrawnFromItsSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaReadFromItsCopyDrawnAhead)->Unit(benchmark::kMillisecond);

}  // namespace
