// The court's one door to the game around it: the front end implements MatchHost and registers it as a scene
// service; the court asks it whether play is frozen and tells it what happened on court, and never more.
#pragma once

#include <string>

#include "engine/core/scene.hpp"

namespace hoopduel {

class EquipmentSkin;

// The final score of a match, as the court saw it.
struct MatchScore {
  int playerPoints = 0;
  int cpuPoints = 0;
};

class MatchHost {
 public:
  virtual ~MatchHost() = default;

  // Paused or over: the clock and the characters stand still.
  virtual bool MatchFrozen() const = 0;
  // The clock ran out with one side ahead.
  virtual void MatchOver(MatchScore score) = 0;
  // The REPLAY of a finished match starts now: whatever covered the court goes and play may run again.
  virtual void MatchRestarting() = 0;
  // The drawn level's behaviour script could not be read, so that match does not start.
  virtual void OpponentRefused(const std::string& fault) = 0;
  // A new CPU character stands on court; `outfit` is what its looks are put on (null if it has no rig).
  virtual void OpponentCreated(EquipmentSkin* outfit) = 0;
};

// The scene's host; null when the court runs on its own (tests, tools).
inline MatchHost* HostOf(const engine::Scene& scene) { return scene.Service<MatchHost>(); }

inline bool MatchFrozen(const engine::Scene& scene) {
  const MatchHost* host = HostOf(scene);
  return host && host->MatchFrozen();
}

}  // namespace hoopduel
