// The run's trace: one JSON object per line (frame samples and game events) written to a file for replays and
// tests. Game code reports events through the scene's Trace service; with no trace attached nothing happens.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;

class Trace {
 public:
  using Json = nlohmann::ordered_json;

  // Writes to a file; `Good()` is false when it could not be opened.
  explicit Trace(const std::string& path);
  // Hands every line to `sink` instead (tests).
  explicit Trace(std::function<void(const Json&)> sink);

  bool Good() const { return sink_ != nullptr; }
  // Pushes what is written to the file; false when any of it did not get there (a full disk), or no file opened.
  bool Finish();
  // An event of the given kind in the current frame; `fields` are added after "frame" and "event".
  void Event(std::int64_t frame, std::string_view kind, Json fields = Json::object());
  // Any whole line (the per-frame state sample).
  void Line(const Json& line);

 private:
  std::ofstream file_;
  std::function<void(const Json&)> sink_;
};

// Reports an event to the scene's trace, if one is attached.
void TraceEvent(Scene& scene, std::string_view kind, Trace::Json fields = Trace::Json::object());

}  // namespace engine
