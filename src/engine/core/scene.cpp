#include "engine/core/scene.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
  Clear();
  scheduler_.Clear();
}

std::uint64_t Scene::NextOrder() {
  if (!buildingAt_) return ++places_ << kPlaceShift;
  assert(buildingAt_->used + 1 < (std::uint64_t{1} << kPlaceShift) && "a kept place holds that many at most");
  return buildingAt_->order + ++buildingAt_->used;
}

namespace {

// Where an item of creation order `order` goes in a list kept in creation order: at the end, unless it is built at
// a kept place.
template <class List, class OrderOf>
auto PlaceFor(List& list, std::uint64_t order, OrderOf orderOf) {
  if (list.empty() || orderOf(list.back()) < order) return list.end();
  return std::upper_bound(list.begin(), list.end(), order,
                          [&](std::uint64_t o, const auto& item) { return o < orderOf(item); });
}

}  // namespace

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto made = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *made;
  object.order_ = NextOrder();
  object.fingerprintEra_ = creationEra_;
  objects_.insert(PlaceFor(objects_, object.order_, [](const auto& o) { return o->order_; }), std::move(made));
  if (!parent) return object;
  object.transform().SetParent(parent, false);
  if (!buildingAt_) return object;
  // Among its siblings too, it goes where it would have gone had it been made when its place was kept.
  const std::vector<Transform*>& siblings = parent->Children();
  const auto later = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const Transform* t) { return t->gameObject().order_ > object.order_; });
  if (later != siblings.end()) object.transform().SetSiblingIndex(static_cast<std::size_t>(later - siblings.begin()));
  return object;
}

CreationPlace Scene::KeepPlace() {
  assert(!buildingAt_ && "places are kept outside a kept place");
  return {NextOrder(), 0, births_, creationEra_};
}

void Scene::BuildAt(CreationPlace& place, const std::function<void()>& build) {
  CreationPlace* outer = buildingAt_;
  const int era = creationEra_;
  buildingAt_ = &place;
  creationEra_ = place.era;
  {
    Batch batch(*this);
    build();
  }
  creationEra_ = era;
  buildingAt_ = outer;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  Batch batch(*this);
  GameObject& object = CreateObject(prefab.name, parent);
  if (prefab.build) prefab.build(object);
  return object;
}

void Scene::Register(Component& c) {
  c.serial_ = NextOrder();
  c.birth_ = buildingAt_ ? buildingAt_->birth : ++births_;
  components_.insert(PlaceFor(components_, c.serial_, [](const Component* k) { return k->serial_; }), &c);
  if (batchDepth_ > 0) {
    c.held_ = true;
    held_.push_back(&c);
    return;
  }
  GameObject& owner = c.gameObject();
  if (!owner.ActiveInHierarchy()) return;
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && owner.ActiveInHierarchy() && !c.live_) { c.SetLive(true); c.OnEnable(); }
}

void Scene::ReleaseHeld() {
  std::vector<Component*> held;
  held.swap(held_);
  for (Component* c : held) c->held_ = false;
  // Everything built in the batch exists now; wake it in creation order.
  for (Component* c : held) {
    if (c->destroyed_ || !c->gameObject().ActiveInHierarchy()) continue;
    if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
    if (c->enabled_ && !c->live_ && c->gameObject().ActiveInHierarchy()) { c->SetLive(true); c->OnEnable(); }
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(&object);
}

void Scene::Destroy(GameObject& object, float delay) {
  Ref<GameObject> target(&object);
  scheduler_.Invoke(nullptr, "Destroy", delay, [this, target] {
    if (GameObject* o = target.Get()) Destroy(*o);
  });
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->Name() == name && o->ActiveInHierarchy() && !o->destroyRequested_) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->Tag() == tag && o->ActiveInHierarchy() && !o->destroyRequested_) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->Tag() == tag && o->ActiveInHierarchy() && !o->destroyRequested_) out.push_back(o.get());
  return out;
}

namespace {

// The bit a component sets in its idle hooks when the phase's hook is not its own.
constexpr unsigned char IdleBit(int phase) { return static_cast<unsigned char>(1u << phase); }

}  // namespace

bool Scene::CreatedBefore(const Component* c, std::uint64_t serial) { return c->serial_ < serial; }

void Scene::AddToPhases(Component& c) {
  static_assert(IdleBit(kFixedUpdatePhase) == Component::kIdleFixedUpdate &&
                IdleBit(kUpdatePhase) == Component::kIdleUpdate && IdleBit(kLateUpdatePhase) == Component::kIdleLateUpdate);
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    if (c.idleHooks_ & IdleBit(phase)) continue;
    std::vector<Component*>& members = phaseMembers_[phase];
    members.insert(std::lower_bound(members.begin(), members.end(), c.serial_, CreatedBefore), &c);
    ++phaseEdits_[phase];
  }
}

void Scene::RemoveFromPhases(Component& c) {
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    std::vector<Component*>& members = phaseMembers_[phase];
    const auto at = std::lower_bound(members.begin(), members.end(), c.serial_, CreatedBefore);
    if (at == members.end() || *at != &c) continue;
    members.erase(at);
    ++phaseEdits_[phase];
  }
}

// Walks the phase's members in creation order. A hook may enable or disable others (the list changes under the
// walk): the walk then finds its place again by creation order, so each component is met once, and one that
// comes alive ahead of the walk is met this time, as it would be in a walk over every component.
template <class Hook>
void Scene::RunPhase(Phase phase, Hook hook) {
  std::vector<Component*>& members = phaseMembers_[phase];
  const unsigned char idleBit = IdleBit(phase);
  // Components created during the phase wait for the next frame.
  const std::uint64_t newest = births_;
  std::uint64_t edits = phaseEdits_[phase];
  std::uint64_t next = 0;  // the serial the walk goes on from
  bool foundIdle = false;
  for (std::size_t i = 0;; ++i) {
    if (phaseEdits_[phase] != edits) {
      edits = phaseEdits_[phase];
      i = static_cast<std::size_t>(std::lower_bound(members.begin(), members.end(), next, CreatedBefore) - members.begin());
    }
    if (i >= members.size()) break;
    Component* c = members[i];
    next = c->serial_ + 1;
    if (c->birth_ > newest || c->destroyed_ || c->held_ || !c->enabled_ || !c->gameObject().ActiveInHierarchy())
      continue;
    if (!c->started_) { c->started_ = true; c->Start(); }
    if (c->enabled_ && c->gameObject().ActiveInHierarchy()) {
      hook(*c);
      foundIdle = foundIdle || (c->idleHooks_ & idleBit) != 0;
    }
  }
  // A component found idle has already started (Start runs before its first hook), so leaving it out changes
  // nothing that it does.
  if (foundIdle) {
    std::erase_if(members, [idleBit](Component* c) { return (c->idleHooks_ & idleBit) != 0; });
    ++phaseEdits_[phase];
  }
}

void Scene::RunFixedUpdate() { RunPhase(kFixedUpdatePhase, [](Component& c) { c.FixedUpdate(); }); }
void Scene::RunUpdate() { RunPhase(kUpdatePhase, [](Component& c) { c.Update(); }); }
void Scene::RunLateUpdate() { RunPhase(kLateUpdatePhase, [](Component& c) { c.LateUpdate(); }); }

// Destroyed components were taken out of the phases when they stopped being live.
void Scene::ForgetDestroyed() {
  const auto destroyed = [](Component* c) { return c->destroyed_; };
  std::erase_if(components_, destroyed);
  std::erase_if(held_, destroyed);
}

// Ends an object and its subtree now: hooks first (children before parents), then the memory.
void Scene::DestroyNow(GameObject& object) {
  const std::vector<Transform*> children = object.transform().Children();
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (auto& owned : object.components_) {
    Component& c = *owned;
    if (c.destroyed_) continue;
    scheduler_.Forget(&c);
    if (c.live_) { c.SetLive(false); c.OnDisable(); }
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    object.lookups_.clear();
  }
  object.destroyRequested_ = true;
  object.life_.reset();
  object.transform().Detach();
}

void Scene::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    for (GameObject* o : batch)
      if (o->life_) DestroyNow(*o);
    ForgetDestroyed();
    std::erase_if(objects_, [](const auto& o) { return !o->life_; });
  }
  if (reloadRequested_) {
    reloadRequested_ = false;
    Clear();
    Build();
  }
}

void Scene::Clear() {
  for (const auto& o : objects_)
    if (o->life_ && o->transform().Parent() == nullptr) DestroyNow(*o);
  for (const auto& o : objects_)
    if (o->life_) DestroyNow(*o);
  pendingDestroy_.clear();
  components_.clear();
  held_.clear();
  for (auto& members : phaseMembers_) members.clear();
  objects_.clear();
}

void Scene::Build() {
  if (!builder_) return;
  Batch batch(*this);
  builder_(*this);
}

void Scene::PutService(const void* type, void* service) {
  if (!services_.empty()) {
    const std::size_t mask = services_.size() - 1;
    for (std::size_t i = ServiceSlotOf(type, mask); services_[i].type; i = (i + 1) & mask)
      if (services_[i].type == type) {
        services_[i].service = service;
        return;
      }
  }
  if ((serviceCount_ + 1) * 2 > services_.size()) {
    std::vector<ServiceSlot> old;
    old.swap(services_);
    services_.resize(std::max<std::size_t>(32, old.size() * 2));
    serviceCount_ = 0;
    for (const ServiceSlot& slot : old)
      if (slot.type) PutService(slot.type, slot.service);
  }
  const std::size_t mask = services_.size() - 1;
  std::size_t i = ServiceSlotOf(type, mask);
  while (services_[i].type) i = (i + 1) & mask;
  services_[i] = {type, service};
  ++serviceCount_;
}

}  // namespace engine
