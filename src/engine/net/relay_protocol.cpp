/*
 * Translates relay messages to JSON text and back. Encode writes the type's name and just the
 * members that type uses; Decode looks the name up again and reads the same members through small
 * helpers, which return nullopt for a missing member, a wrong JSON type or a value they do not
 * accept. One failed member refuses the whole message, while members Decode does not know are
 * ignored. A new message type therefore needs its enum value, its name and a case in both
 * switches, changed together.
 */
#include "engine/net/relay_protocol.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/fingerprint.hpp"

namespace engine::net {
namespace {

using Json = nlohmann::json;
using Type = RelayMessage::Type;

// Indexed by the enum's value: Encode casts a type to a position here and Decode casts the
// position back. The order must match RelayMessage::Type, or one type would travel under another's
// name.
constexpr std::array<std::string_view, 13> kTypeNames = {"hello", "created", "start",  "refused", "inputs",
                                                         "ping",  "pong",    "bye",    "left",    "over",
                                                         "result", "away",   "back"};

// The longest text member a peer may send (a reason, a version, a fingerprint, a room code).
constexpr std::size_t kMaxText = 200;

// The limit counts bytes, not characters, and exactly kMaxText still passes. The length is read
// through a reference, so an overlong text is refused before it is copied.
std::optional<std::string> Text(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().size() > kMaxText)
    return std::nullopt;
  return found->get<std::string>();
}

// Reads an integer between low and high, both included. The comparison is made in long long before
// narrowing: a `winner` of 4294967297 would narrow to 1 in a 32-bit int, but here it is refused
// for exceeding the high of 1. A number written as 1.0 is a JSON float and is refused too.
template <typename Number>
std::optional<Number> Whole(const Json& object, const char* name, Number low, Number high) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<long long>();
  if (value < static_cast<long long>(low) || value > static_cast<long long>(high)) return std::nullopt;
  return static_cast<Number>(value);
}

// Takes exactly 16 hex digits, which fill 64 bits and so cannot overflow. "00000000000000ff" gives
// 255; "ff" fails on its length, and a "0x" prefix or a stray character fails because parsing
// stops before the end.
std::optional<std::uint64_t> ParseHex(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc{} || end != text.data() + text.size() || text.size() != 16) return std::nullopt;
  return value;
}

constexpr long long kMaxTick = std::numeric_limits<std::int32_t>::max();

std::optional<rollback::InputMessage> ReadInputs(const Json& object) {
  rollback::InputMessage message;
  const auto from = Whole<long long>(object, "from", 0, kMaxTick);
  const auto received = Whole<long long>(object, "received", 0, kMaxTick);
  const auto inputs = object.find("inputs");
  const auto fingerprints = object.find("fingerprints");
  // List sizes are checked before the loops, which bounds the work and the memory one message can
  // cost. Empty lists pass.
  if (!from || !received || inputs == object.end() || !inputs->is_array() || inputs->size() > kMaxInputsPerMessage ||
      fingerprints == object.end() || !fingerprints->is_array() || fingerprints->size() > kMaxFingerprintsPerMessage)
    return std::nullopt;
  message.from = *from;
  message.received = *received;
  for (const Json& input : *inputs) {
    // The parser stores non-negative integers as unsigned, so this refuses negative numbers and
    // fractions. The range is tested at 64 bits, before the value is narrowed to an Input.
    if (!input.is_number_unsigned() || input.get<std::uint64_t>() > std::numeric_limits<rollback::Input>::max())
      return std::nullopt;
    message.inputs.push_back(input.get<rollback::Input>());
  }
  for (const Json& pair : *fingerprints) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_unsigned() || pair[0].get<long long>() > kMaxTick ||
        !pair[1].is_string())
      return std::nullopt;
    const auto value = ParseHex(pair[1].get<std::string>());
    if (!value) return std::nullopt;
    message.fingerprints.emplace_back(pair[0].get<long long>(), *value);
  }
  return message;
}

// A score: two whole numbers of points, far fewer than any match could make.
constexpr int kMaxPoints = 100000;

// Writes left and right only after both numbers have passed, so a refused score leaves the
// caller's values untouched.
bool ReadScore(const Json& object, int& left, int& right) {
  const auto found = object.find("score");
  if (found == object.end() || !found->is_array() || found->size() != 2) return false;
  for (const Json& points : *found)
    if (!points.is_number_integer() || points.get<long long>() < 0 || points.get<long long>() > kMaxPoints)
      return false;
  left = (*found)[0].get<int>();
  right = (*found)[1].get<int>();
  return true;
}

std::optional<MatchReport> ReadReport(const Json& object) {
  MatchReport report;
  const auto tick = Whole<long long>(object, "tick", 0, kMaxTick);
  const auto fingerprint = Text(object, "fingerprint");
  // A missing fingerprint and a malformed one both end as an empty value, so the test below needs
  // to look at that alone.
  const auto value = fingerprint ? ParseHex(*fingerprint) : std::nullopt;
  if (!tick || !value || !ReadScore(object, report.left, report.right)) return std::nullopt;
  report.tick = *tick;
  report.fingerprint = *value;
  return report;
}

std::optional<MatchVerdict> ReadVerdict(const Json& object) {
  MatchVerdict verdict;
  const auto winner = Whole<int>(object, "winner", -1, 1);
  const auto agreed = object.find("agreed");
  // `agreed` must be a JSON true or false; 0 or 1 is refused.
  if (!winner || agreed == object.end() || !agreed->is_boolean() || !ReadScore(object, verdict.left, verdict.right))
    return std::nullopt;
  verdict.winner = *winner;
  verdict.agreed = agreed->get<bool>();
  return verdict;
}

// A look: exactly five whole numbers from −1 to kMaxPieceId.
std::optional<PlayerLook> ReadLook(const Json& value) {
  if (!value.is_array() || value.size() != PlayerLook{}.size()) return std::nullopt;
  PlayerLook look{};
  for (std::size_t i = 0; i < look.size(); ++i) {
    if (!value[i].is_number_integer() || value[i].get<long long>() < -1 || value[i].get<long long>() > kMaxPieceId)
      return std::nullopt;
    look[i] = value[i].get<int>();
  }
  return look;
}

}  // namespace

// Decodes the whole message rather than just its type, so text that Decode refuses, such as an
// Inputs message with a bad member, counts as one that may not be lost. A lost ping or pong costs
// RelayClient no more than one round-trip sample.
bool MayBeLost(std::string_view text) {
  const auto message = Decode(text);
  return message && (message->type == Type::Inputs || message->type == Type::Ping || message->type == Type::Pong);
}

RelayMessage Refused(std::string reason) {
  RelayMessage message = Simple(Type::Refused);
  message.text = std::move(reason);
  return message;
}

// The members other than the type keep their defaults, which is all that Bye, Left and Back need;
// for other types the caller fills in the rest.
RelayMessage Simple(Type type) {
  RelayMessage message;
  message.type = type;
  return message;
}

// Checks no limits: a text over kMaxText or a list that is too long is written all the same and
// then refused by the receiver's Decode. Callers keep to the limits, as RelayClient::Send does by
// trimming.
std::string Encode(const RelayMessage& message) {
  Json out = {{"type", kTypeNames[static_cast<std::size_t>(message.type)]}};
  switch (message.type) {
    case Type::Hello:
      out.update({{"protocol", message.hello.protocol},
                  {"version", message.hello.version},
                  {"config", message.hello.config},
                  {"scripts", message.hello.scripts},
                  {"room", message.hello.room},
                  {"seat", message.hello.seat},
                  {"look", Json(message.hello.look)}});
      break;
    // The one `text` field travels under a different name for each type: "room" here, "seed" in
    // Start, "reason" in Refused. Decode must use the same names.
    case Type::Created: out["room"] = message.text; break;
    case Type::Start:
      out.update({{"side", message.side},
                  {"seed", message.text},
                  {"seat", message.seat},
                  {"looks", Json::array({Json(message.looks[0]), Json(message.looks[1])})}});
      break;
    case Type::Refused: out["reason"] = message.text; break;
    case Type::Ping:
    case Type::Pong: out["id"] = message.id; break;
    // Away has no field of its own for the seconds and borrows `id`; Decode puts them back there.
    case Type::Away: out["seconds"] = message.id; break;
    case Type::Inputs: {
      Json fingerprints = Json::array();
      // Each entry becomes a pair of tick and hex text. As text, all 64 bits survive even a JSON
      // reader that holds numbers as doubles, which are exact only up to 2^53. ParseHex wants 16
      // digits, so leading zeros must be kept.
      for (const auto& [tick, value] : message.inputs.fingerprints) fingerprints.push_back({tick, HexWord(value)});
      out.update({{"from", message.inputs.from},
                  {"inputs", message.inputs.inputs},
                  {"received", message.inputs.received},
                  {"fingerprints", std::move(fingerprints)}});
      break;
    }
    case Type::Over:
      out.update({{"tick", message.report.tick},
                  {"fingerprint", HexWord(message.report.fingerprint)},
                  {"score", {message.report.left, message.report.right}}});
      break;
    case Type::Result:
      out.update({{"score", {message.verdict.left, message.verdict.right}},
                  {"winner", message.verdict.winner},
                  {"agreed", message.verdict.agreed}});
      break;
    case Type::Bye:
    case Type::Left:
    case Type::Back: break;
  }
  // Text members must be valid UTF-8, since dump throws on anything else.
  return out.dump();
}

std::optional<RelayMessage> Decode(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object either;
  // the next test thus refuses broken JSON and well-formed non-objects such as [1,2] alike.
  const Json in = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!in.is_object()) return std::nullopt;
  const auto name = Text(in, "type");
  if (!name) return std::nullopt;
  const auto known = std::find(kTypeNames.begin(), kTypeNames.end(), *name);
  if (known == kTypeNames.end()) return std::nullopt;
  // The search succeeded, so the position is a valid enum value: "ping" is found at 5 and becomes
  // the type numbered 5.
  RelayMessage message = Simple(static_cast<Type>(known - kTypeNames.begin()));
  switch (message.type) {
    case Type::Hello: {
      const auto protocol = Whole<int>(in, "protocol", 0, 1 << 20);
      auto version = Text(in, "version"), config = Text(in, "config"), scripts = Text(in, "scripts");
      auto room = Text(in, "room");
      // An older protocol's hello has no seat nor look: it is read, to be refused by its version.
      auto seat = in.contains("seat") ? Text(in, "seat") : std::optional<std::string>("");
      // Only an absent member gets the default; a look or seat that is present but malformed still
      // refuses the hello. The contains test must come first, because operator[] on a const object
      // requires the key to exist.
      const auto look = in.contains("look") ? ReadLook(in["look"]) : std::optional<PlayerLook>(PlayerLook{});
      if (!protocol || !version || !config || !scripts || !room || !seat || !look) return std::nullopt;
      message.hello = {
          *protocol, std::move(*version), std::move(*config), std::move(*scripts), std::move(*room), std::move(*seat),
          *look};
      return message;
    }
    case Type::Created:
    case Type::Refused: {
      auto value = Text(in, message.type == Type::Created ? "room" : "reason");
      if (!value) return std::nullopt;
      message.text = std::move(*value);
      return message;
    }
    case Type::Start: {
      const auto side = Whole<int>(in, "side", 0, 1);
      auto seed = Text(in, "seed"), seat = Text(in, "seat");
      const auto looks = in.find("looks");
      if (!side || !seed || !seat || looks == in.end() || !looks->is_array() || looks->size() != 2) return std::nullopt;
      // The order is kept, so looks[0] stays side 0's. A bad second look discards the message
      // along with the first.
      for (std::size_t i = 0; i < 2; ++i) {
        const auto look = ReadLook((*looks)[i]);
        if (!look) return std::nullopt;
        message.looks[i] = *look;
      }
      message.side = *side;
      message.text = std::move(*seed);
      message.seat = std::move(*seat);
      return message;
    }
    case Type::Ping:
    case Type::Pong: {
      // Whether the id belongs to a ping still waiting is not decided here; RelayClient::Handle
      // ignores a pong it cannot match.
      const auto id = Whole<long long>(in, "id", 0, std::numeric_limits<long long>::max());
      if (!id) return std::nullopt;
      message.id = *id;
      return message;
    }
    case Type::Inputs: {
      auto inputs = ReadInputs(in);
      if (!inputs) return std::nullopt;
      message.inputs = std::move(*inputs);
      return message;
    }
    case Type::Over: {
      const auto report = ReadReport(in);
      if (!report) return std::nullopt;
      message.report = *report;
      return message;
    }
    case Type::Result: {
      const auto verdict = ReadVerdict(in);
      if (!verdict) return std::nullopt;
      message.verdict = *verdict;
      return message;
    }
    case Type::Away: {
      const auto seconds = Whole<long long>(in, "seconds", 0, 3600);
      if (!seconds) return std::nullopt;
      message.id = *seconds;
      return message;
    }
    case Type::Bye:
    case Type::Left:
    case Type::Back: return message;
  }
  // Each case above returns, so this is reached only if a type gains a name without gaining a case
  // here; such a message is then refused.
  return std::nullopt;
}

}  // namespace engine::net
