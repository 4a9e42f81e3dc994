// The move-combination writer for behaviour-script authors: numbers every combination of three on/off flags
// and writes them as the starts of script lines ("5. 101"), each to be finished with " = " and action names.
// It takes no part in a match.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hoopduel {

class MoveCombinationFile {
 public:
  // Where the list goes under the game'text data folder: beside the behaviour scripts.
  static constexpr const char* kDefaultFile = "cpu/Move.txt";

  // Writes the list to `file` at once, as the tool does when it is made.
  explicit MoveCombinationFile(std::filesystem::path file);

  int Count = 0;  // the number of the next line
  std::string text;  // every line built so far

  // Writes again: the numbering goes on, eight more lines join the list, and the whole list replaces the file.
  void WriteAgain() { PrintToFile(); }
  void PrintToFile();
  // Advances the `n` binary digits of `A` to the next combination (a carry out of the first digit is lost).
  static void NextCombination(std::vector<int>& A, int n);
  // Adds the line "Count. digits" to the list and counts it.
  void AddLine(const std::vector<int>& A, int n);

  const std::filesystem::path& File() const { return file_; }
  // Why the last writing did not reach the file; empty when it did.
  const std::string& WriteFault() const { return writeFault_; }

 private:
  std::filesystem::path file_;
  std::string writeFault_;
};

}  // namespace hoopduel
