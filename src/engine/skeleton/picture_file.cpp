#include "engine/skeleton/picture_file.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/core/log.hpp"

namespace engine {
namespace {

struct Size {
  int width = 0, height = 0;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

// The length `attribute="…"` of the root element gives, after white space: a plain number of pixels ("112",
// "112px", "24.5"). Read by hand: building a regular expression costs more than reading every picture of a start.
std::optional<int> SvgLength(std::string_view root, std::string_view attribute) {
  const std::size_t n = root.size();
  for (std::size_t at = root.find(attribute); at != std::string_view::npos; at = root.find(attribute, at + 1)) {
    if (at == 0 || !IsSpace(root[at - 1])) continue;
    std::size_t i = at + attribute.size();
    while (i < n && IsSpace(root[i])) ++i;
    if (i >= n || root[i] != '=') continue;
    for (++i; i < n && IsSpace(root[i]); ++i) {
    }
    if (i >= n || !IsQuote(root[i])) continue;
    const std::size_t number = ++i;
    while (i < n && IsDigit(root[i])) ++i;
    if (i == number) continue;
    if (i < n && root[i] == '.') {
      const std::size_t fraction = ++i;
      while (i < n && IsDigit(root[i])) ++i;
      if (i == fraction) continue;
    }
    const std::string digits(root.substr(number, i - number));
    if (root.substr(i, 2) == "px") i += 2;
    if (i >= n || !IsQuote(root[i])) continue;
    return static_cast<int>(std::lround(std::strtod(digits.c_str(), nullptr)));
  }
  return std::nullopt;
}

std::optional<Size> SvgSize(std::ifstream& in) {
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const auto start = head.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const std::string root = head.substr(start, head.find('>', start) - start);
  const auto w = SvgLength(root, "width"), h = SvgLength(root, "height");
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
