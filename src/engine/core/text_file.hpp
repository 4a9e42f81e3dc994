// Reading a whole text file the game was given (configuration, behaviour script, input script, rig) with a
// ceiling on its size, so a wrong path such as /dev/zero ends in a clear error instead of eating all memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Larger than any file the game ships by far; the error names it.
inline constexpr std::size_t kTextFileLimit = 4 * 1024 * 1024;

// The file's bytes, or nothing with `error` saying why ("cannot be opened", "permission denied", "is a pipe, not a
// file", "larger than 4 MiB").
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error,
                                        std::size_t limit = kTextFileLimit);

}  // namespace engine
