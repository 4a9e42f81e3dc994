#include "engine/input/input_binding.hpp"

#include <algorithm>

namespace engine {
namespace {

// The members of a binding, keys and buttons alike, as positions in one list.
struct Member {
  const InputBinding& b;
  const Input& in;
  std::size_t Count() const { return b.keys.size() + b.buttons.size(); }
  bool IsKey(std::size_t i) const { return i < b.keys.size(); }
  PadButton Button(std::size_t i) const { return b.buttons[i - b.keys.size()]; }
  bool Held(std::size_t i) const { return IsKey(i) ? in.GetKey(b.keys[i]) : in.GetButton(Button(i)); }
  bool Before(std::size_t i) const { return IsKey(i) ? in.WasKeyHeld(b.keys[i]) : in.WasButtonHeld(Button(i)); }
  bool Pressed(std::size_t i) const { return IsKey(i) ? in.GetKeyDown(b.keys[i]) : in.GetButtonDown(Button(i)); }
  bool Released(std::size_t i) const { return IsKey(i) ? in.GetKeyUp(b.keys[i]) : in.GetButtonUp(Button(i)); }

  template <class Test>
  bool AnyOther(std::size_t self, Test test) const {
    for (std::size_t j = 0; j < Count(); ++j)
      if (j != self && test(j)) return true;
    return false;
  }
};

}  // namespace

bool InputBinding::Held(const Input& input) const {
  const Member m{*this, input};
  for (std::size_t i = 0; i < m.Count(); ++i)
    if (m.Held(i)) return true;
  return false;
}

bool InputBinding::Down(const Input& input) const {
  const Member m{*this, input};
  for (std::size_t i = 0; i < m.Count(); ++i)
    if (m.Pressed(i) && !m.AnyOther(i, [&](std::size_t j) { return m.Before(j); })) return true;
  return false;
}

bool InputBinding::Up(const Input& input) const {
  const Member m{*this, input};
  for (std::size_t i = 0; i < m.Count(); ++i)
    if (m.Released(i) && !m.AnyOther(i, [&](std::size_t j) { return m.Held(j); })) return true;
  return false;
}

}  // namespace engine
