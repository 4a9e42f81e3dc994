/*
 * Draws room codes and seeds from the system's random source and brings typed codes into the form
 * in which they were drawn, so that they match as map keys.
 */
#include "engine/net/room_code.hpp"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "engine/core/fingerprint.hpp"

namespace engine::net {
namespace {

template <std::size_t N>
std::array<unsigned char, N> RandomBytes() {
  std::array<unsigned char, N> bytes{};
  if (getentropy(bytes.data(), bytes.size()) != 0) throw std::runtime_error("the system's random source failed");
  return bytes;
}

}  // namespace

std::string DrawRoomCode() {
  std::string code;
  // 256 is a multiple of the alphabet's 32 signs, so the remainder favours none: byte 37 gives
  // sign 5.
  for (unsigned char byte : RandomBytes<kRoomCodeLength>()) code += kRoomCodeAlphabet[byte % kRoomCodeAlphabet.size()];
  return code;
}

std::optional<std::string> NormalizeRoomCode(std::string_view typed) {
  if (typed.size() != kRoomCodeLength) return std::nullopt;
  std::string code;
  for (char c : typed) {
    const auto sign = NormalizeRoomCodeSign(c);
    if (!sign) return std::nullopt;
    code += *sign;
  }
  return code;
}

std::optional<char> NormalizeRoomCodeSign(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  if (kRoomCodeAlphabet.find(c) == std::string_view::npos) return std::nullopt;
  return c;
}

std::string DrawSeed() {
  std::uint64_t seed = 0;
  for (unsigned char byte : RandomBytes<8>()) seed = seed << 8 | byte;
  return HexWord(seed);
}

}  // namespace engine::net
