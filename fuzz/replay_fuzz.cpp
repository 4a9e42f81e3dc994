// Fuzzes the replay reader: any bytes must give a replay or a message, never a crash; a replay that reads must
// write back to text that reads as the same replay.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay/replay_file.hpp"

using hoopduel::app::Replay;

namespace {

bool SameSteps(const Replay& a, const Replay& b) {
  if (a.steps.size() != b.steps.size()) return false;
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    const auto& x = a.steps[i];
    const auto& y = b.steps[i];
    if (std::bit_cast<std::uint32_t>(x.delta) != std::bit_cast<std::uint32_t>(y.delta) || x.state != y.state ||
        x.events.size() != y.events.size())
      return false;
    for (std::size_t e = 0; e < x.events.size(); ++e)
      if (x.events[e].type != y.events[e].type || x.events[e].key != y.events[e].key ||
          x.events[e].button != y.events[e].button || x.events[e].axis != y.events[e].axis ||
          x.events[e].pointer != y.events[e].pointer ||
          std::bit_cast<std::uint64_t>(x.events[e].position) != std::bit_cast<std::uint64_t>(y.events[e].position) ||
          std::bit_cast<std::uint32_t>(x.events[e].value) != std::bit_cast<std::uint32_t>(y.events[e].value))
        return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto replay =
      hoopduel::app::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!replay) {
    if (error.rfind("fuzz", 0) != 0) __builtin_trap();  // every refusal names the file
    return 0;
  }
  std::string text = hoopduel::app::FormatStartLine(replay->start, replay->profile) + "\n";
  for (const auto& step : replay->steps) text += hoopduel::app::FormatStepLine(step) + "\n";
  const auto again = hoopduel::app::ParseReplay(text, "fuzz", error);
  if (!again || again->profile != replay->profile || !SameSteps(*replay, *again)) __builtin_trap();
  return 0;
}
