// The character a human steers, from either half of the court: the four buttons and the controls its side
// reads, walking, the jump phases, the swing with its live window, the ground and in-air throws, catching, the
// timed actions sensors start on him ("SlampDunk", "Stun") and the slam-dunk flight, the round reset and the
// possession icon.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/character.hpp"
#include "actors/side_controls.hpp"
#include "cpu/character_action.hpp"
#include "engine/core/event.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"

namespace hoopduel {

class DunkWaypoint;
class ButtonControl;
class PlayerSlamDunkZone;

enum class AirState { Ground = 0, Jump = 1 };

class Player : public Character {
 public:
  static constexpr const char* Key_Contact_1 = "Key_1";
  static constexpr const char* Key_Contact_2 = "Key_2";
  static constexpr const char* Key_Contact_3 = "Key_3";
  static constexpr const char* Key_Contact_4 = "Key_4";
  static constexpr const char* Key_Slam_Dunk = "SlampDunk";
  static constexpr const char* Key_Stun = "Stun";

  std::vector<PlayerSlamDunkZone*> SlamDunkZones;
  ButtonControl* btn_Right = nullptr;
  ButtonControl* btn_Left = nullptr;
  ButtonControl* btn_Swing = nullptr;
  ButtonControl* btn_Jump = nullptr;
  AirState airState = AirState::Ground;
  std::map<std::string, int> BodyContacts;
  engine::GameObject* HandPoint = nullptr;
  std::vector<DunkWaypoint*> DunkWaypoints;
  bool isAction = false;
  int CourtSlots = 12;
  engine::Image* PossessionIcon = nullptr;
  // The half he starts on: the left one attacks the right hoop (the single player), the right one the left hoop.
  CourtSide side = CourtSide::Left;
  // What steers him; null: the scene's controls (today's keys and pads of a single player).
  const SideControls* controls = nullptr;
  std::array<engine::TextureId, 2> PossessionPictures{};  // [0] while holding the ball, [1] otherwise

  void Awake() override { InitKey(); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CalculateStatus() override;
  void Move() override;
  void SetUpTypeScore() override;
  void SetUpTypeScoreJump() override;
  void CatchBall() override;
  void KnockBack() override;
  void OnEvent(engine::TrackEntry& entry, const engine::AnimationEvent& event) override;

  // The touch buttons: a press walks that way; a release walks the other way if it is still held.
  void MoveLeft();
  void MoveRight();
  void UnMoveLeft();
  void UnMoveRight();
  void Jump();
  void Swing();
  void UpdateCourtSlot();

  void ActiveActionWithKey(const std::string& key) { OnActionWithKey(key); }
  void OnActionWithKey(const std::string& key);
  void StartContinuousAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update);
  void StartTimedAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update,
                        const CharacterAction::Operation& remove, float seconds);
  // Runs `tick` every physics step for `seconds`, then `expire`; returns what ends it early.
  std::function<void()> SetupTimer(float seconds, std::function<void(float)> tick, std::function<void()> expire);
  // True when no timed action runs.
  bool TimedActionRunning() const { return !OnAction.Empty(); }
  bool IsSlamDunkArmed() const { return ArmedSlamDunkZone() != nullptr; }
  PlayerSlamDunkZone* ArmedSlamDunkZone() const;
  void SetContact(const std::string& key) { BodyContacts[key] = 1; }
  void ClearContact(const std::string& key) { BodyContacts[key] = 0; }
  void OnRoundReset();

  void OnTriggerSlamDunk();
  void OnActionSlamDunk();
  void OnEndSlamDunk();
  void OnTriggerStun();
  void OnStartTriggerStun() {}
  void OnEndTriggerStun();

 private:
  std::size_t i = 0;
  engine::Event<float> OnAction;
  engine::Event<> OnMove;
  std::map<std::string, CharacterAction> RegisteredActions;
  float PosInit = 0;
  // A J press waits here for the next physics step, so a frame with no step loses none and a frame with two
  // steps uses it once.
  bool jumpKeyPending_ = false;
  std::int64_t jumpKeyFrame_ = -1;
  // Which direction each source holds, and which was pressed last: the player walks the newest direction
  // still held, whatever comes up or goes down in between.
  struct HeldDirections {
    bool left = false, right = false;
  };
  HeldDirections keysHeld_, buttonsHeld_;
  int lastPressed_ = 0;  // -1 left, +1 right
  double caughtAt_ = -1;  // the step he last took the ball in

  void PressDirection(int direction);
  void FollowHeldDirections();

  void InitKey();
  void Init();
  void WireButtons();
  void StopWalking();
  void TakeOff();
  void LatchJumpKey();
  void PickWalkingState();
  void RunJumpPhases();
  void ReadKeyboard();
  SideButtons ReadControls() const;
  // The slot `x` stands in, counted from the edge behind this side's back.
  int SlotFromOwnEdge(float x) const;
  void ShowPossession();
  bool OnGroundFree() const { return isGround && !isJumpGround; }
};

}  // namespace hoopduel
