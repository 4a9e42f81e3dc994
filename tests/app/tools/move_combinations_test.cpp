/*
 * Has one writer write its list of three-digit combinations twice to a temporary file and compares
 * the whole text each time, then checks that an unreachable path gives status 1 and a message.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tools/move_combinations.hpp"

namespace hoopduel::app {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const char* const kEightLines = "0. 000\n1. 001\n2. 010\n3. 011\n4. 100\n5. 101\n6. 110\n7. 111\n";

TEST(MoveCombinations, WritesTheEightLinesThenNumbersOnWhenWrittenAgain) {
  const auto file = std::filesystem::temp_directory_path() / ("hoopduel_moves_" + std::to_string(::getpid()));
  std::ofstream(file) << "an older list that must go\n";
  std::ostringstream out, err;
  MoveCombinationWriter writer;
  ASSERT_EQ(writer.Write(file, out, err), 0) << err.str();
  EXPECT_EQ(ReadAll(file), kEightLines);

  // The same writer object again: its first call replaced the old list, this one keeps the eight
  // lines and numbers on from 8.
  ASSERT_EQ(writer.Write(file, out, err), 0) << err.str();
  std::string sixteen = kEightLines;
  // Each source line is 7 characters. For k = 10 the cut starts at 2 * 7 + 3 = 17, giving "10.
  // 010".
  for (int k = 8; k < 16; ++k) sixteen += std::to_string(k) + ". " + std::string(kEightLines).substr(k % 8 * 7 + 3, 4);
  EXPECT_EQ(ReadAll(file), sixteen);
  std::filesystem::remove(file);
}

TEST(MoveCombinations, AFolderThatIsNotThereIsReportedNotWritten) {
  std::ostringstream out, err;
  EXPECT_EQ(MoveCombinationWriter().Write("/no/such/folder/Move.txt", out, err), 1);
  EXPECT_NE(err.str().find("cannot write /no/such/folder/Move.txt"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace hoopduel::app
