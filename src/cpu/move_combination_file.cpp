/*
 * Counts through the flag combinations in binary, collects them as numbered lines in memory and
 * writes the collected text out in one go.
 */
#include "cpu/move_combination_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/log.hpp"

namespace hoopduel {
namespace {

constexpr int kFlags = 3;
constexpr int kCombinations = 1 << kFlags;

}  // namespace

MoveCombinationFile::MoveCombinationFile(std::filesystem::path file) : file_(std::move(file)) { PrintToFile(); }

void MoveCombinationFile::PrintToFile() {
  std::vector<int> A(kFlags, 0);
  for (int k = 0; k < kCombinations; ++k) {
    AddLine(A, kFlags);
    NextCombination(A, kFlags);
  }
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also sees a write that fails only then.
  out.close();
  writeFault_ = out ? "" : std::string("cannot write ") + file_.string() + ": " + std::strerror(errno);
}

void MoveCombinationFile::NextCombination(std::vector<int>& A, int n) {
  A[n - 1] += 1;
  // Carries leftwards from the last digit: 011 becomes 012, then 020, then 100. From 111 the
  // result is 000.
  for (int k = n - 1; k >= 0; --k) {
    if (A[k] < 2) continue;
    A[k] -= 2;
    if (k > 0) A[k - 1] += 1;
  }
}

void MoveCombinationFile::AddLine(const std::vector<int>& A, int n) {
  text += std::to_string(Count) + ". ";
  for (int k = 0; k < n; ++k) text += static_cast<char>('0' + A[k]);
  text += '\n';
  ++Count;
}

}  // namespace hoopduel
