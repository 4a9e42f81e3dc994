// The character the human steers: the four buttons and the desktop keys, walking, the jump phases, the swing
// with its live window, the ground and in-air throws, catching, the timed actions sensors start on him
// ("SlampDunk", "Stun") and the slam-dunk flight, the round reset and the possession icon.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/character.hpp"
#include "cpu/action_game.hpp"
#include "engine/core/event.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"

namespace hoopduel {

class Actions;
class ButtonControl;
class CheckWithSlampDunk;

enum class StatusPlayer { Ground = 0, Jump = 1 };

class Player : public Character {
 public:
  static constexpr const char* key_Collison_1 = "Key_1";
  static constexpr const char* key_Collison_2 = "Key_2";
  static constexpr const char* key_Collison_3 = "Key_3";
  static constexpr const char* key_Collison_4 = "Key_4";
  static constexpr const char* Key_Slamp_Dunk = "SlampDunk";
  static constexpr const char* Key_Stun = "Stun";

  std::vector<CheckWithSlampDunk*> ListCheckWithSlampDunk;
  ButtonControl* btn_Right = nullptr;
  ButtonControl* btn_Left = nullptr;
  ButtonControl* btn_Swing = nullptr;
  ButtonControl* btn_Jump = nullptr;
  StatusPlayer Status_Player = StatusPlayer::Ground;
  std::map<std::string, int> Collison_Body;
  engine::GameObject* PosHand = nullptr;
  std::vector<Actions*> ArrayAction;
  bool isAction = false;
  int CountSperateDistance = 12;
  engine::Image* ChangeStatus = nullptr;
  std::array<engine::TextureId, 2> ListStatus{};  // [0] while holding the ball, [1] otherwise

  void Awake() override { InitKey(); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CaculateStatus() override;
  void Move() override;
  void SetUpTypeScore() override;
  void CatchBall() override;
  void Force_Back() override;
  void OnEvent(engine::TrackEntry& entry, const engine::AnimationEvent& event) override;

  // The touch buttons: a press walks that way; a release walks the other way if it is still held.
  void MoveLeft();
  void MoveRight();
  void UnMoveLeft();
  void UnMoveRight();
  void Jump();
  void Swing();
  void LoadCurrPosionPlayer();

  void ActiveActionWithKey(const std::string& key) { OnActionWithKey(key); }
  void OnActionWithKey(const std::string& key);
  void StartActionUpdate(const ActionGame::Operation& start, const ActionGame::Operation& update);
  void StartAcionWithTime(const ActionGame::Operation& start, const ActionGame::Operation& update,
                          const ActionGame::Operation& remove, float seconds);
  // Runs `tick` every physics step for `seconds`, then `expire`; returns what ends it early.
  std::function<void()> SetupTimer(float seconds, std::function<void(float)> tick, std::function<void()> expire);
  // True when no timed action runs.
  bool isInAction() const { return OnAction.Empty(); }
  bool isActiveAction() const { return GetActionActive() != nullptr; }
  CheckWithSlampDunk* GetActionActive() const;
  void Active_Key(const std::string& key) { Collison_Body[key] = 1; }
  void Reset_Key(const std::string& key) { Collison_Body[key] = 0; }
  void Event_Reset();

  void OnTriggerSlampDunk();
  void OnActionSlampDunk();
  void UnActionSlampDunk();
  void OnTriggerStun();
  void OnStartTriggerStun() {}
  void OnEndTriggerStun();

 private:
  std::size_t i = 0;
  engine::Event<float> OnAction;
  engine::Event<> OnMove;
  std::map<std::string, ActionGame> Directory_OnActionGame;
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
  void ShowPossession();
  bool OnGroundFree() const { return isGround && !isJumpGround; }
};

}  // namespace hoopduel
