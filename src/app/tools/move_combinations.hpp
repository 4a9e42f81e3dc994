// `hoopduel write-move-combinations [PATH]`: writes the numbered key combinations a behaviour script's lines
// begin with, to PATH or to Move.txt beside the CPU scripts of the data folder. A second writing to the same
// file in one run numbers on and writes the list twice over, as the writer itself does.
#pragma once

#include <filesystem>
#include <ostream>

namespace hoopduel::app {

// 0 when the file was written, 1 when it could not be.
int WriteMoveCombinations(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace hoopduel::app
