// Fuzzes the reader of the JSON records the profile keeps: a record with every kind of field the game stores
// (numbers, texts, flags, lists, nested records). Whatever reads back must write and read again the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/record.hpp"

namespace {

struct Inner {
  int day = 0;
  float chance = 0;
  JSON_RECORD(day, chance)
};

struct Stored {
  int id = 0;
  long long big = 0;
  float amount = 0;
  double precise = 0;
  bool owned = false;
  std::string name;
  std::vector<int> ids;
  std::vector<Inner> history;
  Inner last;
  JSON_RECORD(id, big, amount, precise, owned, name, ids, history, last)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = engine::json::Read<Stored>(text, &error);
  if (!record) return 0;
  const std::string written = engine::json::Write(*record);
  const auto again = engine::json::Read<Stored>(written, &error);
  if (!again || engine::json::Write(*again) != written) __builtin_trap();
  return 0;
}
