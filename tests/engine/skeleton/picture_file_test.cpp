/*
 * Writes small SVG and PNG files into a temporary directory and checks the path and the size that
 * ReadPicture returns for each. A second test gives it an SVG without a size and a name without a
 * file, and expects zero width and a logged message naming the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/skeleton/picture_file.hpp"

namespace engine {
namespace {

struct PictureFileTest : testing::Test {
  // The process id keeps test processes running at the same time out of each other's directories.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("picture_file_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The unnamed stream is destroyed at the end of the statement, which closes the file before
  // anything reads it.
  void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
};

TEST_F(PictureFileTest, ReadsTheSizeFromTheHeaderAlone) {
  // An IHDR of 37 × 300; the rest of the file does not matter.
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x25\0\0\x01\x2c", 24);
  // Fractions round to the nearest whole: 20.6 gives 21 and 40.4 gives 40. Look-alikes such as
  // stroke-width and data-height must not be taken for the size.
  const struct {
    const char* name;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="112" height="118" viewBox="0 0 112 118"/>)", 112, 118},
      {"units.svg", "<?xml version='1.0'?>\n<svg height='20.6px' width='24px'><rect stroke-width='3'/></svg>", 24, 21},
      {"spaced.svg", "<svg stroke-width=\"5\"\n  width = \"30\" data-height='9' height=\"40.4\">", 30, 40},
      {"boxed.svg", R"(<svg viewBox="0 0 4 4.6"><rect width="4" height="4"/></svg>)", 4, 5},
      {"pic.png", png, 37, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.bytes);
    const Picture picture = ReadPicture(dir, c.name);
    EXPECT_EQ(picture.path, c.name);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
  }
}

TEST_F(PictureFileTest, AMissingFileOrSizeGivesAnEmptyPictureAndAWarning) {
  // The size on the inner rect must not stand in for the missing one on the svg element.
  Write("nosize.svg", R"(<svg x="1"><rect width="4" height="4"/></svg>)");
  for (const char* name : {"nosize.svg", "absent.svg"}) {
    log::Capture capture;
    const Picture picture = ReadPicture(dir, name);
    EXPECT_EQ(picture.width, 0) << name;
    EXPECT_TRUE(capture.Contains(name));
  }
}

}  // namespace
}  // namespace engine
