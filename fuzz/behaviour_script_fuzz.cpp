// Fuzzes the behaviour-script reader of every CPU level: any text gives faults with line numbers inside the
// text, or a level that reads it; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cpu/ai.hpp"
#include "cpu/cpu_level_types.hpp"
#include "engine/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log::SetLevel(engine::log::Level::Off);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = hoopduel::LastLine(text);
  for (const hoopduel::CpuLevelType& type : hoopduel::CpuLevelTypes()) {
    std::unique_ptr<hoopduel::AI> cpu = type.Make();
    cpu->textCPU = text;
    cpu->scriptName = "fuzz.txt";
    for (const hoopduel::ScriptFault& fault : cpu->LintScript())
      if (fault.line < 0 || fault.line > lines + 1) __builtin_trap();
  }
  return 0;
}
