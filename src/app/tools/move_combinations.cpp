#include "app/tools/move_combinations.hpp"

#include <map>
#include <memory>

#include "cpu/read_cpu.hpp"

namespace hoopduel::app {

int WriteMoveCombinations(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  // One writer per file for the whole run, so writing again goes on where the last writing stopped.
  static std::map<std::filesystem::path, std::unique_ptr<ReadCPU>> writers;
  auto& writer = writers[file];
  if (writer) writer->StartWithBit();
  else writer = std::make_unique<ReadCPU>(file);
  if (!writer->WriteFault().empty()) {
    err << "hoopduel write-move-combinations: " << writer->WriteFault() << "\n";
    return 1;
  }
  out << "wrote " << writer->Count << " lines to " << file.string() << "\n";
  return 0;
}

}  // namespace hoopduel::app
