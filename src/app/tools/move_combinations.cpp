/*
 * Writes the key combination list through one MoveCombinationFile per path and turns its
 * WriteFault into the exit status.
 */
#include "app/tools/move_combinations.hpp"

#include "cpu/move_combination_file.hpp"

namespace hoopduel::app {

// Defined here because destroying the map's unique_ptrs needs the complete MoveCombinationFile,
// which the header only declares.
MoveCombinationWriter::MoveCombinationWriter() = default;
MoveCombinationWriter::~MoveCombinationWriter() = default;

int MoveCombinationWriter::Write(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  auto& writer = writers_[file];
  if (writer) writer->WriteAgain();
  else writer = std::make_unique<MoveCombinationFile>(file);
  if (!writer->WriteFault().empty()) {
    err << "hoopduel write-move-combinations: " << writer->WriteFault() << "\n";
    return 1;
  }
  out << "wrote " << writer->Count << " lines to " << file.string() << "\n";
  return 0;
}

}  // namespace hoopduel::app
