// The base of the three moving actors (player, CPU, ball): the physics body, the animation state and its
// callbacks, the ground probe, the five-step pipeline run every physics step, and the shot's score kind.
#pragma once

#include <optional>
#include <string>

#include "actors/character_state.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "match/basket_kind.hpp"

namespace hoopduel {

class Character : public engine::Component {
 public:
  BasketKind type = BasketKind::Point_2;
  CharacterState CurrentState = CharacterState::None;
  CharacterState PreviousState = CharacterState::None;
  engine::AnimationState* AnimState = nullptr;
  engine::SkeletonAnimation* AnimationHandle = nullptr;
  Ground CurrentGround = Ground::Ground_1;
  engine::LayerMask LayerGround = engine::LayerBit(layers::kGround);
  engine::Rigidbody2D* Body = nullptr;
  engine::Vector2 Velocity{};
  float Force = 0;
  float ForceJumpOnGround = 0;
  float Bounce = 0;
  float heightAboveGround = 0;
  float StandingProbeDistance = 0;
  bool isStartJump = false;
  bool isBall = false;
  bool isGround = false;
  bool isJumpGround = false;
  bool isActiveHand = false;
  bool isMoveRight = false;
  bool isMoveLeft = false;
  bool isPullBall = false;
  bool canHurt = false;
  bool isStun = false;
  float timeStartJump = 0;
  engine::GameObject* BoxHurt = nullptr;
  float speed = 0;
  float GroundProbeLength = 0;
  std::string KeyInput;
  int CourtSlot = 0;
  float AimScatter = 0;
  float PercentageDistance = 0;
  // What a throw by this actor needs from it: the point it aims at and the width of one court slot. Each
  // thrower (player, CPU) sets them at its creation.
  engine::Vector2 TargetHoop{};
  float SlotWidth = 1;

  // The match controller's pointers to this actor go with it.
  ~Character() override;

  // The creation step: runs before the actor's first physics step, once every object of the scene exists.
  void Start() override;
  // The physics-step pipeline.
  void FixedUpdate() final;

  virtual void ReadInput();
  virtual void Move() {}
  virtual void CalculateStatus();
  virtual void GetStatus();
  virtual void SetUpAnimation();
  virtual void CatchBall() {}
  virtual void OnComplete(engine::TrackEntry& entry);
  virtual void KnockBack();
  virtual void OnEvent(engine::TrackEntry&, const engine::AnimationEvent&) {}
  virtual void Reset() {}
  virtual BasketKind GetTypeScore() const { return type; }
  virtual void SetUpTypeScore();
  virtual void SetUpTypeScoreJump();
  virtual void Destroy();

  void PlayAnimation();
  void OnStartAnim(engine::TrackEntry&) {}
  void OnInterrupt(engine::TrackEntry& entry);
  void OnDispose(engine::TrackEntry& entry);

 protected:
  float m_timeStartJump = 0;
  float jumpTimer = 0;

  // Whether the pipeline runs this step: not paused, not over, not waiting for the start.
  bool MatchRunning() const;

  // The first ground hit straight below the actor within `length`; none if nothing.
  std::optional<engine::RaycastHit2D> ProbeGround(float length) const;

 private:
  // Interrupt and dispose cut a swing or a ground throw short the same way.
  void CutShort(const engine::TrackEntry& entry);
};

}  // namespace hoopduel
