// The engine log: plain diagnostic lines for developers, never behaviour. Lines go to standard error through
// spdlog; tests silence it or capture the lines they want to check.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine::log {

enum class Level { Info, Warning, Error, Off };

void Write(Level level, std::string_view line);
// Whether a line of `level` goes anywhere (the stream or a capture): lines nobody takes are not even formatted.
bool Wanted(Level level);
void SetLevel(Level lowest);
Level GetLevel();

// While a capture is alive every line (of any level) also goes to it.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  friend void Write(Level level, std::string_view line);
  std::vector<std::string> lines_;
  Capture* previous_;
};

template <class... A>
void Format(Level level, fmt::format_string<A...> f, A&&... a) {
  if (Wanted(level)) Write(level, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Format(Level::Info, f, std::forward<A>(a)...); }
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) { Format(Level::Warning, f, std::forward<A>(a)...); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Format(Level::Error, f, std::forward<A>(a)...); }

}  // namespace engine::log
