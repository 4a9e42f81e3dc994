// Room codes: drawn from the system's cryptographic random source, ten letters and digits (50 bits) of an
// alphabet without look-alikes, so that a code is read out and typed easily and cannot be guessed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

inline constexpr std::size_t kRoomCodeLength = 10;
// The 32 signs a code is made of: no I, L, O or U.
inline constexpr std::string_view kRoomCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// A new code; throws std::runtime_error when the system has no random source to draw from.
std::string DrawRoomCode();
// A typed code in its canonical form (upper case; O read as 0, I and L as 1), or nothing when it cannot be one.
std::optional<std::string> NormalizeRoomCode(std::string_view typed);
// One typed sign in its canonical form, or nothing when no code holds it.
std::optional<char> NormalizeRoomCodeSign(char typed);
// Sixteen hex digits from the same source: the seed of a room's match.
std::string DrawSeed();

}  // namespace engine::net
