/*
 * Answers whether any key or button bound to one action is held, newly pressed or fully let go.
 * Member presents keys, then buttons, as one index range over the Input state, and Held, Down and
 * Up scan it until an entry decides. A pad of 0 or more empties the key part and sends button
 * queries to that pad.
 */
#include "engine/input/input_binding.hpp"

#include <algorithm>

namespace engine {
namespace {

// The members of a binding, keys and buttons alike, as positions in one list; with a pad, its buttons on that
// pad alone.
struct Member {
  const InputBinding& b;
  const Input& in;
  int pad = -1;
  std::size_t Keys() const { return pad < 0 ? b.keys.size() : 0; }
  std::size_t Count() const { return Keys() + b.buttons.size(); }
  bool IsKey(std::size_t i) const { return i < Keys(); }
  PadButton Button(std::size_t i) const { return b.buttons[i - Keys()]; }
  bool Held(std::size_t i) const {
    return IsKey(i) ? in.GetKey(b.keys[i]) : pad < 0 ? in.GetButton(Button(i)) : in.GetPadButton(pad, Button(i));
  }
  bool Before(std::size_t i) const {
    return IsKey(i)  ? in.WasKeyHeld(b.keys[i])
           : pad < 0 ? in.WasButtonHeld(Button(i))
                     : in.WasPadButtonHeld(pad, Button(i));
  }
  bool Pressed(std::size_t i) const {
    return IsKey(i)  ? in.GetKeyDown(b.keys[i])
           : pad < 0 ? in.GetButtonDown(Button(i))
                     : in.GetPadButtonDown(pad, Button(i));
  }
  bool Released(std::size_t i) const {
    return IsKey(i) ? in.GetKeyUp(b.keys[i]) : pad < 0 ? in.GetButtonUp(Button(i)) : in.GetPadButtonUp(pad, Button(i));
  }

  // Skips self by position, so an entry's own state never blocks its own edge.
  template <class Test>
  bool AnyOther(std::size_t self, Test test) const {
    for (std::size_t j = 0; j < Count(); ++j)
      if (j != self && test(j)) return true;
    return false;
  }
};

}  // namespace

bool InputBinding::Held(const Input& input, int pad) const {
  const Member m{*this, input, pad};
  for (std::size_t i = 0; i < m.Count(); ++i)
    if (m.Held(i)) return true;
  return false;
}

// Others are judged by the start of the frame: two members pressed together still count as a
// press, while one held at the start blocks it even if released meanwhile.
bool InputBinding::Down(const Input& input, int pad) const {
  const Member m{*this, input, pad};
  for (std::size_t i = 0; i < m.Count(); ++i)
    if (m.Pressed(i) && !m.AnyOther(i, [&](std::size_t j) { return m.Before(j); })) return true;
  return false;
}

// Others are judged by their present state, so releasing the last two together counts.
bool InputBinding::Up(const Input& input, int pad) const {
  const Member m{*this, input, pad};
  for (std::size_t i = 0; i < m.Count(); ++i)
    if (m.Released(i) && !m.AnyOther(i, [&](std::size_t j) { return m.Held(j); })) return true;
  return false;
}

}  // namespace engine
