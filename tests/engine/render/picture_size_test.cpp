#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/picture_size.hpp"

namespace engine {
namespace {

std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\rIHDR", 8);
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  return bytes + std::string(5, '\0');
}

// A picture that claims an enormous size is refused before it is decoded; the game's own pictures all pass.
TEST(PictureSize, APictureThatClaimsToBeEnormousIsRefusedBeforeItIsRead) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hoopduel_picture_size_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    const char* name;
    std::string content;
    bool refused;
  };
  const Case cases[] = {
      {"small.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)", false},
      {"huge.svg", R"(<?xml version="1.0"?><svg width="20000px" height='20000'></svg>)", true},
      {"wide.svg", R"(<svg viewBox="0 0 9000 10"></svg>)", true},
      {"boxed.svg", R"(<svg viewBox="0 0 512 256"></svg>)", false},
      {"unsized.svg", R"(<svg></svg>)", false},
      {"small.png", PngHeader(256, 128), false},
      {"huge.png", PngHeader(30000, 30000), true},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder / c.name;
    std::ofstream(file, std::ios::binary) << c.content;
    EXPECT_EQ(!PictureTooLarge(file.string()).empty(), c.refused) << c.name;
  }
  EXPECT_EQ(PictureTooLarge((folder / "missing.svg").string()), "");
  std::filesystem::remove_all(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(HOOPDUEL_ASSET_DIR))
    if (entry.is_regular_file()) { EXPECT_EQ(PictureTooLarge(entry.path().string()), "") << entry.path(); }
}

}  // namespace
}  // namespace engine
