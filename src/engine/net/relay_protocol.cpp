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

constexpr std::array<std::string_view, 9> kTypeNames = {"hello", "created", "start", "refused", "inputs",
                                                        "ping",  "pong",    "bye",   "left"};

// The longest text member a peer may send (a reason, a version, a fingerprint, a room code).
constexpr std::size_t kMaxText = 200;

std::optional<std::string> Text(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().size() > kMaxText)
    return std::nullopt;
  return found->get<std::string>();
}

template <typename Number>
std::optional<Number> Whole(const Json& object, const char* name, Number low, Number high) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<long long>();
  if (value < static_cast<long long>(low) || value > static_cast<long long>(high)) return std::nullopt;
  return static_cast<Number>(value);
}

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
  if (!from || !received || inputs == object.end() || !inputs->is_array() || inputs->size() > kMaxInputsPerMessage ||
      fingerprints == object.end() || !fingerprints->is_array() || fingerprints->size() > kMaxFingerprintsPerMessage)
    return std::nullopt;
  message.from = *from;
  message.received = *received;
  for (const Json& input : *inputs) {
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

}  // namespace

RelayMessage Refused(std::string reason) {
  RelayMessage message = Simple(Type::Refused);
  message.text = std::move(reason);
  return message;
}

RelayMessage Simple(Type type) {
  RelayMessage message;
  message.type = type;
  return message;
}

std::string Encode(const RelayMessage& message) {
  Json out = {{"type", kTypeNames[static_cast<std::size_t>(message.type)]}};
  switch (message.type) {
    case Type::Hello:
      out.update({{"protocol", message.hello.protocol},
                  {"version", message.hello.version},
                  {"config", message.hello.config},
                  {"scripts", message.hello.scripts},
                  {"room", message.hello.room}});
      break;
    case Type::Created: out["room"] = message.text; break;
    case Type::Start: out.update({{"side", message.side}, {"seed", message.text}}); break;
    case Type::Refused: out["reason"] = message.text; break;
    case Type::Ping:
    case Type::Pong: out["id"] = message.id; break;
    case Type::Inputs: {
      Json fingerprints = Json::array();
      for (const auto& [tick, value] : message.inputs.fingerprints) fingerprints.push_back({tick, HexWord(value)});
      out.update({{"from", message.inputs.from},
                  {"inputs", message.inputs.inputs},
                  {"received", message.inputs.received},
                  {"fingerprints", std::move(fingerprints)}});
      break;
    }
    case Type::Bye:
    case Type::Left: break;
  }
  return out.dump();
}

std::optional<RelayMessage> Decode(std::string_view text) {
  const Json in = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!in.is_object()) return std::nullopt;
  const auto name = Text(in, "type");
  if (!name) return std::nullopt;
  const auto known = std::find(kTypeNames.begin(), kTypeNames.end(), *name);
  if (known == kTypeNames.end()) return std::nullopt;
  RelayMessage message = Simple(static_cast<Type>(known - kTypeNames.begin()));
  switch (message.type) {
    case Type::Hello: {
      const auto protocol = Whole<int>(in, "protocol", 0, 1 << 20);
      auto version = Text(in, "version"), config = Text(in, "config"), scripts = Text(in, "scripts");
      auto room = Text(in, "room");
      if (!protocol || !version || !config || !scripts || !room) return std::nullopt;
      message.hello = {*protocol, std::move(*version), std::move(*config), std::move(*scripts), std::move(*room)};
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
      auto seed = Text(in, "seed");
      if (!side || !seed) return std::nullopt;
      message.side = *side;
      message.text = std::move(*seed);
      return message;
    }
    case Type::Ping:
    case Type::Pong: {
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
    case Type::Bye:
    case Type::Left: return message;
  }
  return std::nullopt;
}

}  // namespace engine::net
