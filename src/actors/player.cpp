/*
 * Steers a human player: turns keys, pads and on-screen buttons into movement, jumps, swings,
 * throws and dunks. Update collects input once per frame, while Move applies it in the physics
 * step; a jump key is latched between the two so that it is neither lost nor used twice. Direction
 * input only sets Velocity and flags, which Move then hands to the body. Timed actions such as the
 * slam dunk and the stun live in OnAction and replace the normal movement for as long as one is
 * registered. Animation callbacks, wired in Start, release ground throws and end swings.
 */
#include "actors/player.hpp"

#include <cmath>
#include <utility>

#include "actors/dunk_waypoint.hpp"
#include "actors/ball.hpp"
#include "actors/button_control.hpp"
#include "actors/sensors/player_slam_dunk_zone.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "match/match_controller.hpp"
#include "engine/audio/sound_player.hpp"
#include "actors/game_controls.hpp"

namespace hoopduel {
namespace {

constexpr float kSlamDunkSeconds = 2.0f;
// With zero seconds the first tick already satisfies elapsed >= seconds, so a stun ends in the
// first Move that runs it.
constexpr float kStunSeconds = 0.0f;
// The player's slots are counted from a little inside the court's right edge.
constexpr float kSlotEdgeInset = 0.3f;
constexpr float kAirborneHeight = 0.5f;

}  // namespace

void Player::InitKey() {
  for (const char* key : {Key_Contact_1, Key_Contact_2, Key_Contact_3, Key_Contact_4}) BodyContacts[key] = 0;
}

void Player::Start() {
  // The base step comes first because it fetches AnimState, which the callbacks below are attached
  // to.
  Character::Start();
  if (AnimState) {
    engine::TrackCallbacks& on = AnimState->callbacks;
    on.Complete.Add(this, [this](engine::TrackEntry& e) { OnComplete(e); });
    on.Start.Add(this, [this](engine::TrackEntry& e) { OnStartAnim(e); });
    on.Interrupt.Add(this, [this](engine::TrackEntry& e) { OnInterrupt(e); });
    on.Dispose.Add(this, [this](engine::TrackEntry& e) { OnDispose(e); });
    on.EventFired.Add(this, [this](engine::TrackEntry& e, const engine::AnimationEvent& ev) { OnEvent(e, ev); });
  }
  const char* targetTag = side == CourtSide::Left ? "TargetPlayer" : "TargetCPU";
  if (const engine::GameObject* target = scene().FindWithTag(targetTag)) TargetHoop = target->transform().Position();
  else engine::log::Warn("no object tagged {}: the player's shots aim at the court's centre", targetTag);
  Init();
  if (auto* match = scene().Service<MatchController>()) match->eventRoundReset.Add(this, &Player::OnRoundReset);
  WireButtons();
  const MatchController* match = scene().Service<MatchController>();
  const float width = match ? match->ScreenWidth : 0;
  SlotWidth = width / static_cast<float>(CourtSlots);
  // Slots are counted from the edge behind the hoop he attacks: with a width of 20 that is 9.7 for
  // the left side and -9.7 for the right.
  PosInit = width * 0.5f - kSlotEdgeInset;
  if (side == CourtSide::Right) PosInit = -PosInit;
}

void Player::OnDestroy() {
  // Undoes the registration made in Start, so that a round reset does not call a destroyed player.
  if (auto* match = scene().Service<MatchController>()) match->eventRoundReset.Remove(this, &Player::OnRoundReset);
}

void Player::Init() {
  RegisteredActions.emplace(Key_Slam_Dunk,
                            CharacterAction([this] { OnTriggerSlamDunk(); }, [this] { OnActionSlamDunk(); },
                                            [this] { OnEndSlamDunk(); }, kSlamDunkSeconds));
  RegisteredActions.emplace(Key_Stun, CharacterAction([this] { OnTriggerStun(); }, [this] { OnStartTriggerStun(); },
                                                      [this] { OnEndTriggerStun(); }, kStunSeconds));
}

void Player::WireButtons() {
  if (btn_Right) {
    btn_Right->AddDown(this, &Player::MoveRight);
    btn_Right->AddUp(this, &Player::UnMoveRight);
  }
  if (btn_Left) {
    btn_Left->AddDown(this, &Player::MoveLeft);
    btn_Left->AddUp(this, &Player::UnMoveLeft);
  }
  if (btn_Jump) btn_Jump->AddDown(this, &Player::Jump);
  if (btn_Swing) btn_Swing->AddDown(this, &Player::Swing);
}

// --- buttons and keys ---------------------------------------------------------------------------------------

void Player::MoveLeft() {
  buttonsHeld_.left = true;
  PressDirection(-1);
}

void Player::MoveRight() {
  buttonsHeld_.right = true;
  PressDirection(+1);
}

void Player::UnMoveLeft() {
  buttonsHeld_.left = false;
  FollowHeldDirections();
}

void Player::UnMoveRight() {
  buttonsHeld_.right = false;
  FollowHeldDirections();
}

void Player::PressDirection(int direction) {
  lastPressed_ = direction;
  FollowHeldDirections();
}

void Player::FollowHeldDirections() {
  // Keys and on-screen buttons count alike, and with both directions held the later press wins.
  // Holding left and then pressing right gives 1; letting go of right gives -1 again, because left
  // is still held.
  const bool left = keysHeld_.left || buttonsHeld_.left, right = keysHeld_.right || buttonsHeld_.right;
  const int direction = (lastPressed_ > 0 && right) || (right && !left) ? 1 : left ? -1 : 0;
  if (direction == 0) {
    // Only on the ground: in the air RunJumpPhases chooses the state.
    if (isGround) CurrentState = CharacterState::idle;
    StopWalking();
    return;
  }
  Velocity = {direction * speed, 0};
  isMoveRight = direction > 0;
  isMoveLeft = direction < 0;
}

void Player::StopWalking() {
  isMoveRight = false;
  isMoveLeft = false;
  Velocity = {};
}

void Player::Jump() {
  if (OnGroundFree()) TakeOff();
}

void Player::TakeOff() {
  m_timeStartJump = timeStartJump;
  if (Body) Body->SetVelocity({Body->Velocity().x, Force});
  // Cleared by hand, since the ground is probed only at the start of a step. A Move that has just
  // called this then goes straight on to its airborne branch.
  isGround = false;
  isStartJump = true;
  engine::TraceEvent(scene(), "player_jump");
}

// One button, three meanings: a throw when grounded with the ball, a swing when grounded without
// it, and a dunk or in-air throw when jumping with it. On the ground, isJumpGround and
// isActiveHand block a repeat until the animation callbacks clear them.
void Player::Swing() {
  if (isGround && isBall) {
    if (isJumpGround) return;
    CurrentState = CharacterState::throw1;
    isJumpGround = true;
  } else if (isGround) {
    if (isActiveHand) return;
    engine::PlaySound(scene(), "swing");
    CurrentState = CharacterState::swing;
    isActiveHand = true;
  } else if (isBall && isStartJump) {
    engine::PlaySound(scene(), "jump");
    if (PlayerSlamDunkZone* zone = ArmedSlamDunkZone()) zone->StartSlamDunk();
    else isPullBall = true;
  }
}

SideButtons Player::ReadControls() const {
  if (controls) return controls->Read(scene());
  const auto* input = scene().Service<engine::Input>();
  if (!input) return {};
  const GameControls& keys = GameControls::Of(scene());
  return SideBindings::Read(keys.Left, keys.Right, keys.Jump, keys.Swing, *input);
}

void Player::LatchJumpKey() {
  // Move and Update can both see the same press within one frame. Without the frame stamp, Update
  // would arm again a press that Move has just used, and the next physics step would take it for a
  // new one.
  if (!ReadControls().jumpDown || jumpKeyFrame_ == time().frameCount) return;
  jumpKeyPending_ = true;
  jumpKeyFrame_ = time().frameCount;
}

void Player::Update() {
  // A press made while the match is frozen or counting down is not kept for later.
  if (MatchRunning()) LatchJumpKey();
  else jumpKeyPending_ = false;
  ShowPossession();
  ReadKeyboard();
}

void Player::ShowPossession() {
  // Refreshed only while he holds the ball, so this method leaves the score kind of a shot alone
  // once the ball has left him.
  if (isBall) SetUpTypeScoreJump();
  if (PossessionIcon) PossessionIcon->sprite = PossessionPictures[isBall ? 0 : 1];
}

void Player::ReadKeyboard() {
  if (!controls && !scene().Service<engine::Input>()) return;
  const SideButtons buttons = ReadControls();
  const HeldDirections held{buttons.leftHeld, buttons.rightHeld};
  // Directions are followed only on a press or a change. Doing it every frame would, with nothing
  // held, set a grounded player to idle and wipe out a running swing or throw state.
  const bool changed = held.left != keysHeld_.left || held.right != keysHeld_.right;
  keysHeld_ = held;
  if (buttons.leftDown) PressDirection(-1);
  if (buttons.rightDown) PressDirection(+1);
  else if (changed) FollowHeldDirections();
  // Comes last, so that a direction key released in the same frame cannot overwrite the swing
  // state with idle.
  if (buttons.swingDown) Swing();
}

// --- physics step -------------------------------------------------------------------------------------------

void Player::CalculateStatus() {
  UpdateCourtSlot();
  Character::CalculateStatus();
  // heightAboveGround was measured by GetStatus earlier in the same step.
  airState = heightAboveGround >= kAirborneHeight ? AirState::Jump : AirState::Ground;
}

void Player::UpdateCourtSlot() { CourtSlot = SlotFromOwnEdge(transform().Position().x); }

void Player::Move() {
  LatchJumpKey();
  // The press is used up here even if he cannot jump now, so one made in mid-air does not fire on
  // landing.
  const bool jumpKey = std::exchange(jumpKeyPending_, false);
  if (!OnAction.Empty()) {
    // A timed action steers the player for as long as it lasts.
    OnAction.Invoke(time().deltaTime);
  } else {
    if (jumpKey && OnGroundFree()) TakeOff();
    if (isGround) {
      // A swing or ground throw in progress keeps its own state; picking a walking state would cut
      // its animation off.
      if (!isActiveHand && !isJumpGround) PickWalkingState();
    } else {
      isActiveHand = false;
      // A ground throw also lifts him off the floor, so isJumpGround keeps the jump phases from
      // replacing throw1.
      if (!isJumpGround && isStartJump) RunJumpPhases();
    }
  }
  // Only the sideways speed is imposed; the vertical one stays with the jump and gravity.
  if (Body) Body->SetVelocity({Velocity.x, Body->Velocity().y});
}

// move1 walks backwards, move2 towards the hoop he attacks.
void Player::PickWalkingState() {
  const bool back = side == CourtSide::Left ? isMoveLeft && !isMoveRight : isMoveRight && !isMoveLeft;
  const bool forth = side == CourtSide::Left ? isMoveRight && !isMoveLeft : isMoveLeft && !isMoveRight;
  if (back) CurrentState = CharacterState::move1;
  else if (forth) CurrentState = CharacterState::move2;
  else if (!isMoveLeft && !isMoveRight) CurrentState = CharacterState::idle;
}

// Take-off, then rising or falling. An in-air throw leaves at the first rising step after the take-off; one
// still waiting when the player starts to fall is dropped.
void Player::RunJumpPhases() {
  // The test includes zero, so even a timeStartJump of 0 gives one step of jump1. With 0.05 and
  // steps of 0.02 the timer goes 0.03, 0.01, -0.01: three steps of jump1, and the fourth moves on.
  if (m_timeStartJump >= 0) {
    CurrentState = CharacterState::jump1;
    m_timeStartJump -= time().deltaTime;
    return;
  }
  // Without a body he counts as rising.
  if (!Body || Body->Velocity().y >= 0) {
    CurrentState = CharacterState::jump2;
    if (isPullBall && isBall) {
      isBall = false;
      if (auto* match = scene().Service<MatchController>()) match->HumanThrowBall(*this);
      isPullBall = false;
    }
  } else {
    CurrentState = CharacterState::jump3;
    isPullBall = false;
  }
}

void Player::SetUpTypeScore() { SetUpTypeScoreJump(); }

// A shot from beyond four slots of the far edge (the one behind the hoop he attacks) is worth three.
void Player::SetUpTypeScoreJump() {
  // The left side goes by the slot the ball itself carries; the right side has to measure the ball
  // from its own edge.
  if (side == CourtSide::Left) return Character::SetUpTypeScoreJump();
  const MatchController* match = scene().Service<MatchController>();
  const Character* ball = match ? match->Ball : nullptr;
  type = ball && SlotFromOwnEdge(ball->transform().Position().x) > 4 ? BasketKind::Point_3 : BasketKind::Point_2;
}

// The cast drops the fraction, and abs makes both sides count upwards. With PosInit -9.7 and slots
// 2 wide, a ball at x 0 is in slot 4 and worth two; at x 0.5 it is in slot 5 and worth three.
int Player::SlotFromOwnEdge(float x) const { return std::abs(static_cast<int>((PosInit - x) / SlotWidth)); }

// The event names have to match those in the animation data; any other combination is ignored.
void Player::OnEvent(engine::TrackEntry& entry, const engine::AnimationEvent& event) {
  const std::string& animation = entry.Name();
  if (animation == "swing" && event.name == "atk") {
    if (BoxHurt) BoxHurt->SetActive(true);
    canHurt = true;
  } else if (animation == "throw1" && event.name == "move") {
    if (Body) Body->SetVelocity({Body->Velocity().x, ForceJumpOnGround});
  } else if (animation == "throw1" && event.name == "atk") {
    // isBall is checked again because he may have been stunned out of the ball since the throw
    // began.
    if (auto* match = scene().Service<MatchController>(); isBall && match) match->HumanThrowBall(*this);
  }
}

// --- the ball -----------------------------------------------------------------------------------------------

void Player::CatchBall() {
  MatchController* match = scene().Service<MatchController>();
  Ball* ball = match ? match->GetBall() : nullptr;
  if (!ball || !HandPoint) return;
  Character* rival = side == CourtSide::Left ? match->AI : match->Player;
  // Two humans reaching a free ball in the same step: a coin flip gives it to one (else the later always won).
  if (const auto* human = dynamic_cast<const Player*>(rival);
      human && human->isBall && human->caughtAt_ == time().fixedTime && random().Range(0, 2) == 0)
    return;
  ball->TakeTo(*this, HandPoint->transform());
  isBall = true;
  // Physics time marks the step of the catch, which lets a human rival's CatchBall recognise a
  // tie. In a later step the ball simply changes hands.
  caughtAt_ = time().fixedTime;
  if (rival) rival->isBall = false;
}

// A stunned player loses the ball, which pops up out of his hand; he himself is not pushed.
void Player::KnockBack() {
  if (!isBall) return;
  // Possession ends even when no ball object can be found.
  isBall = false;
  MatchController* match = scene().Service<MatchController>();
  Ball* ball = match ? match->GetBall() : nullptr;
  if (!ball) return;
  ball->Release();
  if (ball->Body) ball->Body->AddForce({0, 1}, engine::ForceMode2D::Force);
}

// --- timed actions ------------------------------------------------------------------------------------------

void Player::OnActionWithKey(const std::string& key) {
  const auto found = RegisteredActions.find(key);
  if (found == RegisteredActions.end()) {
    engine::log::Warn("the player has no action \"{}\"; the sensor that sent it is set up wrong", key);
    return;
  }
  const CharacterAction& action = found->second;
  if (action.typeAction == ActionKind::Update) StartContinuousAction(action.ActionStart, action.ActionUpdate);
  else if (action.typeAction == ActionKind::Action)
    StartTimedAction(action.ActionStart, action.ActionUpdate, action.ActionEnd, action.time);
}

void Player::StartContinuousAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update) {
  if (start) start();
  // A new continuous action replaces the one before it; the two never run side by side.
  OnMove.Clear();
  if (update) OnMove.Add(this, update);
}

void Player::StartTimedAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update,
                              const CharacterAction::Operation& remove, float seconds) {
  if (start) start();
  // The start step runs at once, the update from the next time Move invokes OnAction.
  SetupTimer(seconds, [update](float) { if (update) update(); }, remove);
}

// Registers a ticking timer in OnAction and returns the function that ends it, so a caller can
// also finish the action early.
std::function<void()> Player::SetupTimer(float seconds, std::function<void(float)> tick,
                                         std::function<void()> expire) {
  struct Timer {
    float elapsed = 0;
  };
  auto timer = std::make_shared<Timer>();
  // The timer's address serves only as a unique key for removal. The tick callback holds the
  // shared pointer, which keeps the timer alive while it is registered.
  const void* owner = timer.get();
  std::function<void()> expiry = [this, owner, expire = std::move(expire)] {
    // Removed before `expire` runs, so the ending code finds this action already gone.
    OnAction.RemoveOwner(owner);
    if (expire) expire();
  };
  OnAction.Add(owner, [timer, seconds, tick = std::move(tick), expiry](float dt) {
    timer->elapsed += dt;
    if (tick) tick(dt);
    if (timer->elapsed >= seconds) expiry();
  });
  return expiry;
}

PlayerSlamDunkZone* Player::ArmedSlamDunkZone() const {
  for (PlayerSlamDunkZone* zone : SlamDunkZones)
    if (zone && zone->Armed) return zone;
  return nullptr;
}

void Player::OnTriggerSlamDunk() {
  CurrentState = CharacterState::jump2_slamdunk;
  i = 0;
  if (!Body) return;
  // Out of the simulation, gravity does not pull against the positions that OnActionSlamDunk sets.
  Body->SetSimulated(false);
  Body->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY);
}

void Player::OnActionSlamDunk() {
  // Past the last waypoint, or at an empty entry, he stays where he is until the timer runs out.
  if (i >= DunkWaypoints.size() || !DunkWaypoints[i]) return;
  DunkWaypoint& waypoint = *DunkWaypoints[i];
  const engine::Vector2 here = transform().Position();
  const engine::Vector2 there = waypoint.transform().Position();
  // Relies on MoveTowards landing exactly on the waypoint. Arriving takes a step of its own: he
  // reaches the point in one step, and OnArrive runs in the next.
  if (here == there) {
    waypoint.OnArrive();
    ++i;
    return;
  }
  CurrentState = CharacterState::jump2_slamdunk;
  // At a `time` of 5 and steps of 0.02 he covers 0.1 units per step.
  transform().SetPosition(engine::Vector2::MoveTowards(here, there, time().deltaTime * waypoint.time));
}

void Player::OnEndSlamDunk() {
  if (!Body) return;
  Body->SetSimulated(true);
  Body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
}

void Player::OnTriggerStun() {
  isAction = true;
  isStun = true;
  KnockBack();
  Velocity = {};
}

void Player::OnEndTriggerStun() {
  isAction = false;
  isStun = false;
}

void Player::OnRoundReset() {
  isBall = false;
  Velocity = {};
  // Clearing drops a running timer without calling its end function, so a dunk cut short here
  // never reaches OnEndSlamDunk. That is why the body's simulation and constraints are restored
  // below.
  OnAction.Clear();
  CurrentState = CharacterState::idle;
  DunkWaypoints.clear();
  if (Body) {
    Body->SetVelocity({});
    Body->SetSimulated(true);
    Body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  }
  // Set directly, because SetUpAnimation does not run while the match is frozen or waiting for the
  // start.
  if (AnimState) AnimState->SetAnimation(0, "idle", true);
}

}  // namespace hoopduel
