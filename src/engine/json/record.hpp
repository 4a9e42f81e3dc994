// JSON records: a record lists its fields once, in order, with JSON_RECORD(field, ...). Writing gives compact
// JSON with members in that order under exactly those names; reading checks every field and never throws.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

// Declares the record's fields, in order, inside the struct: JSON_RECORD(day, Month, Years)
#define JSON_RECORD(...)                                                     \
  template <class Visitor>                                                   \
  void VisitFields(Visitor&& visit) { JSON_RECORD_EACH_(__VA_ARGS__) }       \
  template <class Visitor>                                                   \
  void VisitFields(Visitor&& visit) const { JSON_RECORD_EACH_(__VA_ARGS__) }

#define JSON_RECORD_PARENS_ ()
#define JSON_RECORD_EXPAND_(...) JSON_RECORD_EXPAND3_(JSON_RECORD_EXPAND3_(JSON_RECORD_EXPAND3_(__VA_ARGS__)))
#define JSON_RECORD_EXPAND3_(...) JSON_RECORD_EXPAND2_(JSON_RECORD_EXPAND2_(JSON_RECORD_EXPAND2_(__VA_ARGS__)))
#define JSON_RECORD_EXPAND2_(...) JSON_RECORD_EXPAND1_(JSON_RECORD_EXPAND1_(JSON_RECORD_EXPAND1_(__VA_ARGS__)))
#define JSON_RECORD_EXPAND1_(...) __VA_ARGS__
#define JSON_RECORD_EACH_(...) __VA_OPT__(JSON_RECORD_EXPAND_(JSON_RECORD_STEP_(__VA_ARGS__)))
#define JSON_RECORD_STEP_(field, ...) \
  visit(#field, field);               \
  __VA_OPT__(JSON_RECORD_AGAIN_ JSON_RECORD_PARENS_(__VA_ARGS__))
#define JSON_RECORD_AGAIN_() JSON_RECORD_STEP_

// The same with each field's stored name given beside it, for records whose stored names differ from the
// members': JSON_RECORD_NAMED("SKins", looks, "Round", round)
#define JSON_RECORD_NAMED(...)                                                   \
  template <class Visitor>                                                       \
  void VisitFields(Visitor&& visit) { JSON_RECORD_NAMED_EACH_(__VA_ARGS__) }     \
  template <class Visitor>                                                       \
  void VisitFields(Visitor&& visit) const { JSON_RECORD_NAMED_EACH_(__VA_ARGS__) }
#define JSON_RECORD_NAMED_EACH_(...) __VA_OPT__(JSON_RECORD_EXPAND_(JSON_RECORD_NAMED_STEP_(__VA_ARGS__)))
#define JSON_RECORD_NAMED_STEP_(name, field, ...) \
  visit(name, field);                             \
  __VA_OPT__(JSON_RECORD_NAMED_AGAIN_ JSON_RECORD_PARENS_(__VA_ARGS__))
#define JSON_RECORD_NAMED_AGAIN_() JSON_RECORD_NAMED_STEP_

template <class T>
concept Record = requires(T& t) { t.VisitFields([](const char*, auto&) {}); };

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// ---- writing ----

template <class T>
Json ToJson(const T& value) {
  if constexpr (Record<T>) {
    Json object = Json::object();
    value.VisitFields([&](const char* name, const auto& field) { object[name] = ToJson(field); });
    return object;
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(ToJson(item));
    return array;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    // Shortest text that reads back as the same float: 0.1f writes "0.1", not 0.10000000149.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::stod(std::string(buffer, end));
  } else {
    return value;
  }
}

template <class T>
std::string Write(const T& record) {
  return ToJson(record).dump();
}

// ---- reading ----

template <class T>
std::optional<std::string> FromJson(const Json& j, T& out);

namespace detail {
template <class T>
std::optional<std::string> Scalar(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) return "expected an integer";
    const auto wide = j.get<long long>();
    if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
        wide > static_cast<long long>(std::numeric_limits<T>::max()))
      return "integer out of range";
    out = static_cast<T>(wide);
  } else if constexpr (std::is_enum_v<T>) {
    // Enumerations are stored as their number.
    std::underlying_type_t<T> number{};
    if (auto error = Scalar(j, number)) return error;
    out = static_cast<T>(number);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return "expected a number";
    // A double beyond the field's type would not fit it (1e308 into a float): refuse it, never convert it.
    const double wide = j.get<double>();
    if (!(std::abs(wide) <= static_cast<double>(std::numeric_limits<T>::max()))) return "number out of range";
    out = static_cast<T>(wide);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type in a JSON record");
  }
  return std::nullopt;
}
}  // namespace detail

template <class T>
std::optional<std::string> FromJson(const Json& j, T& out) {
  if constexpr (Record<T>) {
    if (!j.is_object()) return "expected an object";
    std::optional<std::string> error;
    out.VisitFields([&](const char* name, auto& field) {
      if (error) return;
      auto it = j.find(name);
      if (it == j.end()) {
        error = std::string("missing field '") + name + "'";
      } else if (auto inner = FromJson(*it, field)) {
        error = std::string("field '") + name + "': " + *inner;
      }
    });
    return error;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return "expected a list";
    T items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (auto inner = FromJson(j[i], items[i])) return "item " + std::to_string(i) + ": " + *inner;
    out = std::move(items);
    return std::nullopt;
  } else {
    return detail::Scalar(j, out);
  }
}

namespace detail {
// Edits (insert, delete, change) that turn one name into the other.
inline std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

inline std::string UnknownName(const std::string& prefix, const std::string& name,
                               const std::vector<std::string>& known) {
  std::string message = "unknown field '" + prefix + name + "'";
  const auto nearest = std::min_element(known.begin(), known.end(), [&](const auto& x, const auto& y) {
    return EditDistance(name, x) < EditDistance(name, y);
  });
  if (nearest != known.end() && EditDistance(name, *nearest) <= std::max<std::size_t>(2, name.size() / 3))
    message += "; did you mean '" + prefix + *nearest + "'?";
  return message;
}
}  // namespace detail

// The first member of `j`, or of an object within it, that the record has no field for, said with the nearest
// field name; nothing when every member is one the record reads. `path` names `j` itself ("hoop.zones[2]").
template <class T>
std::optional<std::string> UnknownMember(const Json& j, const std::string& path = {}) {
  std::optional<std::string> found;
  if constexpr (Record<T>) {
    if (!j.is_object()) return std::nullopt;
    const std::string prefix = path.empty() ? path : path + ".";
    std::vector<std::string> names;
    T probe{};
    probe.VisitFields([&](const char* name, auto& field) {
      names.emplace_back(name);
      auto it = j.find(name);
      if (!found && it != j.end()) found = UnknownMember<std::decay_t<decltype(field)>>(*it, prefix + name);
    });
    for (auto it = j.begin(); !found && it != j.end(); ++it)
      if (std::find(names.begin(), names.end(), it.key()) == names.end())
        found = detail::UnknownName(prefix, it.key(), names);
  } else if constexpr (IsVector<T>::value) {
    for (std::size_t i = 0; !found && j.is_array() && i < j.size(); ++i)
      found = UnknownMember<typename T::value_type>(j[i], path + "[" + std::to_string(i) + "]");
  }
  return found;
}

// Deeper than any record or configuration the game writes; a deeper text is refused before it costs anything.
inline constexpr int kMaxDepth = 64;

// "(line 3, column 14)" for the 1-based byte `byte` of `text`, as an error message names the place.
inline std::string TextPlace(std::string_view text, std::size_t byte) {
  const std::size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t lineStart = before.rfind('\n');
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return "(line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

// Builds the parsed value from the library's reading events, refusing values nested deeper than kMaxDepth and an
// object naming a member twice (which one would count is a guess). The game's configuration and rig are read on
// every start, so the value is built the cheap way: an object's members are gathered and moved in once it is
// complete (filled one by one, its storage grew by copying whole members, a member's name being constant).
class CheckedReader {
 public:
  explicit CheckedReader(Json& result) : result_(result) {}
  const std::string& Refusal() const { return refusal_; }

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
  bool string(Json::string_t& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool key(Json::string_t& name) {
    if (!Shallow()) return false;
    auto& members = open_.back().members;
    const auto same = [&name](const auto& member) { return member.first == name; };
    if (std::any_of(members.begin(), members.end(), same)) return Refuse("member '" + name + "' is given twice");
    members.emplace_back(std::move(name), nullptr);
    return true;
  }
  bool end_object() {
    Json object = Json::object();
    auto& map = object.get_ref<Json::object_t&>();
    auto& members = open_.back().members;
    map.reserve(members.size());
    for (auto& [name, value] : members) map.emplace_back(std::move(name), std::move(value));
    open_.pop_back();
    return Put(std::move(object));
  }
  bool end_array() {
    Json array = std::move(open_.back().array);
    open_.pop_back();
    return Put(std::move(array));
  }
  // Bad text, or a number too large for a double: where the reading stopped (a byte count from 1).
  template <class Exception>
  bool parse_error(std::size_t byte, const std::string&, const Exception&) {
    badByte_ = byte;
    return false;
  }
  std::optional<std::size_t> BadByte() const { return badByte_; }

 private:
  // A container being filled: an object's members so far, or an array.
  struct Container {
    bool object = false;
    std::vector<std::pair<std::string, Json>> members;
    Json array = Json::array();
  };

  // Whether the next value is still shallow enough: the containers open around it, at most kMaxDepth.
  bool Shallow() {
    return open_.size() <= static_cast<std::size_t>(kMaxDepth) ||
           Refuse("nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  bool Refuse(std::string why) {
    refusal_ = std::move(why);
    return false;
  }
  // The value goes to the whole result, the end of the open array, or the member just named.
  bool Put(Json&& value) {
    if (!Shallow()) return false;
    if (open_.empty()) result_ = std::move(value);
    else if (Container& container = open_.back(); container.object) container.members.back().second = std::move(value);
    else container.array.push_back(std::move(value));
    return true;
  }
  bool Open(bool object) {
    if (!Shallow()) return false;
    open_.push_back({object, {}, Json::array()});
    return true;
  }

  Json& result_;
  std::vector<Container> open_;  // outermost first
  std::string refusal_;
  std::optional<std::size_t> badByte_;
};

// Parses outside text: refuses bad JSON, values nested deeper than kMaxDepth and an object naming a member twice.
// Never throws; on failure `error` says why.
inline std::optional<Json> Parse(std::string_view text, std::string& error) {
  Json result;
  CheckedReader reader(result);
  if (Json::sax_parse(text.begin(), text.end(), &reader)) return result;
  error = reader.BadByte() ? "not valid JSON " + TextPlace(text, *reader.BadByte()) : reader.Refusal();
  return std::nullopt;
}

// Reads a whole record; on failure `error` says why and nothing is returned.
template <class T>
std::optional<T> Read(std::string_view text, std::string* error = nullptr) {
  std::string parseError;
  const std::optional<Json> j = Parse(text, parseError);
  std::optional<std::string> problem;
  T record{};
  if (!j) problem = parseError;
  else problem = FromJson(*j, record);
  if (problem) {
    if (error) *error = *problem;
    return std::nullopt;
  }
  return record;
}

}  // namespace engine::json
