// The base of the contact sensors: a trigger area that turns what enters and leaves it into a key change on a
// character (the CPU's sensor flags and actions are set this way), and the CPU those sensors report to.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.hpp"

namespace hoopduel {

class AI;
class Character;

class ContactSensor : public engine::Component {
 public:
  std::string key;
  Character* character = nullptr;

  // Once per object that comes in and once when it has gone again: a character is a box and a head circle,
  // and each of its colliders reports on its own.
  virtual void OnEnterZone(engine::Collider2D&) {}
  virtual void OnLeaveZone(engine::Collider2D&) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  // The CPU character the match controller holds now; null when there is none (or it is no CPU).
  AI* CurrentCpu() const;
  // `character` when it is a CPU.
  AI* CharacterCpu() const;
  static bool IsTagged(const engine::Collider2D& other, const char* tag);
  static bool IsBall(const engine::Collider2D& other);

 private:
  // How many colliders of each object overlap the zone now; an object is inside while its count is above 0.
  std::map<const engine::GameObject*, int> overlaps_;
};

}  // namespace hoopduel
