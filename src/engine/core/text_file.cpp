#include "engine/core/text_file.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

#include <spdlog/fmt/fmt.h>

namespace engine {

namespace {

// Why a path cannot be read as a file, before it is opened: a pipe would wait for a writer for good. Devices are
// read like files, under the size ceiling.
std::optional<std::string> NotReadable(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return "is a folder, not a file";
  if (std::filesystem::is_fifo(status)) return "is a pipe, not a file";
  if (std::filesystem::is_socket(status)) return "is a socket, not a file";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error, std::size_t limit) {
  if (auto why = NotReadable(path)) {
    error = *why;
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = errno == EACCES ? "permission denied" : "cannot be opened";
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
