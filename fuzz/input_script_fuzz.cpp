// Fuzzes the input-script reader: any bytes must give events and messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log::SetLevel(engine::log::Level::Off);
  const engine::InputScript script =
      engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  for (const std::string& error : script.Errors())
    if (error.size() > 400) __builtin_trap();  // messages stay short whatever the line was
  return 0;
}
