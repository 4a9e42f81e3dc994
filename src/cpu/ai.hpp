// The base CPU opponent level and the base class of every other level: its registered actions and the tables its
// behaviour script fills, the action engine that picks and runs them every physics step, the court grid, and
// the moves, jumps, throws, swings and ball handling behind the registered names.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "actors/ball.hpp"
#include "actors/character.hpp"
#include "cpu/character_action.hpp"
#include "cpu/holder_processor.hpp"
#include "cpu/script_text.hpp"
#include "engine/core/event.hpp"

namespace hoopduel {

class DunkWaypoint;
class Player;

class AI : public Character {
 public:
  using ActionList = std::vector<CharacterAction*>;
  using KeyTable = std::map<std::string, ActionList>;

  // Sensor flag names.
  static constexpr const char* Key_Trigger_Have_Ball = "Trigger_Ball";
  static constexpr const char* Key_Trigger_With_Ball = "Trigger_Ball";
  static constexpr const char* Key_Trigger_Jump = "Trigger_Jump";
  static constexpr const char* Key_Trigger_ThrowBall = "Trigger_Throw_Ball";
  static constexpr const char* Key_Trigger_Front = "Trigger_Front";
  static constexpr const char* Key_Trigger_Back = "Trigger_Back";
  static constexpr const char* Key_Trigger_Slam_Dunk = "Trigger_Slamp_Dunk";
  static constexpr const char* Key_Trigger_Under_Hoop = "Trigger_Board_CPU";

  // Registered action names (what a behaviour script may list).
  static constexpr const char* Key_Move_To_Ball = "MoveToBall";
  static constexpr const char* Key_Move_Idle = "Ide";
  static constexpr const char* Key_Move_Random = "MoveRandom";
  static constexpr const char* Key_Move_To_Hoop = "MoveToHoop";
  static constexpr const char* Key_Stun = "Key_Stun";
  static constexpr const char* Key_Move_To_Player = "OnMoveToPlayer";
  static constexpr const char* Key_Action_Move_To_Ball = "OnActionMoveToBall";
  static constexpr const char* Key_Jump_Straight = "OnActionJump";
  static constexpr const char* Key_Jump_Left = "OnJumpleft";
  static constexpr const char* Key_Jump_Right = "OnJumpRight";
  static constexpr const char* Key_Thrown_On_Ground = "OnThrownOnGround";
  static constexpr const char* Key_Action_Move_Back_Have_Ball = "OnActionMoveBackHaveBall";
  static constexpr const char* Key_Action_Jump_Throw_Ball = "JumpThrowBall";
  static constexpr const char* Key_Action_Protect_Ball = "OnActionMoveProtectBall";
  static constexpr const char* Key_Slam_Dunk = "SlampDunk";
  static constexpr const char* Key_Action_Trigger_Attack = "Action_Attack";
  static constexpr const char* Key_Action_Trigger_CatchBall = "Action_Catch_Ball";

  // ---- configuration (set by the level's prefab) ----
  std::string textCPU;     // the behaviour script
  std::string scriptName;  // where the script came from, for fault messages
  float ForceHead = 0;
  int CourtSlots = 12;
  engine::GameObject* HandPoint = nullptr;
  engine::GameObject* BoxAttack = nullptr;
  engine::GameObject* BoxCatchBall = nullptr;
  bool test = false;

  // ---- run time ----
  Player* Rival = nullptr;
  hoopduel::Ball* Ball = nullptr;
  float PosInit = 0;
  std::vector<int> SlotTable;
  float TargetX = 0;
  float xTargetHoop = 0;
  bool isJump = false;
  bool hasPullBall = false;
  bool isAction = false;
  std::vector<DunkWaypoint*> DunkWaypoints;
  int i = 0;
  float moveBackShotDelay = 0.5f;
  bool isMoveBackShotTaken = false;
  float delay = 0.5f;

  // ---- the action engine ----
  std::map<std::string, int> SensorFlags;
  engine::Event<float> OnAction;
  engine::Event<> OnMove;
  engine::Event<float> OnEffectTimers;
  engine::Event<> OnActionTrigger;
  std::string KeyActionCurr;
  std::string KeyActionPrevious;
  std::string KeyCurrBall;
  std::string KeyCurrBallPrevious;
  bool changeStatus = false;
  SideOfPlayer PlayerSide = SideOfPlayer::None;

  // ---- the tables (filled once at creation, never cleared) ----
  std::unordered_map<std::string, CharacterAction> RegisteredActions;
  std::vector<HolderProcessor> Processors;
  std::map<std::string, HolderProcessor> ProcessorsByKey;
  KeyTable MoveToBallTable;
  KeyTable CpuHasBallTable;
  KeyTable PlayerHasBallTable;

  // ---- Character overrides ----
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void GetStatus() override;
  void CalculateStatus() override;
  void Move() override;
  void CatchBall() override;
  void OnComplete(engine::TrackEntry& entry) override;
  void KnockBack() override;
  void OnEvent(engine::TrackEntry& entry, const engine::AnimationEvent& event) override;
  void SetUpTypeScore() override;
  void SetUpTypeScoreJump() override;
  void Destroy() override;

  // ---- what the sensors call ----
  void RaiseSensorFlag(const std::string& key) { SensorFlags[key] = 1; }
  void ClearSensorFlag(const std::string& key) { SensorFlags[key] = 0; }
  void RunTriggerAction(const std::string& key);
  void RemoveActionTriggerWithKey(const std::string& key);
  void StartEffectWithKey(const std::string& key);

  // ---- the round reset ----
  void OnRoundReset();

  // ---- starters ----
  void StartContinuousAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update);
  void StartTimedAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update,
                        const CharacterAction::Operation& remove, float seconds, std::string_view name = {});
  void StartTimedEffect(const CharacterAction::Operation& start, const CharacterAction::Operation& update,
                        const CharacterAction::Operation& remove, float seconds, std::string_view name = {});
  // Add a timer to OnAction / OnEffectTimers; the result is the owner it is filed under there.
  const void* SetupTimer(float seconds, const CharacterAction::Operation& updateAction,
                         const CharacterAction::Operation& expireAction, std::string_view name = {});
  const void* SetupEffectTimer(float seconds, const CharacterAction::Operation& updateAction,
                               const CharacterAction::Operation& expireAction, std::string_view name = {});

  // ---- situation keys and processors ----
  std::string KeyCurr() const;
  std::string KeyCurr_Status_Have_Ball() const;
  void ProcessStatus();
  void ProcessStatusCPUHaveBall();

  // ---- court grid ----
  void UpdateCourtSlot();
  void MoveToPos3(int target);
  void MoveRight() { isMoveRight = true; isMoveLeft = false; }
  void MoveLeft() { isMoveLeft = true; isMoveRight = false; }
  void Stop() { isMoveRight = isMoveLeft = false; }

  // Empty when the creation went through; otherwise "file:line: what is wrong" (the level cannot play).
  const std::string& CreationFault() const { return creationFault_; }
  // Reads the script with every fault collected instead of stopping at the first, then adds a fault for every
  // key the engine can produce that has no line. For the script checker; the level must not have been created.
  std::vector<ScriptFault> LintScript();

  // A number of this level that its configuration sets: its name there, how many values it takes, and where
  // they go. Every level lists its parent's and then its own.
  struct Tunable {
    std::string name;
    std::size_t values = 1;
    std::function<void(const std::vector<float>&)> set;
  };
  virtual std::vector<Tunable> Tunables() { return {}; }
  static Tunable Number(std::string name, float& field);
  static Tunable Numbers(std::string name, std::vector<int>& field, std::size_t count);

  // ---- the level's virtual operations, in slot order ----
  virtual void ActiveActionKey();
  virtual int SlotOfX(float x) const;
  virtual void OnTriggerMoveToHoop() {}
  virtual void OnMoveToHoop();
  virtual void OnStandStill() { Stop(); }
  virtual void OnMoveRandom();
  virtual void OnMoveToBall();
  virtual void OnTriggerMoveProtectHoop() { MoveRight(); }
  virtual void OnMoveProtectHoop();
  virtual void OnEndProtectToHoop() {}
  virtual void OnMoveBackHaveBall();
  virtual void OnStartMoveBackHaveBall();
  virtual void EndActionMoveBackHaveBall() { changeStatus = true; }
  virtual void OnMoveToPlayer();
  virtual void OnTriggerMoveToPlayer() {}
  virtual void OnJumpLeft() {}
  virtual void OnTriggerJumpLeft();
  virtual void OnJumpRight();
  virtual void OnJumpStraight();
  virtual void OnJump();
  virtual void OnJumpThrowBall();
  virtual void OnStartThrowBall() {}
  virtual void OnStun();
  virtual void OnTriggerStun() { KnockBack(); }
  virtual void OnEndTriggerStun();
  virtual void OnStartThrowOnEarth();
  virtual void OnUpdateThrowOnEarth() { Stop(); }
  virtual void OnEndThrowOnEarth() { MoveRight(); }
  virtual void OnActionTriggerCatchBall();
  virtual void OnActionTriggerAttack();
  virtual void OnStartActionAttack() { delay = 0; }
  virtual void OnStartActionCatchBall() {}
  virtual void EndAction();
  virtual void EndJump();
  virtual void OnActionSlamDunk();
  virtual void OnEndSlamDunk();
  virtual void OnTriggerSlamDunk();
  virtual void Init();
  virtual void OnTriggerStatusMoveCatchBall();
  virtual void OnTriggerCpuHaveBall();
  virtual void OnTriggerPlayerHaveBall();
  virtual std::string KeyCurr_Player_Have_Ball() const;
  virtual void ProcessStatusPlayerHaveBall();
  virtual void ReadScriptFile();

 protected:
  // One script section: its number, its line reader, and every key the engine can produce in its situation.
  struct ScriptSectionReader {
    int section = 0;
    std::function<void(std::string_view line)> read;
    std::vector<std::string> keys;
    std::function<bool(const std::string&)> hasLine;
  };
  template <class Level>
  std::function<void(std::string_view)> LineReader(void (Level::*read)(std::string_view)) {
    return [this, read](std::string_view line) { (static_cast<Level*>(this)->*read)(line); };
  }
  // The keys of `digits` flag digits: "000" to "111".
  static std::vector<std::string> FlagKeys(int digits);
  template <class Table>
  static std::function<bool(const std::string&)> HasLine(const Table& table) {
    return [&table](const std::string& key) { return table.contains(key); };
  }
  // The sections this level reads, in reading order; a level with more sections overrides it.
  virtual std::vector<ScriptSectionReader> ScriptLayout();
  // Reads the sections of `layout`; the first fault throws ScriptError with its line.
  void ReadScript(const std::vector<ScriptSectionReader>& layout);

  // Entry lines of sections 1 to 3 and the process lines of section 0.
  void ReadMoveToBallLine(std::string_view line) { AddEntryLine(MoveToBallTable, line); }
  void ReadCpuHasBallLine(std::string_view line) { AddEntryLine(CpuHasBallTable, line); }
  void ReadPlayerHasBallLine(std::string_view line) {
    AddEntryLine(PlayerHasBallTable, line);
  }
  void ReadProcessLine(std::string_view line);
  void AddEntryLine(KeyTable& table, std::string_view line);

  void Register(const std::string& name, CharacterAction action);
  void RegisterFlags(const std::vector<std::string>& names);
  // The parts of the base level's Init, for levels that build on its table.
  void RegisterBaseTable();
  void RegisterBaseFlags();
  // One of this level's operations as a registered action's operation (the override of the actual level runs).
  template <class Level>
  CharacterAction::Operation Op(void (Level::*method)()) {
    return [this, method] { (static_cast<Level*>(this)->*method)(); };
  }
  // An entry of the registration table with another duration.
  void Retime(const std::string& name, float seconds);
  // The player's slot (the CPU's own when there is no player).
  int PlayerSlot() const;
  int BallSlot() const;
  // Slots between the CPU and the player.
  int SlotsToPlayer() const { return std::abs(PlayerSlot() - CourtSlot); }
  // The player is in the air or starts a shot or a jump.
  bool PlayerRises() const;
  bool PlayerInAir() const;
  bool PlayerOnGround() const;
  bool PlayerMovesLeft() const;
  bool PlayerMovesRight() const;
  bool PlayerPlays(CharacterState state) const;
  bool PlayerHoldsBall() const;
  // The retreat with the ball: false (and the retreat ends) once the ball is gone, or when the shot was taken.
  bool RetreatShotDue();
  // A ground shot or a jump shot, even odds; the retreat's shot is then taken.
  void TakeRetreatShot();
  // Every key the engine can produce that has no line in its section, at the line its section begins on.
  std::vector<ScriptFault> MissingKeys();
  // The digits of the named flags, each as its decimal value.
  std::string FlagKey(std::initializer_list<const char*> flags) const;

  // A situation's list, or a logged fault (once per key) that ends this step's CPU work.
  const ActionList& Lookup(const KeyTable& table, const std::string& key, const char* situation);
  const CharacterAction& LookupAction(const std::string& key);
  // Starts one entry of the list, drawn uniformly, by its kind.
  void StartRandom(const ActionList& list, const std::string& key);
  void StartEntry(const CharacterAction& action, std::string_view name);
  // How a processor differs from the others.
  struct Processor {
    const KeyTable* table = nullptr;
    const char* situation = "";       // for traces and fault messages
    bool pickOnHolderChange = false;  // also pick right after the holder's trigger operation
    bool pickWhileUnsettled = false;  // pick whenever KeyActionCurr is empty, not only when the key moved on
    bool rereadHolder = false;        // read the holder key again before the holder's trigger operation
  };
  // The processors' shared steps: on a re-evaluation request runs the holder's trigger operation, then picks
  // when the key moved on.
  void Evaluate(const std::string& key, const Processor& processor);
  void Pick(const std::string& key, const Processor& processor);
  static std::size_t SectionsNeeded(const std::vector<ScriptSectionReader>& layout);
  void RunHolderTrigger();
  std::string_view NameOf(const CharacterAction* action) const;
  float StepSeconds() const;

 private:
  struct Timer;
  class MissingKey {};

  const void* AddTimer(engine::Event<float>& slot, float seconds, CharacterAction::Operation update,
                       CharacterAction::Operation remove, bool effect, std::string_view name);
  void RunCycle();
  void TakeOff();
  void InAir();
  void ReleaseBallToCourt();
  void SubscribeAnimation();
  void ReportMissing(const std::string& what);

  std::string creationFault_;
  bool created_ = false;
  bool stepFailed_ = false;
  std::vector<ScriptFault>* lintFaults_ = nullptr;
  std::set<std::string> reportedMissing_;
  std::string tracedSituation_;
  bool requestedLastTime_ = false;  // the last evaluation answered a request to decide again
};

}  // namespace hoopduel
