// Fingerprints: a 64-bit FNV-1a hash over bytes, numbers (by their bits) and text, and the fingerprint of a
// scene after a frame (its clock, its random generator and every object's place), for telling two runs apart.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Scene;

class Fingerprint {
 public:
  void AddBytes(const void* data, std::size_t size);
  // Numbers go in by their bits: 0.0 and -0.0 differ, as a replay that must repeat bit for bit wants. A count
  // goes in as std::uint64_t, never as size_t, whose size differs between the desktop and the browser.
  template <class T>
    requires std::is_arithmetic_v<T>
  void Add(T value) {
    AddBytes(&value, sizeof value);
  }
  // The length goes first, so "ab" + "c" and "a" + "bc" differ.
  void AddText(std::string_view text);

  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Sixteen lowercase hex digits.
std::string HexWord(std::uint64_t value);

// The frame count, the random generator's state, and each object's active flag and local place, rotation and
// scale, in creation order: every object of `era` or earlier.
std::uint64_t SceneFingerprint(const Scene& scene, int era = std::numeric_limits<int>::max());

}  // namespace engine
