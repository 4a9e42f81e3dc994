// `hoopduel write-move-combinations [PATH]`: writes the numbered key combinations a behaviour script's lines
// begin with, to PATH or to Move.txt beside the CPU scripts of the data folder. A second writing to the same
// file through the same writer numbers on and writes the list twice over, as the file writer itself does.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>

namespace hoopduel {
class MoveCombinationFile;
}

namespace hoopduel::app {

class MoveCombinationWriter {
 public:
  MoveCombinationWriter();
  ~MoveCombinationWriter();

  // 0 when the file was written, 1 when it could not be.
  int Write(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

 private:
  // One file writer per file, kept so that writing again goes on where the last writing stopped.
  std::map<std::filesystem::path, std::unique_ptr<MoveCombinationFile>> writers_;
};

}  // namespace hoopduel::app
