#include "engine/render/picture_size.hpp"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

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

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsNumberPart(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+'; }

// Reads SVG's attribute text by hand: matching a regular expression cost more than reading every picture of a
// start. `at` goes past what was read.
struct SvgText {
  std::string_view text;
  std::size_t at = 0;

  void SkipSpace() {
    while (at < text.size() && IsSpace(text[at])) ++at;
  }
  bool Take(bool (*is)(char)) {
    if (at >= text.size() || !is(text[at])) return false;
    ++at;
    return true;
  }
  // `="` or `='` with white space around the sign and inside the quote.
  bool Opening() {
    SkipSpace();
    if (at >= text.size() || text[at] != '=') return false;
    ++at;
    SkipSpace();
    if (!Take(IsQuote)) return false;
    SkipSpace();
    return true;
  }
  // A number of the letters numbers are written in (and a leading minus where allowed); read as strtod reads it.
  std::optional<double> Number(bool minusAllowed) {
    const std::size_t start = at;
    while (at < text.size() && (IsNumberPart(text[at]) || (minusAllowed && text[at] == '-'))) ++at;
    if (at == start) return std::nullopt;
    return std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr);
  }
  // At least one space or comma, as view box numbers are parted.
  bool Parting() {
    const std::size_t start = at;
    while (at < text.size() && (IsSpace(text[at]) || text[at] == ',')) ++at;
    return at > start;
  }
};

// The number `name="…"` gives ("112", "112px", "24.5"), the name standing after white space.
std::optional<double> Length(std::string_view element, std::string_view name) {
  for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
    if (at == 0 || !IsSpace(element[at - 1])) continue;
    SvgText read{element, at + name.size()};
    if (!read.Opening()) continue;
    if (const auto number = read.Number(false)) return number;
  }
  return std::nullopt;
}

// The width and height of `viewBox="x y width height"`.
std::optional<PictureSize> ViewBoxSize(std::string_view element) {
  constexpr std::string_view kName = "viewBox";
  for (std::size_t at = element.find(kName); at != std::string_view::npos; at = element.find(kName, at + 1)) {
    SvgText read{element, at + kName.size()};
    if (!read.Opening() || !read.Number(true) || !read.Parting() || !read.Number(true) || !read.Parting()) continue;
    const auto width = read.Number(false);
    if (!width || !read.Parting()) continue;
    if (const auto height = read.Number(false)) return PictureSize{*width, *height};
  }
  return std::nullopt;
}

std::optional<PictureSize> SvgSize(const std::string& head) {
  const std::size_t open = head.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const std::string_view element = std::string_view(head).substr(open, head.find('>', open) - open);
  const auto width = Length(element, "width"), height = Length(element, "height");
  if (width && height) return PictureSize{*width, *height};
  return ViewBoxSize(element);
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
