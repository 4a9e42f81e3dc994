// Multicast callbacks. Adding appends; removing takes out the last handler that matches; invoking runs a
// snapshot of the list, so a handler that removes itself (or clears the event) does not stop later ones.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  // A member function of an object: compared by object and function, so it can be removed without a token.
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Append(Handler{target, MethodKey(method), &typeid(method),
                   [target, method](Args... args) { (target->*method)(args...); }});
  }
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    RemoveLast(Handler{target, MethodKey(method), &typeid(method), {}});
  }

  // A free function, compared by address.
  void Add(void (*function)(Args...)) {
    Append(Handler{nullptr, FunctionKey(function), &typeid(function), function});
  }
  void Remove(void (*function)(Args...)) {
    RemoveLast(Handler{nullptr, FunctionKey(function), &typeid(function), {}});
  }

  // Any callable, compared by the owner it is filed under; RemoveOwner drops every handler of that owner.
  void Add(const void* owner, std::function<void(Args...)> callable) {
    Append(Handler{owner, {}, nullptr, std::move(callable)});
  }
  void RemoveOwner(const void* owner) {
    auto next = std::make_shared<List>(*handlers_);
    std::erase_if(*next, [owner](const Handler& h) { return h.target == owner; });
    handlers_ = std::move(next);
  }

  void Invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = handlers_;
    for (const Handler& h : *snapshot) h.call(args...);
  }

  void Clear() { handlers_ = std::make_shared<const List>(); }
  std::size_t Count() const { return handlers_->size(); }
  bool Empty() const { return handlers_->empty(); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    const void* target;
    Key key;
    const std::type_info* kind;  // type of the member or function pointer; null for owner-filed callables
    std::function<void(Args...)> call;

    bool Matches(const Handler& o) const {
      return target == o.target && kind != nullptr && o.kind != nullptr && *kind == *o.kind && key == o.key;
    }
  };
  using List = std::vector<Handler>;

  template <class M>
  static Key MethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large for an event key");
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  static Key FunctionKey(void (*function)(Args...)) { return MethodKey(function); }

  void Append(Handler h) {
    auto next = std::make_shared<List>(*handlers_);
    next->push_back(std::move(h));
    handlers_ = std::move(next);
  }
  void RemoveLast(const Handler& probe) {
    for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
      if (!it->Matches(probe)) continue;
      auto next = std::make_shared<List>(*handlers_);
      next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
      handlers_ = std::move(next);
      return;
    }
  }

  // Copy-on-write list: invoking takes a cheap snapshot (one shared pointer copy).
  std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
};

}  // namespace engine
