/*
 * Runs the CPU opponent: Start builds its tables of actions and situations from the behaviour
 * script, and each CalculateStatus call then decides and acts once. RunCycle lets effect timers go
 * first; otherwise ActiveActionKey maps the ball's holder key to a processor, whose Evaluate
 * compares a key made of sensor flags with the previous one, and Pick draws an action from that
 * key's line. Starting an action files its handler in one of four event slots, which RunCycle
 * invokes. Setting changeStatus asks for a fresh decision. Registration must come before the
 * script is read, because its lines point at registered entries.
 */
#include "cpu/ai.hpp"

#include <cmath>

#include "actors/dunk_waypoint.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel {
namespace {

const AI::ActionList kNoActions;

}  // namespace

// One started Action or TimedEffect: its own elapsed time, ticked by its slot.
struct AI::Timer {
  float elapsed = 0;
  float duration = 0;
  CharacterAction::Operation update;
  CharacterAction::Operation remove;
  // Set for timers filed in OnEffectTimers; their expiry also blanks KeyActionCurr.
  bool effect = false;
  std::string name;
};

// ---------------------------------------------------------------- creation

void AI::Start() {
  Character::Start();
  MatchController* match = scene().Service<MatchController>();
  if (match) {
    Rival = match->GetPlayer();
    Ball = match->GetBall();
  }
  if (Ball) Ball->UseHolderKey();
  SubscribeAnimation();

  const float width = match ? match->ScreenWidth : 0;
  // Slots are counted from PosInit towards smaller x. With a width of 12 and 12 slots, SlotWidth
  // is 1 and PosInit 5.7, so x = 5.2 lies in slot 0 and x = 2.2 in slot 3.
  SlotWidth = width / static_cast<float>(CourtSlots);
  // The max keeps a negative slot count from turning into a huge unsigned size.
  SlotTable.assign(static_cast<std::size_t>(std::max(CourtSlots, 0)), 0);
  PosInit = 0.5f * width - 0.3f;
  TargetX = transform().Position().x;
  engine::GameObject* target = scene().FindWithTag("TargetCPU");
  engine::GameObject* floorMarker = scene().FindWithTag("TargetHoop");
  // Both markers are required. Returning here leaves created_ false, so CalculateStatus only stops
  // the CPU and the sensor calls do nothing.
  if (!target || !floorMarker) {
    creationFault_ = gameObject().Name() + ": no scene object tagged \"TargetCPU\" or \"TargetHoop\"";
    engine::log::Error("{}", creationFault_);
    return;
  }
  TargetHoop = target->transform().Position();
  xTargetHoop = floorMarker->transform().Position().x;

  try {
    Init();
    // A situation without a line would leave the CPU standing there: such a script does not play at all.
    if (const std::vector<ScriptFault> missing = MissingKeys(); !missing.empty())
      throw ScriptError(missing.front().message, missing.front().line);
  } catch (const ScriptError& fault) {
    // The fault line carries the script's name and line number; CreationFault hands the same text
    // to the caller.
    creationFault_ = fmt::format("{}:{}: {}", scriptName, fault.Line(), fault.what());
    engine::log::Error("{}", creationFault_);
    engine::TraceEvent(scene(), "cpu_script_fault", {{"fault", creationFault_}});
    return;
  }
  // Subscribed only once the tables are complete, so a level that failed to load is not reset into
  // play.
  if (match) match->eventRoundReset.Add(this, &AI::OnRoundReset);
  created_ = true;
}

void AI::SubscribeAnimation() {
  if (!AnimState) return;
  engine::TrackCallbacks& callbacks = AnimState->callbacks;
  // The handlers are named through the base class, yet virtual dispatch still reaches this class's
  // overrides, such as OnComplete and OnEvent.
  Character* self = this;
  callbacks.Complete.Add(self, &Character::OnComplete);
  callbacks.Start.Add(self, &Character::OnStartAnim);
  callbacks.Interrupt.Add(self, &Character::OnInterrupt);
  callbacks.Dispose.Add(self, &Character::OnDispose);
  callbacks.EventFired.Add(self, &Character::OnEvent);
}

// Registering a name again replaces the entry in place. Its address stays the same, so script
// lists that already point at it see the new action.
void AI::Register(const std::string& name, CharacterAction action) {
  RegisteredActions.insert_or_assign(name, std::move(action));
}

void AI::RegisterFlags(const std::vector<std::string>& names) {
  for (const std::string& name : names) SensorFlags[name] = 0;
}

// The order matters: entry lines look up registered action names, and process lines in section 0
// choose a processor by its position here, 0 for the free ball, 1 for the CPU's ball and 2 for the
// player's.
void AI::Init() {
  RegisterBaseTable();
  RegisterBaseFlags();
  Processors.emplace_back(Op(&AI::OnTriggerStatusMoveCatchBall), Op(&AI::ProcessStatus));
  Processors.emplace_back(Op(&AI::OnTriggerCpuHaveBall), Op(&AI::ProcessStatusCPUHaveBall));
  Processors.emplace_back(Op(&AI::OnTriggerPlayerHaveBall), Op(&AI::ProcessStatusPlayerHaveBall));
  ReadScriptFile();
}

void AI::RegisterBaseFlags() {
  RegisterFlags({"Trigger_Ball", "Trigger_Front", "Trigger_Back", "Trigger_Jump", "Trigger_Throw_Ball",
                 "Trigger_Slamp_Dunk"});
}

// The name must already be registered, since at() throws for an unknown one. StartEntry reads the
// time when an action starts, so timers already running keep their old duration.
void AI::Retime(const std::string& name, float seconds) { RegisteredActions.at(name).time = seconds; }

void AI::RegisterBaseTable() {
  const auto op = [this](void (AI::*method)()) { return Op<AI>(method); };
  const CharacterAction::Operation none;
  Register(Key_Move_To_Ball, {nullptr, op(&AI::OnMoveToBall)});
  Register(Key_Move_Idle, {nullptr, op(&AI::OnStandStill), op(&AI::EndAction), 0.5f});
  Register(Key_Move_Random, {nullptr, op(&AI::OnMoveRandom)});
  Register(Key_Move_To_Hoop, {op(&AI::OnTriggerMoveToHoop), op(&AI::OnMoveToHoop)});
  Register(Key_Stun, {op(&AI::OnTriggerStun), op(&AI::OnStun), op(&AI::OnEndTriggerStun), 0.0f});
  Register(Key_Move_To_Player, {op(&AI::OnTriggerMoveToPlayer), op(&AI::OnMoveToPlayer)});
  Register(Key_Action_Move_To_Ball, {nullptr, op(&AI::OnMoveToBall), op(&AI::EndAction), 1.0f});
  Register(Key_Jump_Straight, {op(&AI::OnJump), op(&AI::OnJumpStraight), op(&AI::EndJump), 0.75f});
  Register(Key_Jump_Left, {op(&AI::OnTriggerJumpLeft), op(&AI::OnJumpLeft), op(&AI::EndJump), 1.0f});
  Register(Key_Jump_Right, {op(&AI::OnJump), op(&AI::OnJumpRight), op(&AI::EndJump), 1.0f});
  Register(Key_Thrown_On_Ground,
           {op(&AI::OnStartThrowOnEarth), op(&AI::OnUpdateThrowOnEarth), op(&AI::OnEndThrowOnEarth), 0.5f});
  Register(Key_Action_Move_Back_Have_Ball, {op(&AI::OnStartMoveBackHaveBall), op(&AI::OnMoveBackHaveBall),
                                            op(&AI::EndActionMoveBackHaveBall), 2.5f});
  Register(Key_Action_Jump_Throw_Ball, {op(&AI::OnJumpThrowBall), op(&AI::OnStartThrowBall), op(&AI::EndAction), 1.0f});
  Register(Key_Action_Protect_Ball, {op(&AI::OnTriggerMoveProtectHoop), op(&AI::OnMoveProtectHoop),
                                     op(&AI::OnEndProtectToHoop), 4.0f});
  Register(Key_Slam_Dunk, {op(&AI::OnTriggerSlamDunk), op(&AI::OnActionSlamDunk), op(&AI::OnEndSlamDunk), 2.0f, true});
  Register(Key_Action_Trigger_Attack, {op(&AI::OnStartActionAttack), op(&AI::OnActionTriggerAttack), none});
  Register(Key_Action_Trigger_CatchBall,
           {op(&AI::OnStartActionCatchBall), op(&AI::OnActionTriggerCatchBall), none});
}

// ---------------------------------------------------------------- the script

std::vector<std::string> AI::FlagKeys(int digits) {
  // Counts through every combination with the highest bit first: two digits give "00", "01", "10",
  // "11".
  std::vector<std::string> keys;
  for (int bits = 0; bits < (1 << digits); ++bits) {
    std::string key;
    for (int d = digits - 1; d >= 0; --d) key += (bits >> d) & 1 ? '1' : '0';
    keys.push_back(key);
  }
  return keys;
}

// The digit counts must match the key builders: KeyCurr and KeyCurr_Status_Have_Ball join three
// flags, KeyCurr_Player_Have_Ball two. Section 0 is keyed by the ball's holder key instead. A key
// missing from these lists is not checked at creation and shows up only during play.
std::vector<AI::ScriptSectionReader> AI::ScriptLayout() {
  return {
      {1, LineReader(&AI::ReadMoveToBallLine), FlagKeys(3), HasLine(MoveToBallTable)},
      {2, LineReader(&AI::ReadCpuHasBallLine), FlagKeys(3), HasLine(CpuHasBallTable)},
      {3, LineReader(&AI::ReadPlayerHasBallLine), FlagKeys(2), HasLine(PlayerHasBallTable)},
      {0, LineReader(&AI::ReadProcessLine), {"00", "10", "01"}, HasLine(ProcessorsByKey)},
  };
}

void AI::ReadScriptFile() { ReadScript(ScriptLayout()); }

// The highest section number plus one, whatever the reading order: sections 1, 2, 3, 0 need 4.
std::size_t AI::SectionsNeeded(const std::vector<ScriptSectionReader>& layout) {
  std::size_t needed = 0;
  for (const ScriptSectionReader& reader : layout)
    needed = std::max(needed, static_cast<std::size_t>(reader.section) + 1);
  return needed;
}

// Works in two modes. With lintFaults_ unset the first fault throws; with it set, faults are
// collected and reading goes on with the next line.
void AI::ReadScript(const std::vector<ScriptSectionReader>& layout) {
  const std::vector<ScriptSection> sections = SplitSections(textCPU);
  const std::size_t needed = SectionsNeeded(layout);
  // The loop below indexes the sections without a check of its own, so a short script must stop
  // here in both modes.
  if (sections.size() < needed) {
    const ScriptError fault(fmt::format("the script has {} sections separated by \"{}\"; this level needs {}",
                                        sections.size(), kSectionSeparator, needed),
                            LastLine(textCPU));
    if (!lintFaults_) throw fault;
    lintFaults_->push_back({fault.Line(), fault.what()});
    return;
  }
  for (const ScriptSectionReader& reader : layout) {
    for (const ScriptLine& line : ReadableLines(sections[static_cast<std::size_t>(reader.section)])) {
      try {
        reader.read(line.text);
      } catch (const ScriptError& fault) {
        // The line readers know only their text, so the fault is thrown again with the line number
        // added.
        if (!lintFaults_) throw ScriptError(fault.what(), line.number);
        lintFaults_->push_back({line.number, fault.what()});
      }
    }
  }
}

// Runs the normal Init with lintFaults_ pointing at the local list, which must be unset again
// before that list goes away. A line that is rejected also leaves its key unfilled, so one mistake
// can yield two faults.
std::vector<ScriptFault> AI::LintScript() {
  std::vector<ScriptFault> faults;
  lintFaults_ = &faults;
  Init();
  lintFaults_ = nullptr;
  // MissingKeys looks up every section of the layout with at(), which would throw on a script with
  // too few of them.
  if (SplitSections(textCPU).size() < SectionsNeeded(ScriptLayout())) return faults;
  for (ScriptFault& missing : MissingKeys()) faults.push_back(std::move(missing));
  return faults;
}

// Needs a script with all the sections of the layout; both callers make sure of that first. The
// tables must have been read, as hasLine looks into them.
std::vector<ScriptFault> AI::MissingKeys() {
  std::vector<ScriptFault> faults;
  const std::vector<ScriptSection> sections = SplitSections(textCPU);
  for (const ScriptSectionReader& reader : ScriptLayout()) {
    const int firstLine = sections.at(static_cast<std::size_t>(reader.section)).firstLine;
    for (const std::string& key : reader.keys)
      if (!reader.hasLine(key))
        faults.push_back({firstLine, fmt::format("section {} has no line for key \"{}\", which the CPU can meet",
                                                 reader.section, key)});
  }
  return faults;
}

// The setter writes through a reference to the level's field, so a Tunable must not outlive its
// level. It reads the first value and needs a non-empty list.
AI::Tunable AI::Number(std::string name, float& field) {
  return {std::move(name), 1, [&field](const std::vector<float>& values) { field = values.front(); }};
}

// Replaces the whole list and cuts each value to a whole number: 2.9 is stored as 2.
AI::Tunable AI::Numbers(std::string name, std::vector<int>& field, std::size_t count) {
  return {std::move(name), count, [&field](const std::vector<float>& values) {
            field.assign(values.begin(), values.end());
          }};
}

// The list is complete before it is stored, so a line with an unknown name adds nothing. A name
// repeated in the line is stored repeatedly and weighs more in StartRandom's draw: of A, A, B, A
// comes up two times in three.
void AI::AddEntryLine(KeyTable& table, std::string_view line) {
  const EntryLine entry = SplitEntryLine(line);
  ActionList actions;
  for (const std::string& name : entry.names) {
    auto found = RegisteredActions.find(name);
    if (found == RegisteredActions.end())
      throw ScriptError(name.empty() ? std::string("an empty action name (a stray \"||\"?)")
                                     : fmt::format("\"{}\" is not an action this level registers", name));
    // The list holds the address of the map's entry, which stays valid while the entry is not
    // erased.
    actions.push_back(&found->second);
  }
  // emplace leaves an existing key alone, so when faults are being collected the first line for a
  // key stays.
  if (!table.emplace(entry.key, std::move(actions)).second)
    throw ScriptError(fmt::format("key \"{}\" already has a line in this section", entry.key));
}

void AI::ReadProcessLine(std::string_view line) {
  const ProcessLine process = SplitProcessLine(line);
  // The negative test must come before the cast to an unsigned index. With three processors, 0 to
  // 2 pass.
  if (process.index < 0 || process.index >= static_cast<int>(Processors.size()))
    throw ScriptError(fmt::format("process index {} is outside 0 to {}", process.index, Processors.size() - 1));
  // Stores a copy of the processor, so later changes to Processors do not reach keys already read.
  if (!ProcessorsByKey.emplace(process.key, Processors[static_cast<std::size_t>(process.index)]).second)
    throw ScriptError(fmt::format("key \"{}\" already has a line in this section", process.key));
}

// ---------------------------------------------------------------- the physics step

void AI::GetStatus() {
  Character::GetStatus();
  UpdateCourtSlot();
  // Rewritten from isBall on each call, so a value that a sensor gave this flag lasts only until
  // then.
  SensorFlags[Key_Trigger_Have_Ball] = isBall ? 1 : 0;
}

// The result is not clamped. With PosInit 5.7 and SlotWidth 1, x = 6 gives floor(-0.3) = -1, and
// positions far to the left can exceed the last slot.
void AI::UpdateCourtSlot() {
  CourtSlot = static_cast<int>(std::floor((PosInit - transform().Position().x) / SlotWidth));
}

// The cast cuts towards zero where UpdateCourtSlot rounds down, so just past PosInit the two
// differ: -0.3 gives 0 here and -1 there.
int AI::SlotOfX(float x) const { return static_cast<int>((PosInit - x) / SlotWidth); }

float AI::StepSeconds() const { return time().deltaTime; }

// Falling back to the CPU's own slot makes the distance to a missing player 0 and PlayerSide None.
int AI::PlayerSlot() const { return Rival ? Rival->CourtSlot : CourtSlot; }

int AI::BallSlot() const { return Ball ? Ball->CourtSlot : CourtSlot; }

bool AI::PlayerInAir() const { return Rival && !Rival->isGround; }

// Not the opposite of PlayerInAir: without a player both are false.
bool AI::PlayerOnGround() const { return Rival && Rival->isGround; }

bool AI::PlayerMovesLeft() const { return Rival && Rival->isMoveLeft; }

bool AI::PlayerMovesRight() const { return Rival && Rival->isMoveRight; }

bool AI::PlayerPlays(CharacterState state) const { return Rival && Rival->CurrentState == state; }

bool AI::PlayerRises() const {
  return PlayerInAir() || PlayerPlays(CharacterState::throw1) || PlayerPlays(CharacterState::jump1);
}

bool AI::PlayerHoldsBall() const { return Rival && Rival->isBall; }

void AI::CalculateStatus() {
  stepFailed_ = false;
  if (!created_) {
    Stop();
    stepFailed_ = true;
    return;
  }
  try {
    // A MissingKey thrown during the cycle unwinds to here and skips whatever was left of it, so
    // the remaining slots are not invoked in this step.
    RunCycle();
  } catch (const MissingKey&) {
    // The situation has no line: the CPU stands there until the situation changes.
    Stop();
    stepFailed_ = true;
  }
}

void AI::RunCycle() {
  if (isBall) SetUpTypeScoreJump();
  const int playerSlot = PlayerSlot();
  // Slot numbers grow towards the left, so this tells on which side of the player the CPU stands:
  // CPU in slot 8 and player in slot 3 gives Left.
  PlayerSide = CourtSlot == playerSlot  ? SideOfPlayer::None
               : CourtSlot > playerSlot ? SideOfPlayer::Left
                                        : SideOfPlayer::Right;
  const float dt = StepSeconds();
  // A running effect suspends everything else. No decision is made, and timers in OnAction do not
  // advance, so they go on with their remaining time afterwards.
  if (!OnEffectTimers.Empty()) {
    OnEffectTimers.Invoke(dt);
    return;
  }
  // A timed action holds off new decisions until it expires. An action picked here is invoked
  // below in this same step, while a picked effect gets its first tick in the next one.
  if (OnAction.Empty()) ActiveActionKey();
  if (!test) {
    // A timed action takes precedence over the continuous one, which stays filed in OnMove and can
    // resume once the timer is gone.
    if (!OnAction.Empty()) OnAction.Invoke(dt);
    else if (!OnMove.Empty()) OnMove.Invoke();
    else Stop();
  }
  if (!OnActionTrigger.Empty()) OnActionTrigger.Invoke();
}

void AI::ActiveActionKey() {
  if (!Ball) return;
  KeyCurrBall = Ball->ControlKey();
  if (KeyCurrBall != KeyCurrBallPrevious) {
    changeStatus = true;
    engine::TraceEvent(scene(), "cpu_holder", {{"key", KeyCurrBall}});
  }
  // Recorded before the empty test, so losing a holder counts as a change too: "10", then empty,
  // then "10" again raises changeStatus twice.
  KeyCurrBallPrevious = KeyCurrBall;
  // An empty key has no processor and is not a fault; the movement already filed goes on.
  if (KeyCurrBall.empty()) return;
  auto found = ProcessorsByKey.find(KeyCurrBall);
  if (found == ProcessorsByKey.end()) {
    ReportMissing(fmt::format("section 0 has no line for ball-holder key \"{}\"", KeyCurrBall));
    throw MissingKey{};
  }
  if (found->second.StartAction) found->second.StartAction();
}

// ---------------------------------------------------------------- processors

std::string AI::FlagKey(std::initializer_list<const char*> flags) const {
  std::string key;
  for (const char* flag : flags) {
    auto found = SensorFlags.find(flag);
    // A flag nobody has set counts as 0. Jump 1, front 0, back 1 makes KeyCurr "101".
    key += std::to_string(found == SensorFlags.end() ? 0 : found->second);
  }
  return key;
}

// The order of the flags is the order of the digits in the script's keys; changing it would give
// existing lines another meaning.
std::string AI::KeyCurr() const { return FlagKey({Key_Trigger_Jump, Key_Trigger_Front, Key_Trigger_Back}); }
std::string AI::KeyCurr_Status_Have_Ball() const {
  return FlagKey({Key_Trigger_Front, Key_Trigger_Back, Key_Trigger_ThrowBall});
}
std::string AI::KeyCurr_Player_Have_Ball() const { return FlagKey({Key_Trigger_Front, Key_Trigger_Back}); }

void AI::RunHolderTrigger() {
  auto found = ProcessorsByKey.find(KeyCurrBall);
  if (found != ProcessorsByKey.end() && found->second.TriggerAction) found->second.TriggerAction();
}

void AI::Evaluate(const std::string& key, const Processor& p) {
  KeyActionCurr = key;
  // Traces only changes, since this runs on every deciding step.
  if (key != tracedSituation_) {
    tracedSituation_ = key;
    engine::TraceEvent(scene(), "cpu_situation", {{"situation", p.situation}, {"key", key}});
  }
  std::string compared = key;
  const bool reevaluate = changeStatus;
  bool picked = false;
  // A request runs the holder's trigger operation and then blanks both copies of the key. The
  // blank differs from any settled previous key, so the test below picks even when the situation
  // itself has not changed.
  if (reevaluate) {
    if (p.rereadHolder && Ball) KeyCurrBall = Ball->ControlKey();
    RunHolderTrigger();
    if (p.pickOnHolderChange) {
      // Picks with the real key, before it is blanked below.
      Pick(key, p);
      picked = true;
    }
    changeStatus = false;
    KeyActionCurr.clear();
    compared.clear();
  }
  // A request that follows another finds the situation blank on both sides; it still decides, or a level that
  // asks every step would never decide at all.
  const bool repeatedRequest = reevaluate && !picked && requestedLastTime_;
  if (compared != KeyActionPrevious || (p.pickWhileUnsettled && KeyActionCurr.empty()) || repeatedRequest)
    Pick(key, p);
  // After a request this stores the blank, so the next evaluation without a request sees, say,
  // "010" against an empty key and picks again. If Lookup throws, this line is not reached, and
  // the missing key is tried again on the next evaluation.
  KeyActionPrevious = KeyActionCurr;
  requestedLastTime_ = reevaluate;
}

void AI::Pick(const std::string& key, const Processor& p) {
  StartRandom(Lookup(*p.table, key, p.situation), key);
}

void AI::ProcessStatus() {
  Evaluate(KeyCurr(), {&MoveToBallTable, "free ball (section 1)", false, true});
}

void AI::ProcessStatusCPUHaveBall() {
  Evaluate(KeyCurr_Status_Have_Ball(),
           {&CpuHasBallTable, "CPU has the ball (section 2)", true, true});
}

// With both pick options off, a first request after a reset finds the previous key blank as well
// and picks nothing; the next evaluation compares "00" with the blank and picks.
void AI::ProcessStatusPlayerHaveBall() {
  Evaluate(KeyCurr_Player_Have_Ball(),
           {&PlayerHasBallTable, "player has the ball (section 3)", false, false});
}

const AI::ActionList& AI::Lookup(const KeyTable& table, const std::string& key, const char* situation) {
  auto found = table.find(key);
  if (found != table.end()) return found->second;
  ReportMissing(fmt::format("no line for key \"{}\" in the script's {} situation", key, situation));
  throw MissingKey{};
}

void AI::ReportMissing(const std::string& what) {
  // Each distinct text is reported once. Without this, a situation with no line would log on every
  // step it lasts.
  if (!reportedMissing_.insert(what).second) return;
  engine::log::Warn("{}: {}; the CPU stands still there", scriptName, what);
  engine::TraceEvent(scene(), "cpu_missing_key", {{"what", what}});
}

const CharacterAction& AI::LookupAction(const std::string& key) {
  auto found = RegisteredActions.find(key);
  if (found != RegisteredActions.end()) return found->second;
  ReportMissing(fmt::format("a sensor names \"{}\", which this level does not register", key));
  throw MissingKey{};
}

void AI::StartRandom(const ActionList& list, const std::string& key) {
  // An empty list starts nothing and leaves the current handlers in place.
  if (list.empty()) return;
  // The upper bound has to be exclusive for the index to stay in range: three entries draw 0, 1 or
  // 2.
  const CharacterAction* action = list[static_cast<std::size_t>(random().Range(0, static_cast<int>(list.size())))];
  const std::string_view name = NameOf(action);
  engine::TraceEvent(scene(), "cpu_pick", {{"holder", KeyCurrBall}, {"key", key}, {"action", name}});
  StartEntry(*action, name);
}

void AI::StartEntry(const CharacterAction& action, std::string_view name) {
  switch (action.typeAction) {
    case ActionKind::Update: StartContinuousAction(action.ActionStart, action.ActionUpdate); break;
    case ActionKind::Action:
      StartTimedAction(action.ActionStart, action.ActionUpdate, action.ActionEnd, action.time, name);
      break;
    case ActionKind::TimedEffect:
      StartTimedEffect(action.ActionStart, action.ActionUpdate, action.ActionEnd, action.time, name);
      break;
    case ActionKind::OneShot:
      if (action.ActionStart) action.ActionStart();
      // Filed without a timer, so it is invoked on each cycle that gets that far until something
      // clears it. ActionEnd and time are not used for this kind.
      OnActionTrigger.Add(this, action.ActionUpdate);
      break;
  }
}

// Searches by address, so it needs a pointer to the registered entry itself; a copy yields an
// empty name. The returned view refers to the map's key.
std::string_view AI::NameOf(const CharacterAction* action) const {
  for (const auto& [name, registered] : RegisteredActions)
    if (&registered == action) return name;
  return {};
}

// ---------------------------------------------------------------- starters and timers

void AI::StartContinuousAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update) {
  if (start) start();
  // Clearing first keeps a single continuous action filed; a new one replaces the old.
  OnMove.Clear();
  OnMove.Add(this, update);
}

void AI::StartTimedAction(const CharacterAction::Operation& start, const CharacterAction::Operation& update,
                          const CharacterAction::Operation& remove, float seconds, std::string_view name) {
  if (start) start();
  SetupTimer(seconds, update, remove, name);
}

void AI::StartTimedEffect(const CharacterAction::Operation& start, const CharacterAction::Operation& update,
                          const CharacterAction::Operation& remove, float seconds, std::string_view name) {
  if (start) start();
  SetupEffectTimer(seconds, update, remove, name);
}

const void* AI::SetupTimer(float seconds, const CharacterAction::Operation& updateAction,
                           const CharacterAction::Operation& expireAction, std::string_view name) {
  return AddTimer(OnAction, seconds, updateAction, expireAction, false, name);
}

const void* AI::SetupEffectTimer(float seconds, const CharacterAction::Operation& updateAction,
                                 const CharacterAction::Operation& expireAction, std::string_view name) {
  return AddTimer(OnEffectTimers, seconds, updateAction, expireAction, true, name);
}

// Each tick adds the step's time, runs the update and then tests for the end. With 0.5 seconds and
// steps of 0.25 the update runs twice and the end operation follows the second. A duration of 0
// still gives one update. The returned address serves as the owner key for removing the timer.
const void* AI::AddTimer(engine::Event<float>& slot, float seconds, CharacterAction::Operation update,
                         CharacterAction::Operation remove, bool effect, std::string_view name) {
  auto timer = std::make_shared<Timer>(Timer{0, seconds, std::move(update), std::move(remove), effect, std::string(name)});
  engine::TraceEvent(scene(), "cpu_timer_start",
                     {{"action", timer->name}, {"seconds", seconds}, {"slot", effect ? "OnActionEFF" : "OnAction"}});
  // The slot's copy of the handler keeps the timer alive for as long as it is filed there.
  slot.Add(timer.get(), [this, &slot, timer](float dt) {
    timer->elapsed += dt;
    if (timer->update) timer->update();
    if (timer->elapsed < timer->duration) return;
    // Removed before the end operation runs, so that operation finds the slot without this timer
    // and may start another.
    slot.RemoveOwner(timer.get());
    if (timer->effect) KeyActionCurr.clear();
    engine::TraceEvent(scene(), "cpu_timer_end", {{"action", timer->name}});
    if (timer->remove) timer->remove();
  });
  return timer.get();
}

// ---------------------------------------------------------------- sensors, reset, destroy

void AI::RunTriggerAction(const std::string& key) {
  if (!created_) return;
  // Sensors call in from outside CalculateStatus, so a MissingKey must be caught here.
  // LookupAction has already reported it.
  try {
    const CharacterAction& action = LookupAction(key);
    if (action.ActionStart) action.ActionStart();
    OnActionTrigger.Add(this, action.ActionUpdate);
  } catch (const MissingKey&) {
  }
}

void AI::RemoveActionTriggerWithKey(const std::string& key) {
  if (!created_) return;
  try {
    // The key serves only to check the kind. Clear then drops every handler in the slot, including
    // those started under other keys.
    if (LookupAction(key).typeAction == ActionKind::OneShot) OnActionTrigger.Clear();
  } catch (const MissingKey&) {
  }
}

void AI::StartEffectWithKey(const std::string& key) {
  if (!created_) return;
  try {
    const CharacterAction& action = LookupAction(key);
    // Runs the action as an effect whatever its registered kind, so it suspends decisions and
    // other timers until its time is up.
    StartTimedEffect(action.ActionStart, action.ActionUpdate, action.ActionEnd, action.time, key);
  } catch (const MissingKey&) {
  }
}

void AI::OnRoundReset() {
  if (!Body) Body = GetComponent<engine::Rigidbody2D>();
  // Together with the blank keys below, this makes the first evaluation of the new round a request
  // that owes nothing to the last one.
  changeStatus = true;
  KeyActionCurr.clear();
  KeyActionPrevious.clear();
  requestedLastTime_ = false;
  if (Body) Body->SetSimulated(true);
  // Clearing a slot drops its timers without their end operations, so the state those might have
  // restored is set directly below.
  OnEffectTimers.Clear();
  CurrentState = CharacterState::idle;
  OnAction.Clear();
  OnMove.Clear();
  isMoveLeft = isMoveRight = isJump = isAction = isBall = isPullBall = isStun = false;
  DunkWaypoints.clear();
  if (Body) {
    Body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    Body->SetKinematic(false);
    Body->SetSimulated(true);
  }
  if (AnimState) AnimState->SetAnimation(0, "idle", true);
  engine::TraceEvent(scene(), "cpu_reset");
}

void AI::Destroy() {
  // The match service may already be gone, hence the test. Unsubscribing comes before the base
  // class tears the character down.
  if (auto* match = scene().Service<MatchController>()) match->eventRoundReset.Remove(this, &AI::OnRoundReset);
  if (Ball) Ball->ClearControlKey();
  Character::Destroy();
}

void AI::OnDestroy() {
  // Also when the scene goes as a whole: no event may keep calling into a destroyed CPU.
  if (auto* match = scene().Service<MatchController>()) match->eventRoundReset.Remove(this, &AI::OnRoundReset);
}

void AI::LateUpdate() {
  if (!Body) return;
  // Left and right cancel out, and neither gives 0. With speed 4 and only isMoveLeft set, the
  // horizontal velocity is -4.
  const float direction = (isMoveRight ? 1.0f : 0.0f) - (isMoveLeft ? 1.0f : 0.0f);
  // The vertical velocity is passed through unchanged, so walking does not disturb a jump or a
  // fall.
  Body->SetVelocity({speed * direction, Body->Velocity().y});
}

}  // namespace hoopduel
