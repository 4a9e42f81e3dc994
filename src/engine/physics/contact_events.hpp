// Inside the physics folder: the enter/exit reports waiting for delivery after a step, the pairs currently in
// contact, and the overlap sets the trigger passes keep between steps. Every exit matches a delivered enter, and
// a collider that leaves the world takes its pending reports with it.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class ContactKind { Trigger, Collision, Volume };

struct ContactPair {
  Component* a = nullptr;
  Component* b = nullptr;
  bool Involves(const Component& c) const { return a == &c || b == &c; }
  bool operator==(const ContactPair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
};

struct ContactReport {
  ContactKind kind = ContactKind::Trigger;
  ContactPair pair;
  bool enter = true;
  // Collisions only: the contact point, the normal from a towards b, and b's velocity minus a's.
  Vector2 point{};
  Vector2 normal{};
  Vector2 relativeVelocity{};
};

class ContactEvents {
 public:
  void Queue(const ContactReport& report) { pending_.push_back(report); }
  // Delivers queued reports in order, including those queued by the callbacks themselves.
  void Deliver();
  // `c` leaves the world: its queued reports are dropped and every contact it is in now ends at once.
  void Forget(const Component& c);
  void Clear();

 private:
  bool IsReported(ContactKind kind, const ContactPair& pair) const;
  void Dispatch(const ContactReport& report);
  static void Notify(const ContactReport& report, bool sideA);

  std::vector<ContactReport> pending_;
  std::vector<ContactReport> reported_;  // the enter report of every pair in contact now, oldest first
};

// Unordered pairs in an open-addressing hash table: membership only, never iterated (so no order leaks out).
// Clearing keeps the memory, so a step allocates nothing once the table has grown, and empties only the slots
// in use: a table grown for a crowded moment costs no more to clear than the pairs it holds.
class PairSet {
 public:
  // False when the pair was there already.
  bool Insert(const ContactPair& pair);
  bool Contains(const ContactPair& pair) const;
  void Clear();

 private:
  struct Key {
    const Component* low = nullptr;
    const Component* high = nullptr;
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(const ContactPair& pair);
  std::size_t SlotOf(const Key& key) const;
  void Grow();

  std::vector<Key> slots_;         // empty slots hold null pointers; the size is a power of two
  std::vector<std::size_t> used_;  // the slots holding a pair
  int shift_ = 64;                 // 64 less the table size's power of two: a hash's top bits pick the slot
};

// The pairs a pass found overlapping at the last step, in the order they were reported.
class OverlapSet {
 public:
  // Makes `now` (no pair in it twice) the current set: exits for pairs gone, enters for new ones, then enter and
  // exit together for `passed`, the pairs that met and parted within the step. `now` is left holding the previous
  // set, for reuse.
  void Update(ContactKind kind, std::vector<ContactPair>& now, const std::vector<ContactPair>& passed,
              ContactEvents& events);
  void Forget(const Component& c);
  bool Contains(const ContactPair& pair) const { return index_.Contains(pair); }
  const std::vector<ContactPair>& Pairs() const { return pairs_; }
  void Clear();

 private:
  std::vector<ContactPair> pairs_;
  PairSet index_;                      // pairs_, for lookups
  PairSet nowIndex_;                   // the new set's, built only when some pair ended
  std::vector<std::size_t> entering_;  // places in the new set of the pairs not in the old one
};

}  // namespace engine
