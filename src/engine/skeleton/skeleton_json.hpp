// Reads our skeleton format (assets/skeleton/*.json) into SkeletonData. A malformed file never crashes: the
// result carries no data and an error naming the file and the faulty field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/skeleton_data.hpp"

namespace engine {

struct SkeletonLoad {
  std::shared_ptr<const SkeletonData> data;  // null on failure
  std::string error;                         // "file: field: what is wrong"; empty on success
  explicit operator bool() const { return data != nullptr; }
};

class SkeletonJson {
 public:
  // Reads and checks the file; a failure is also written to the log as an error.
  static SkeletonLoad ReadFile(const std::filesystem::path& path);
  // `source` names the text in error messages (usually its file).
  static SkeletonLoad ReadText(std::string_view text, const std::string& source);
};

}  // namespace engine
