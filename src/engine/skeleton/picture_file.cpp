#include "engine/skeleton/picture_file.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>

#include "engine/core/log.hpp"

namespace engine {
namespace {

struct Size {
  int width = 0, height = 0;
};

std::regex LengthPattern(const char* attribute) {
  return std::regex(std::string("\\s") + attribute + "\\s*=\\s*[\"']([0-9]+(\\.[0-9]+)?)(px)?[\"']");
}

// A length attribute of the root element: a plain number of pixels ("112", "112px", "24.5"). The patterns are
// built once: a match reads hundreds of pictures.
std::optional<int> SvgLength(const std::string& root, const std::regex& pattern) {
  std::smatch match;
  if (!std::regex_search(root, match, pattern)) return std::nullopt;
  return static_cast<int>(std::lround(std::strtod(match[1].str().c_str(), nullptr)));
}

std::optional<Size> SvgSize(std::ifstream& in) {
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const auto start = head.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const std::string root = head.substr(start, head.find('>', start) - start);
  static const std::regex width = LengthPattern("width"), height = LengthPattern("height");
  const auto w = SvgLength(root, width), h = SvgLength(root, height);
  if (!w || !h) return std::nullopt;
  return Size{*w, *h};
}

std::optional<Size> PngSize(std::ifstream& in) {
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (in.gcount() != static_cast<std::streamsize>(head.size()) || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
    return std::nullopt;
  const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return Size{be32(16), be32(20)};
}

}  // namespace

Picture ReadPicture(const std::filesystem::path& artRoot, const std::string& name) {
  Picture picture{name, 0, 0};
  std::ifstream in(artRoot / name, std::ios::binary);
  const bool png = std::filesystem::path(name).extension() == ".png";
  const std::optional<Size> size = !in ? std::nullopt : png ? PngSize(in) : SvgSize(in);
  if (!size || size->width <= 0 || size->height <= 0) {
    log::Warn("pictures: cannot tell the size of {}", (artRoot / name).string());
    return picture;
  }
  picture.width = size->width;
  picture.height = size->height;
  return picture;
}

}  // namespace engine
