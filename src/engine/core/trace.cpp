/*
 * Turns events into JSON objects and passes each to a sink, which is either a file writer or a
 * caller's function; without a sink, lines are dropped.
 */
#include "engine/core/trace.hpp"

#include "engine/core/scene.hpp"

namespace engine {

Trace::Trace(const std::string& path) : file_(path) {
  if (file_) sink_ = [this](const Json& line) { file_ << line.dump() << '\n'; };
}

Trace::Trace(std::function<void(const Json&)> sink) : sink_(std::move(sink)) {}

void Trace::Event(std::int64_t frame, std::string_view kind, Json fields) {
  Json line = Json::object();
  line["frame"] = frame;
  line["event"] = kind;
  // A field named "frame" or "event" replaces the value set above and keeps its place.
  for (auto& [key, value] : fields.items()) line[key] = value;
  Line(line);
}

void Trace::Line(const Json& line) {
  if (sink_) sink_(line);
}

void TraceEvent(Scene& scene, std::string_view kind, Trace::Json fields) {
  if (Trace* trace = scene.Service<Trace>()) trace->Event(scene.time().frameCount, kind, std::move(fields));
}

bool Trace::Finish() {
  if (!file_.is_open()) return Good();
  file_.flush();
  return Good() && !file_.fail();
}

}  // namespace engine
