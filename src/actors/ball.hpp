// The match ball: its court slot, the fall prediction laid out as fifteen points, the key that tells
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
  static constexpr int kPathPoints = 15;
  static constexpr float kProbeRadius = 0.3f;

  // The predicted path: Path[0 … PathLength−1] are shown; the point where the path ends is not among them.
  std::array<engine::Vector2, kPathPoints> Path{};
  int PathLength = 0;
  // Set by the CPU's zones while a shown point lies in one of them.
  std::array<bool, kPathPoints> PathInCpuZone{};
  float PathPointRadius = 0.1f;  // what the CPU's zones test each point as: a circle of this radius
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
  void HidePath();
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

  void HidePathFrom(int first);
};

}  // namespace hoopduel
