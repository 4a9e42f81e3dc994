// What the court shows and does not play, never touching a body, the match's random numbers or the trace: the
// ball's shadow, a basket's sparks, net, camera punch, dunk freeze, digits and crowd, a miss's groan, clock, buzzer.
#pragma once

#include <array>
#include <random>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
struct Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace hoopduel {

class CleanShotFlash;
class HoopSensor;
class MatchController;
class SlamDunkBurst;

// A soft shadow on the floor under its target, smaller and fainter the higher the target flies.
class FloorShadow : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float floorY = 0;
  float fadeHeight = 5;    // world units above the floor where the shadow has gone
  engine::Vector2 size{};  // with the target on the floor

  void LateUpdate() override;
};

// How hard a basket lands: sparks thrown, how far and how long the camera is punched, and how far it closes
// in on the hoop (a dunk's moment).
struct BasketReward {
  int sparks = 0;
  float punch = 0;    // world units
  float seconds = 0;  // of the punch and the net's swish
  float zoom = 0;     // of the view's height, at the punch's start
};
enum class RewardKind { Two, Three, Clean, Dunk };
BasketReward RewardOf(RewardKind kind);

class CourtFeedback : public engine::Component {
 public:
  // One hoop as the feedback sees it: where its ring is, its net, and the effects that tell a basket's kind.
  struct Hoop {
    engine::Transform* ring = nullptr;
    engine::GameObject* net = nullptr;
    CleanShotFlash* clean = nullptr;
    SlamDunkBurst* dunk = nullptr;
    const HoopSensor* sensor = nullptr;  // its rim-touch key tells a shot off the rim
  };
  std::array<Hoop, 2> hoops{};  // the player's own (where the CPU scores) and the CPU's
  engine::TextureId spark = engine::kNoTexture;
  float redClockFrom = 10;    // seconds left
  // No camera punch, no freeze and no flashes (the clean-shot ring, the dunk burst), here or in the player's
  // settings; the sparks, the net and the digits still answer.
  bool reduceMotion = false;

  void Start() override;
  void LateUpdate() override;
  // The camera outlives the court (a reload builds a new one): it goes back to its place.
  void OnDestroy() override;

 private:
  struct Spark {
    engine::GameObject* object = nullptr;
    engine::Vector2 velocity{};
    float life = 0;
  };
  void Reward(int hoop, int points, engine::Text* digits);
  void Throw(const Hoop& hoop, int count);
  void MoveSparks(float dt);
  void MoveCamera(float dt);
  void ShowCamera(const engine::Camera& camera);
  void Swish(float dt);
  void Pop(float dt);
  void Clock();
  void Listen(float dt);
  void Play(const char* sound);
  bool Calm() const;
  void ShowFlashes(bool shown);
  void Freeze(bool frozen);

  MatchController* match_ = nullptr;
  std::vector<Spark> sparks_;
  std::minstd_rand random_{20261226};  // its own numbers: the match's stream is left alone
  std::array<int, 2> points_{};
  engine::Vector2 cameraHome_{};
  float cameraHeight_ = 0;
  float zoom_ = 0;
  float punch_ = 0, punchLeft_ = 0, punchSeconds_ = 1;
  engine::Vector2 punchDirection_{};
  std::array<float, 2> swish_{};
  float popLeft_ = 0;
  engine::Text* popping_ = nullptr;
  int popSize_ = 0;
  std::array<bool, 2> rimTouched_{};
  std::array<float, 2> missWait_{};  // seconds left for a shot off the rim to still drop
  float clockBefore_ = 0;
  float freezeLeft_ = 0;  // seconds the picture still stands still
  bool frozen_ = false;
};

}  // namespace hoopduel
