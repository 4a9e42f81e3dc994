/*
 * Keeps one table of rules for the configuration fields and tests a parsed file against it.
 * CheckRanges takes the rules of the named file in table order, lets Collect expand each field
 * pattern into the concrete values it matches, and passes these to Check one by one or to
 * CheckIncludes as a group. The paths that Check's rules covered are remembered, so that
 * CheckUnnamed can then sweep the whole document and hold the remaining numbers to one general
 * limit. DescribeConfigRanges prints the same table, so the text follows the rules in force.
 */
#include "app/config/config_ranges.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <spdlog/fmt/fmt.h>

namespace hoopduel::app {
namespace {

using engine::json::Json;
using Kind = FieldRange::Kind;

// A value no rule names still has to be an everyday number: nothing in the game is measured in millions.
constexpr double kAnyNumberLimit = 10000;

// The rule keeps the bare pointers, so file and field must outlive the table; string literals do.
FieldRange Num(const char* file, const char* field, double min, double max) {
  return {file, field, Kind::Number, min, max};
}
FieldRange Int(const char* file, const char* field, double min, double max) {
  return {file, field, Kind::Integer, min, max};
}
// Here the bounds count items, both ends included: 3, 3 asks for exactly three.
FieldRange Items(const char* file, const char* field, double min, double max) {
  return {file, field, Kind::Items, min, max};
}

// Rules run in this order and the first broken one is reported. A "|" separates alternatives
// within one dotted segment only, so "player|cpu.Force|ForceJumpOnGround" names four fields: each
// of the two numbers under both player and cpu. A pattern that matches nothing raises no fault, so
// a misspelt one would quietly leave its field to the general limit.
std::vector<FieldRange> MakeRanges() {
  const char* court = "court.json";
  const char* match = "match.json";
  const char* actors = "actors.json";
  const char* shell = "shell.json";
  const char* missions = "missions.json";
  const char* spin = "spin.json";
  return {
      Num(court, "camera.worldHeight", 1, 100),
      Num(court, "camera.center.x|y", -100, 100),
      Num(court, "floorTop", -100, 100),
      Num(court, "floorThickness", 0.05, 50),
      Num(court, "floorWidth", 1, 500),
      Num(court, "wallSize.x", 0.05, 50),
      Num(court, "wallSize.y", 0.5, 500),
      Num(court, "hoopMarkerCanvasX", 0, 1280),
      Num(court, "hoop.rimHeight", -100, 100),
      Num(court, "hoop.rimReach", 0.05, 10),
      Num(court, "hoop.rimRadius", 0.01, 1),
      Num(court, "hoop.ringWidth", 0.1, 5),
      Num(court, "hoop.boardSize.x", 0.01, 5),
      Num(court, "hoop.boardSize.y", 0.1, 10),
      Num(court, "hoop.boardBelowRim", 0, 10),
      Num(court, "hoop.targetOffset.x|y", -10, 10),
      Items(court, "hoop.zones", 2, 16),
      {court, "hoop.zones[].key", Kind::Word, 0, 0, "Global|Reset|Basket_1|Basket_2|Coll_2"},
      {court, "hoop.zones[].key", Kind::Includes, 0, 0, "Basket_1|Basket_2"},
      Num(court, "hoop.zones[].center.x|y", -10, 10),
      Num(court, "hoop.zones[].size.x|y", 0.01, 20),
      Num(court, "hoop.badgeSeconds", 0.1, 10),
      Num(court, "posInitPlayer|posInitCPU|posInitBall.x|y", -100, 100),
      Int(court, "CountSperateDistance", 1, 100),
      Items(court, "slamDunk.zones", 0, 16),
      Num(court, "slamDunk.zones[].center.x|y", -20, 20),
      Num(court, "slamDunk.zones[].size.x|y", 0.01, 20),
      Int(court, "slamDunk.zones[].Per", 0, 100),
      Items(court, "slamDunk.zones[].waypoints", 1, 32),
      Num(court, "slamDunk.zones[].waypoints[].x|y", -20, 20),
      Num(court, "slamDunk.zones[].speed", 0.1, 100),
      Items(court, "slamDunk.playerKeys|cpuKeys", 1, 16),
      {court, "slamDunk.playerKeys|cpuKeys", Kind::Flags, 0, 4},
      Num(court, "slamDunk.pushTowards.x|y", -100, 100),
      Num(court, "slamDunk.pushForce", 0, 10000),
      Num(court, "slamDunk.handRadius", 0.01, 2),

      Num(missions, "rowPitch", 40, 400),
      // Ids 0 to 9 are reported by the game, and a claimed row is replaced by one of the rows not on show.
      Items(missions, "missions", 10, 64),
      Items(missions, "missions[].reward", 3, 3),
      Int(missions, "missions[].reward[].RewardValue", 1, 10000),
      // Titles read as plurals ("Win X tournament finals").
      Int(missions, "missions[].reward[].TargetMission", 2, 1000),
      Items(missions, "missions[].LoppMisison", 3, 3),
      Int(missions, "missions[].LoppMisison[]", 0, 100),

      Num(spin, "Speed", 1, 10000),
      Num(spin, "timeDecresion", 0.001, 1),
      // Starting speeds: the wheel slows by a tenth of the step each frame, so these set how long it turns.
      Num(spin, "RollCoin50|RollCoin200|RollCoin500|RollCoin1000|RollSpin|RollItem.x", 0.01, 10),
      Items(spin, "coins", 4, 4),
      Int(spin, "coins[]", 1, 10000),
      Int(spin, "itemCoins", 1, 10000),

      Num(match, "timeGamePlay", 1, 3600),
      Num(match, "timeOut", 1, 3600),
      Num(match, "speedBackScreen", 0.05, 100),
      Num(match, "graviry|gravity3D", -100, 100),
      Num(match, "fixedDeltaTime", 0.002, 0.1),
      Items(match, "StatusForWatting", 2, 16),
      Items(match, "TimeOut", 1, 16),
      Items(match, "AI_CPU", 9, 64),

      Num(actors, "player|cpu.speed", 0, 100),
      Num(actors, "player|cpu.Force|ForceJumpOnGround", 0, 1000),
      Num(actors, "player|cpu.Bounch", 0, 100),
      Num(actors, "player|cpu.timeStartJump|High", 0, 10),
      Num(actors, "player|cpu.PercentageThrowBall|PercentageDistance", 0, 10),
      Num(actors, "player|cpu.bodySize.x|y", 0.05, 10),
      Num(actors, "player|cpu.headRadius", 0, 5),
      Num(actors, "player|cpu.mass", 0.01, 1000),
      Num(actors, "player|cpu.rigScale", 0.05, 10),
      Num(actors, "ball.radius|sphereRadius", 0.02, 5),
      Num(actors, "ball.mass", 0.01, 100),
      Num(actors, "ball.bounciness", 0, 1),
      Num(actors, "ball.friction", 0, 10),
      Num(actors, "ball.markerRadius", 0.01, 5),
      Num(actors, "carry.handOffset|catchZoneOffset|swingBoxOffset.x|y", -10, 10),
      Num(actors, "carry.catchZoneSize|swingBoxSize.x|y", 0.01, 20),
      Num(actors, "cpuLevel.ForceHead", 0, 1000),
      Num(actors, "cpuLevel.front|back|jump|catchBox|attack|hurt|catchZone|throwRange|board|protect.offset.x|y", -50, 50),
      Num(actors, "cpuLevel.front|back|jump|catchBox|attack|hurt|catchZone|throwRange|board|protect.size.x|y", 0.01,
          50),

      Num(shell, "statusLifeTime", 0.1, 60),
      Num(shell, "loadingSeconds", 0, 60),
      Num(shell, "loadingSpeed", 0.01, 100),
  };
}

// Cuts at each separator and keeps empty parts, so an empty text gives one empty part. For "a|b"
// the first find stops at 1 and yields "a"; the next starts at 2, finds nothing and yields "b".
// The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// The value points into the document being checked, so a Found is good only while that document
// lives.
struct Found {
  std::string path;
  const Json* value;
};

// Every value under `node` the field pattern names, with its concrete path ("hoop.zones[1].key").
void Collect(const Json& node, const std::vector<std::string_view>& segments, std::size_t index,
             const std::string& path, std::vector<Found>& out) {
  // With every segment used up, this node is the match, whatever its kind; Check decides what to
  // do with a wrong kind.
  if (index == segments.size()) {
    out.push_back({path, &node});
    return;
  }
  std::string_view segment = segments[index];
  // With two zones, "hoop.zones[].size.x|y" ends in four matches, from "hoop.zones[0].size.x" to
  // "hoop.zones[1].size.y". Without the brackets, "hoop.zones" matches the list itself, which is
  // what an Items rule needs.
  const bool everyItem = segment.ends_with("[]");
  if (everyItem) segment.remove_suffix(2);
  if (!node.is_object()) return;
  for (std::string_view name : Split(segment, '|')) {
    const auto it = node.find(std::string(name));
    // An absent member is passed over here without a fault, so a range rule does not make its
    // field required.
    if (it == node.end()) continue;
    // The spelling must equal the one CheckUnnamed builds, with no dot before a top-level name,
    // because the two are compared as strings.
    const std::string here = path.empty() ? std::string(name) : path + "." + std::string(name);
    if (!everyItem) {
      Collect(*it, segments, index + 1, here, out);
    } else if (it->is_array()) {
      for (std::size_t i = 0; i < it->size(); ++i)
        Collect((*it)[i], segments, index + 1, fmt::format("{}[{}]", here, i), out);
    }
  }
}

std::string Bounds(const FieldRange& r) { return fmt::format("{:g} to {:g}", r.min, r.max); }

// Why one value breaks its rule, or nothing.
std::optional<std::string> Check(const FieldRange& rule, const Json& value) {
  switch (rule.kind) {
    case Kind::Number:
    case Kind::Integer: {
      if (!value.is_number()) return std::nullopt;  // the record reader names the wrong kind
      const double v = value.get<double>();
      // This looks at how the number is stored, not at its value, so one held as floating point is
      // refused even without a fraction.
      if (rule.kind == Kind::Integer && !value.is_number_integer()) return "must be a whole number";
      // Both bounds are allowed values. NaN needs the isfinite test, since it compares false with
      // either bound and would otherwise pass.
      if (!std::isfinite(v) || v < rule.min || v > rule.max)
        return fmt::format("{} is outside {}", value.dump(), Bounds(rule));
      return std::nullopt;
    }
    case Kind::Items:
      if (value.is_array() && (value.size() < rule.min || value.size() > rule.max))
        return fmt::format("has {} items; needs {}", value.size(), Bounds(rule));
      return std::nullopt;
    case Kind::Word: {
      const auto words = Split(rule.words, '|');
      // The match is exact and case-sensitive; a value that is no string passes here.
      if (value.is_string() && std::find(words.begin(), words.end(), value.get<std::string>()) == words.end())
        return fmt::format("{} is not one of {}", value.dump(), rule.words);
      return std::nullopt;
    }
    case Kind::Flags: {
      if (!value.is_array()) return std::nullopt;
      std::set<std::string> seen;
      for (const Json& item : value) {
        // An item that is no string is judged by its JSON text, which also gives the message
        // something to show.
        const std::string word = item.is_string() ? item.get<std::string>() : item.dump();
        // The rule's max is the word length, not a bound: with 4, "0101" passes while "011" and
        // "0121" fail.
        const bool digits = word.size() == static_cast<std::size_t>(rule.max) &&
                            word.find_first_not_of("01") == std::string::npos;
        if (!digits) return fmt::format("\"{}\" is not {:g} digits of 0 or 1", word, rule.max);
        if (!seen.insert(word).second) return fmt::format("\"{}\" is given twice", word);
      }
      return std::nullopt;
    }
    case Kind::Includes: return std::nullopt;  // checked over every value at once
  }
  return std::nullopt;
}

// Looks at the matches as a group: each word must occur at least once, in any order, and repeats
// are fine. With no matches at all, the first word is reported as lacking.
std::optional<std::string> CheckIncludes(const FieldRange& rule, const std::vector<Found>& found) {
  for (std::string_view word : Split(rule.words, '|')) {
    const bool present = std::any_of(found.begin(), found.end(), [&](const Found& f) {
      return f.value->is_string() && f.value->get<std::string>() == word;
    });
    if (!present) return fmt::format("needs one item with \"{}\"", word);
  }
  return std::nullopt;
}

// The values no rule names: each number has to stay an everyday one. `path` names the node, and its children's
// paths are written on after it in turn (a string for each took a good part of reading the configuration).
std::optional<std::string> CheckUnnamed(const Json& node, std::string& path, const std::set<std::string>& named) {
  if (node.is_number() && !named.contains(path)) {
    const double v = node.get<double>();
    // Written as a negated "within" so that NaN fails too; a plain "greater than" test would let
    // it through.
    if (!(std::abs(v) <= kAnyNumberLimit))
      return fmt::format("field '{}': {} is outside -{:g} to {:g}", path, node.dump(), kAnyNumberLimit,
                         kAnyNumberLimit);
  }
  if (!node.is_structured()) return std::nullopt;
  // The length to cut back to after each child, so that siblings start from the same prefix.
  const std::size_t own = path.size();
  std::size_t i = 0;
  for (auto it = node.begin(); it != node.end(); ++it, ++i) {
    // From "hoop.zones", item 1 makes "hoop.zones[1]", and its member key then makes
    // "hoop.zones[1].key". Array items have no key, hence the separate counter.
    if (node.is_array()) path.append("[").append(std::to_string(i)).append("]");
    else path.append(own == 0 ? "" : ".").append(it.key());
    auto problem = CheckUnnamed(*it, path, named);
    // Cutting back before the return is harmless to the report, as the message already holds its
    // own copy of the path.
    path.resize(own);
    if (problem) return problem;
  }
  return std::nullopt;
}

}  // namespace

const std::vector<FieldRange>& ConfigRanges() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<FieldRange> ranges = MakeRanges();
  return ranges;
}

// A file with no rules in the table, such as cpu_levels.json, goes straight to the sweep and is
// held to the general limit alone.
std::optional<std::string> CheckRanges(std::string_view file, const Json& root) {
  std::set<std::string> named;
  for (const FieldRange& rule : ConfigRanges()) {
    if (file != rule.file) continue;
    std::vector<Found> found;
    Collect(root, Split(rule.field, '.'), 0, "", found);
    // The fault belongs to the group rather than to one value, so the message carries the pattern
    // instead of a concrete path.
    if (rule.kind == Kind::Includes) {
      if (auto problem = CheckIncludes(rule, found)) return fmt::format("field '{}': {}", rule.field, *problem);
      continue;
    }
    for (const Found& f : found) {
      // A path noted here is exempt from the general limit, so a rule of its own may allow more
      // than that limit. This is why the sweep has to wait until the rules are done.
      named.insert(f.path);
      if (auto problem = Check(rule, *f.value)) return fmt::format("field '{}': {}", f.path, *problem);
    }
  }
  std::string path;
  return CheckUnnamed(root, path, named);
}

std::string DescribeConfigRanges() {
  std::string text = "| file | field | kind | range |\n|---|---|---|---|\n";
  for (const FieldRange& r : ConfigRanges()) {
    std::string kind, range;
    switch (r.kind) {
      case Kind::Number: kind = "number"; range = Bounds(r); break;
      case Kind::Integer: kind = "whole number"; range = Bounds(r); break;
      case Kind::Items: kind = "list"; range = Bounds(r) + " items"; break;
      case Kind::Word: kind = "text"; range = std::string("one of ") + r.words; break;
      case Kind::Includes: kind = "texts"; range = std::string("include ") + r.words; break;
      // Only max is printed, because Flags rules make no use of min.
      case Kind::Flags: kind = "list of texts"; range = fmt::format("{:g} digits of 0 or 1 each, none twice", r.max); break;
    }
    text += fmt::format("| {} | `{}` | {} | {} |\n", r.file, r.field, kind, range);
  }
  text += fmt::format("| any | any other number | number | -{0:g} to {0:g} |\n", kAnyNumberLimit);
  return text;
}

}  // namespace hoopduel::app
