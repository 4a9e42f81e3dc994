/*
 * Works out which pairs began or ended touching and tells the objects on both sides. OverlapSet
 * compares a pass's pairs with the previous step's, using PairSet for lookups, and queues the
 * differences in ContactEvents. Deliver later sends each report through Dispatch, which updates
 * reported_ before Notify runs the callbacks. Callbacks may re-enter this code, so the order of
 * those steps matters.
 */
#include "engine/physics/contact_events.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collider_3d.hpp"

namespace engine {
namespace {

Collision2D CollisionSeenBy(const ContactReport& r, bool sideA) {
  auto& self = static_cast<Collider2D&>(sideA ? *r.pair.a : *r.pair.b);
  auto& other = static_cast<Collider2D&>(sideA ? *r.pair.b : *r.pair.a);
  // Each side gets a normal pointing towards itself and the other's velocity relative to its own.
  // For a stored normal of (1, 0), a sees (-1, 0) and b sees (1, 0).
  const float sign = sideA ? 1.0f : -1.0f;
  return {&other,
          &self,
          other.AttachedRigidbody(),
          &other.gameObject(),
          r.point,
          r.normal * -sign,
          r.relativeVelocity * sign};
}

}  // namespace

void ContactEvents::Deliver() {
  // Indexed: callbacks may queue more reports (growing the vector) or forget colliders (blanking entries).
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // A copy, because a callback that queues a report may reallocate pending_.
    const ContactReport report = pending_[i];
    if (report.pair.a && report.pair.b) Dispatch(report);
  }
  pending_.clear();
}

void ContactEvents::Forget(const Component& c) {
  // Blanked, not erased: Deliver may be partway through this vector, and shifting entries would
  // make it skip one.
  for (ContactReport& r : pending_)
    if (r.pair.Involves(c)) r.pair = {};
  // Collected first, since Dispatch erases from reported_ and its callbacks may change it further.
  std::vector<ContactReport> ending;
  for (const ContactReport& r : reported_)
    if (r.pair.Involves(c)) ending.push_back(r);
  for (ContactReport& r : ending) {
    r.enter = false;
    Dispatch(r);
  }
}

void ContactEvents::Clear() {
  pending_.clear();
  reported_.clear();
}

bool ContactEvents::IsReported(ContactKind kind, const ContactPair& pair) const {
  return std::any_of(reported_.begin(), reported_.end(),
                     [&](const ContactReport& r) { return r.kind == kind && r.pair == pair; });
}

void ContactEvents::Dispatch(const ContactReport& report) {
  const auto same = [&](const ContactReport& r) { return r.kind == report.kind && r.pair == report.pair; };
  if (report.enter) {
    if (IsReported(report.kind, report.pair)) return;
    // Recorded before Notify, so a callback that removes a collider finds the contact in Forget
    // and ends it properly.
    reported_.push_back(report);
  } else {
    const auto it = std::find_if(reported_.begin(), reported_.end(), same);
    if (it == reported_.end()) return;  // its enter was never delivered
    // Erased before Notify, so a Forget from inside an exit callback cannot send the same exit
    // again.
    reported_.erase(it);
  }
  Notify(report, true);
  // A callback on the first side may already have ended the contact; the second side then hears only the exit.
  if (!report.enter || IsReported(report.kind, report.pair)) Notify(report, false);
}

void ContactEvents::Notify(const ContactReport& r, bool sideA) {
  Component& self = sideA ? *r.pair.a : *r.pair.b;
  Component& other = sideA ? *r.pair.b : *r.pair.a;
  self.gameObject().ForEachComponent([&](Component& component) {
    Component* c = &component;
    // The kind decides the cast: Volume pairs must hold Collider3D components, the other kinds
    // Collider2D.
    switch (r.kind) {
      case ContactKind::Trigger:
        if (r.enter)
          c->OnTriggerEnter2D(static_cast<Collider2D&>(other));
        else
          c->OnTriggerExit2D(static_cast<Collider2D&>(other));
        break;
      case ContactKind::Collision:
        if (r.enter)
          c->OnCollisionEnter2D(CollisionSeenBy(r, sideA));
        else
          c->OnCollisionExit2D(CollisionSeenBy(r, sideA));
        break;
      case ContactKind::Volume:
        if (r.enter)
          c->OnTriggerEnter(static_cast<Collider3D&>(other));
        else
          c->OnTriggerExit(static_cast<Collider3D&>(other));
        break;
    }
  });
}

void OverlapSet::Update(ContactKind kind, std::vector<ContactPair>& now, const std::vector<ContactPair>& passed,
                        ContactEvents& events) {
  entering_.clear();
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!index_.Contains(now[i])) entering_.push_back(i);
  // No pair comes twice, so when as many pairs stay as there were, none ended and the index only grows.
  if (now.size() - entering_.size() < pairs_.size()) {
    // With three old pairs and three now, one of them new, only two stayed, so one ended and the
    // index is rebuilt.
    nowIndex_.Clear();
    for (const ContactPair& p : now) nowIndex_.Insert(p);
    for (const ContactPair& p : pairs_)
      if (!nowIndex_.Contains(p)) events.Queue({kind, p, false});
    std::swap(index_, nowIndex_);
  } else {
    for (const std::size_t i : entering_) index_.Insert(now[i]);
  }
  // entering_ holds positions in `now`, so this must run before the swap below.
  for (const std::size_t i : entering_) events.Queue({kind, now[i], true});
  for (const ContactPair& p : passed) {
    events.Queue({kind, p, true});
    events.Queue({kind, p, false});
  }
  pairs_.swap(now);
}

void OverlapSet::Forget(const Component& c) {
  std::erase_if(pairs_, [&](const ContactPair& p) { return p.Involves(c); });
  // PairSet cannot remove a single pair, so the index is rebuilt. No exits are queued here;
  // ContactEvents::Forget sends those.
  index_.Clear();
  for (const ContactPair& p : pairs_) index_.Insert(p);
}

void OverlapSet::Clear() {
  pairs_.clear();
  index_.Clear();
}

PairSet::Key PairSet::KeyOf(const ContactPair& pair) {
  // Ordering the pointers gives (a, b) and (b, a) the same key; std::less is defined even for
  // unrelated objects.
  return std::less<const Component*>{}(pair.a, pair.b) ? Key{pair.a, pair.b} : Key{pair.b, pair.a};
}

std::size_t PairSet::SlotOf(const Key& key) const {
  const auto low = reinterpret_cast<std::uintptr_t>(key.low), high = reinterpret_cast<std::uintptr_t>(key.high);
  // Multiplicative hashing: the product's top bits depend on every bit of both pointers.
  const std::uint64_t mixed = (low ^ (high * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(mixed >> shift_);
  // Stops at the key or at the first empty slot, where it would go. Insert keeps at least half the
  // table empty, so the loop ends; the mask wraps slot 15 of 16 to 0.
  for (; slots_[slot].low && !(slots_[slot] == key); slot = (slot + 1) & mask) {}
  return slot;
}

bool PairSet::Insert(const ContactPair& pair) {
  // Grows before the slot is looked up, since growing moves every key. With 16 slots the ninth
  // pair gives 18 > 16 and doubles the table.
  if ((used_.size() + 1) * 2 > slots_.size()) Grow();
  const Key key = KeyOf(pair);
  const std::size_t at = SlotOf(key);
  if (slots_[at].low) return false;
  slots_[at] = key;
  used_.push_back(at);
  return true;
}

bool PairSet::Contains(const ContactPair& pair) const {
  // SlotOf needs a table with slots, so an unused set answers here.
  return !slots_.empty() && slots_[SlotOf(KeyOf(pair))].low != nullptr;
}

void PairSet::Clear() {
  for (const std::size_t at : used_) slots_[at] = Key{};
  used_.clear();
}

void PairSet::Grow() {
  std::vector<Key> old;
  old.swap(slots_);
  slots_.assign(std::max<std::size_t>(16, old.size() * 2), Key{});
  // Must be set before the keys are placed again: 16 slots give 60, leaving the top four bits as
  // the slot.
  shift_ = 64 - std::countr_zero(slots_.size());
  used_.clear();
  for (const Key& key : old)
    if (key.low) {
      const std::size_t at = SlotOf(key);
      slots_[at] = key;
      used_.push_back(at);
    }
}

}  // namespace engine
