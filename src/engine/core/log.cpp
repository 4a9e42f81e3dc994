/*
 * Lines pass a shared lowest level on their way to standard error, while the innermost live
 * capture gets a copy whatever their level. Format asks Wanted before building the text, then
 * Write decides each destination separately.
 */
#include "engine/core/log.hpp"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

Level g_lowest = Level::Info;
Capture* g_capture = nullptr;

spdlog::logger& Logger() {
  static auto logger = [] {
    auto l = std::make_shared<spdlog::logger>("hoopduel", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    l->set_pattern("%L %v");
    // Lets everything through here, so g_lowest alone decides what is streamed.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: break;
  }
  return spdlog::level::off;
}

bool Streamed(Level level) { return level >= g_lowest && level != Level::Off; }

}  // namespace

void Write(Level level, std::string_view line) {
  if (g_capture != nullptr) g_capture->lines_.emplace_back(line);
  if (Streamed(level)) Logger().log(ToSpd(level), line);
}

bool Wanted(Level level) { return g_capture != nullptr || Streamed(level); }

void SetLevel(Level lowest) { g_lowest = lowest; }
Level GetLevel() { return g_lowest; }

// Captures nest like a stack: the newest takes the lines and its destructor hands back to
// previous_, so they must end in reverse order of creation.
Capture::Capture() : previous_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = previous_; }

bool Capture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine::log
