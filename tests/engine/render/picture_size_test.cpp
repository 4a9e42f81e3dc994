/*
 * Writes small files that declare a picture size but hold little or no image data, and checks
 * which ones are refused. Since the PNG and JPEG samples stop after their headers, the size has to
 * come from the header alone, not from decoding. The same check then runs over the game's asset
 * folder, where nothing may be refused.
 */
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
  // The explicit length keeps the zero bytes, which would otherwise end the literal at once. The
  // first four bytes are the chunk's length, 13: two 4-byte sizes, high byte first, and the five
  // bytes added at the end.
  bytes += std::string("\0\0\0\rIHDR", 8);
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  return bytes + std::string(5, '\0');
}

// A JPEG's start, a segment before its frame header (as its encoders write one), and the frame header.
std::string JpegHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\xff\xd8";
  bytes += std::string("\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
  bytes += std::string("\xff\xc0\0\x11\x08", 5);
  // A JPEG frame header stores height before width, high byte first: 1440 becomes 05 A0.
  for (std::uint32_t v : {height, width}) bytes += {static_cast<char>(v >> 8 & 0xff), static_cast<char>(v & 0xff)};
  return bytes + std::string("\x03\x01\x11\0\x02\x11\x01\x03\x11\x01", 10);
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
  // One long side is enough for refusal: 9000 by 10 has far fewer pixels than the accepted 2560 by
  // 1440. An SVG without width and height is judged by its viewBox, and one with neither passes.
  const Case cases[] = {
      {"small.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)", false},
      {"huge.svg", R"(<?xml version="1.0"?><svg width="20000px" height='20000'></svg>)", true},
      {"wide.svg", R"(<svg viewBox="0 0 9000 10"></svg>)", true},
      {"boxed.svg", R"(<svg viewBox="0 0 512 256"></svg>)", false},
      {"unsized.svg", R"(<svg></svg>)", false},
      {"small.png", PngHeader(256, 128), false},
      {"huge.png", PngHeader(30000, 30000), true},
      {"small.jpg", JpegHeader(2560, 1440), false},
      {"tall.jpg", JpegHeader(640, 9000), true},
      {"huge.jpg", JpegHeader(30000, 30000), true},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder / c.name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the check opens the file.
    std::ofstream(file, std::ios::binary) << c.content;
    EXPECT_EQ(!PictureTooLarge(file.string()).empty(), c.refused) << c.name;
  }
  // A file that cannot be read is not reported as too large.
  EXPECT_EQ(PictureTooLarge((folder / "missing.svg").string()), "");
  const auto jpeg = DeclaredPictureSize((folder / "small.jpg").string());
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 2560);
  EXPECT_EQ(jpeg->height, 1440);
  std::filesystem::remove_all(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(HOOPDUEL_ASSET_DIR))
    if (entry.is_regular_file()) { EXPECT_EQ(PictureTooLarge(entry.path().string()), "") << entry.path(); }
}

}  // namespace
}  // namespace engine
