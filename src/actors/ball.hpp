// The match ball: its court slot, the fall prediction laid out as fifteen reused markers, the key that tells
// the CPU who controls the ball, its collision sounds and score kind, and the body modes (free, held) the
// characters and the match controller switch it between. Also the court-side enumerations that go with it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "actors/character.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collider_3d.hpp"

namespace hoopduel {

enum class SideOfPlayer { Right = 0, Left = 1, None = 2 };

class Ball : public Character {
 public:
  static constexpr int kMarkers = 15;
  static constexpr float kProbeRadius = 0.3f;

  std::vector<engine::GameObject*> Markers;  // the markers, at least kMarkers, each with a MarkerFlag
  engine::Vector2 PredictedGroundPoint{};
  bool isHeld = false;
  Character* LastHand = nullptr;
  engine::Vector2 PredictedLanding{};
  std::vector<std::function<void()>> PredictionSteps;
  std::function<std::string()> controlKeyBuilder;
  int CourtSlots = 12;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerExit(engine::Collider3D& other) override;

  void GetStatus() override { UpdateCourtSlot(); }
  void CalculateStatus() override;
  void Move() override {}

  void UpdateCourtSlot();
  void PredictionFall();
  void HideMarkers();
  bool PathCrossesCpuZone() const;

  void PredictPath();
  void PredictPathWhileProtecting();
  void HidePrediction();
  void ProtectPrediction() {}

  void UseHolderKey();
  void UseHolderAndEdgeKey();
  void ClearControlKey();
  std::string ControlKey();
  std::string HolderKey();
  std::string HolderAndEdgeKey();

  void OnRoundReset();

  // Held: still, kinematic, a trigger, carried at `holder`'s hand point. Free: simulated in the play area again.
  void TakeTo(Character& holder, engine::Transform& hand);
  void Release();

  engine::CircleCollider2D* Circle() const { return circle_; }
  engine::SphereCollider* Sphere() const { return sphere_; }

 private:
  float PosInit = 0;
  engine::CircleCollider2D* circle_ = nullptr;
  engine::SphereCollider* sphere_ = nullptr;

  void HideMarkersFrom(int first);
};

}  // namespace hoopduel
