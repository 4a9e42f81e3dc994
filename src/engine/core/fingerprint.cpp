/*
 * Folds bytes one at a time into a running 64-bit hash, so the order of what is added matters as
 * much as the values. SceneFingerprint feeds it the clock, the random state and then the objects;
 * adding, dropping or reordering a field changes the results and breaks comparison with recorded
 * ones.
 */
#include "engine/core/fingerprint.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

void Fingerprint::AddBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 0x100000001b3ULL;
  }
}

// Counts go in as 64 bits: size_t is 4 bytes in the browser build, and both builds must fingerprint alike.
void Fingerprint::AddText(std::string_view text) {
  Add(static_cast<std::uint64_t>(text.size()));
  AddBytes(text.data(), text.size());
}

std::string HexWord(std::uint64_t value) {
  // Sixteen digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t SceneFingerprint(const Scene& scene, int era) {
  Fingerprint print;
  print.Add(scene.time().frameCount);
  print.Add(scene.time().fixedTime);
  print.Add(scene.random().State());
  // For era 1 an object of era 2 is left out of both the count and the loop below, so its presence
  // alone does not alter the hash.
  const auto counted = [era](const auto& object) { return object->FingerprintEra() <= era; };
  print.Add(static_cast<std::uint64_t>(std::count_if(scene.Objects().begin(), scene.Objects().end(), counted)));
  for (const auto& object : scene.Objects()) {
    if (!counted(object)) continue;
    const Transform& t = object->transform();
    print.Add(object->ActiveSelf());
    print.Add(t.LocalPosition().x);
    print.Add(t.LocalPosition().y);
    print.Add(t.LocalRotation());
    print.Add(t.LocalScale().x);
    print.Add(t.LocalScale().y);
  }
  return print.Value();
}

}  // namespace engine
