#include "engine/render/picture_size.hpp"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>

#include <spdlog/fmt/fmt.h>

namespace engine {
namespace {

constexpr std::size_t kHeaderBytes = 4096;

std::string ReadHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeaderBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, std::size_t length = 4) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < length; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<PictureSize> PngSize(const std::string& head) {
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return std::nullopt;
  return PictureSize{static_cast<double>(BigEndian(head, 16)), static_cast<double>(BigEndian(head, 20))};
}

// A JPEG's size is in its frame header, after the segments (tables, comments) that precede it.
std::optional<PictureSize> JpegSize(const std::string& head) {
  if (head.compare(0, 2, "\xff\xd8") != 0) return std::nullopt;
  for (std::size_t at = 2; at + 9 <= head.size() && head[at] == '\xff';
       at += 2 + BigEndian(head, at + 2, 2)) {
    const auto marker = static_cast<unsigned char>(head[at + 1]);
    // Frame headers are C0 to CF, less C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding).
    if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
      return PictureSize{static_cast<double>(BigEndian(head, at + 7, 2)), static_cast<double>(BigEndian(head, at + 5, 2))};
  }
  return std::nullopt;
}

std::optional<double> Attribute(const std::string& svg, const std::regex& pattern) {
  std::smatch found;
  if (!std::regex_search(svg, found, pattern)) return std::nullopt;
  return std::strtod(found[1].str().c_str(), nullptr);
}

std::optional<PictureSize> SvgSize(const std::string& head) {
  const std::size_t open = head.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const std::string element = head.substr(open, head.find('>', open) - open);
  static const std::regex kWidth("\\swidth\\s*=\\s*[\"']\\s*([0-9.eE+]+)");
  static const std::regex kHeight("\\sheight\\s*=\\s*[\"']\\s*([0-9.eE+]+)");
  const auto width = Attribute(element, kWidth), height = Attribute(element, kHeight);
  if (width && height) return PictureSize{*width, *height};
  std::smatch box;
  static const std::regex kViewBox(
      "viewBox\\s*=\\s*[\"']\\s*[-0-9.eE+]+[\\s,]+[-0-9.eE+]+[\\s,]+([0-9.eE+]+)[\\s,]+([0-9.eE+]+)");
  if (!std::regex_search(element, box, kViewBox)) return std::nullopt;
  return PictureSize{std::strtod(box[1].str().c_str(), nullptr), std::strtod(box[2].str().c_str(), nullptr)};
}

}  // namespace

std::optional<PictureSize> DeclaredPictureSize(const std::string& path) {
  const std::string head = ReadHeader(path);
  if (auto png = PngSize(head)) return png;
  if (auto jpeg = JpegSize(head)) return jpeg;
  return SvgSize(head);
}

std::string PictureTooLarge(const std::string& path) {
  const auto size = DeclaredPictureSize(path);
  if (!size || (size->width <= kMaxPictureSide && size->height <= kMaxPictureSide)) return "";
  return fmt::format("{} declares {}×{} pixels, more than {} on a side", path, size->width, size->height,
                     kMaxPictureSide);
}

}  // namespace engine
