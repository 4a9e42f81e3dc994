#include "engine/core/text_file.hpp"

#include <fstream>

#include <spdlog/fmt/fmt.h>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  // Read in pieces rather than asking the size: devices and pipes have none.
  std::string text;
  char chunk[64 * 1024];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) {
      error = fmt::format("larger than {} KiB, the most a game file may be", limit / 1024);
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = "could not be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
