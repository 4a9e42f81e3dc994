/*
 * Runs a match from court set-up to the final score. StartMatch resets the points, places the
 * actors and holds their bodies still; Update then goes through the start wait, the running clock
 * and the end-of-time decision, steered by isWaitingStart, isPlaying and WaitForEndMatch. Beside
 * it run two routines: the countdown texts, and the round reset that stops the clock, fades the
 * court out, fires eventRoundReset and lets play go on. StartMatch does not arm the start wait
 * itself; PlayAgain does so before calling it.
 */
#include "match/match_controller.hpp"

#include <functional>
#include <string>
#include <utility>

#include "actors/appearance/equipment_skin.hpp"
#include "actors/character.hpp"
#include "cpu/ai.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "match/score_badge.hpp"
#include "match/match_host.hpp"

namespace hoopduel {
namespace {

const engine::Vector2 kCanvasSize{1280, 720};

// A missing marker yields the origin, so an actor without one is placed at (0, 0).
engine::Vector2 TaggedPosition(engine::Scene& scene, const char* tag) {
  engine::GameObject* marker = scene.FindWithTag(tag);
  return marker ? marker->transform().Position() : engine::Vector2{};
}

void PlaceAt(Character* actor, engine::Vector2 position) {
  if (actor) actor->transform().SetPosition(position);
}

}  // namespace

void MatchController::Awake() {
  if (!engine::ClaimService(*this)) return;
  roundScored = false;
  eventRoundReset.Add(this, &MatchController::ResetGamePlay);
  SetUpCourt();
}

void MatchController::OnDestroy() {
  engine::ReleaseService(*this);
}

void MatchController::SetUpCourt() {
  const engine::Camera* camera = scene().Service<engine::Camera>();
  // Doubling the right edge's world x gives the full width only while the camera is centred on x =
  // 0: an edge at 8 gives 16.
  if (camera) ScreenWidth = 2 * camera->ScreenToWorld({kCanvasSize.x, 0}, kCanvasSize).x;
  PosInitPlayer = TaggedPosition(scene(), "PosInitPlayer");
  PosInitCPU = TaggedPosition(scene(), "PosInitCPU");
  PosInitBall = TaggedPosition(scene(), "PosInitBall");
  // CalculateLaunch works out its arcs from the same gravity field. Changing the field after this
  // point would bend the arcs but not the physics.
  if (auto* world = scene().Service<engine::PhysicsWorld>()) world->SetGravity({0, gravity});
  MirrorCourt();
  time().targetFrameRate = 80;
}

// The hoops and walls stand where the hoop marker on the canvas says, the same distance either side of the centre.
void MatchController::MirrorCourt() {
  const engine::Camera* camera = scene().Service<engine::Camera>();
  if (!camera || HoopMarkers.empty() || !HoopMarkers[0]) return;
  const auto* marker = HoopMarkers[0]->GetComponent<engine::RectTransform>();
  const float canvasX = marker ? marker->CanvasRect().Center().x : HoopMarkers[0]->transform().Position().x;
  const float f = camera->ScreenToWorld({canvasX, 0}, kCanvasSize).x;
  const auto moveTo = [](engine::GameObject* object, float x) {
    if (object) object->transform().SetPosition({x, object->transform().Position().y});
  };
  // Only x changes; each object keeps its height. A marker at world x -7 puts Hoops[0] and
  // RightBox at 7, and Hoops[1] and LeftBox at -7.
  moveTo(Hoops[0] ? &Hoops[0]->gameObject() : nullptr, -f);
  moveTo(RightBox, -f);
  moveTo(Hoops[1] ? &Hoops[1]->gameObject() : nullptr, f);
  moveTo(LeftBox, f);
}

void MatchController::Update() {
  BlinkStatusLine();
  if (auto* input = scene().Service<engine::Input>()) {
    if (input->GetDevKeyDown(engine::KeyCode::W)) scene().RequestReload();
    if (input->GetDevKeyDown(engine::KeyCode::Q)) ResetRound();
  }
  // Everything below stops while the match is frozen; the blinking status line and the developer
  // keys above keep working.
  if (MatchFrozen(scene())) return;
  if (isWaitingStart) {
    if (RefuseBrokenOpponent()) return;
    RunCountdown();
    return;
  }
  RunClock();
  DecideEndOfTime();
}

void MatchController::BlinkStatusLine() {
  if (statusBlinkSeconds <= 0 || !TextStatus) return;
  ++blinkFrame;
  // The rhythm is counted in frames but the duration in seconds. At 80 frames per second,
  // BlinkStatus(2, 25) toggles the text about every 0.31 s for 2 s.
  if (blinkFrame % blinkEveryFrames == 0) TextStatus->SetEnabled(!TextStatus->Enabled());
  statusBlinkSeconds -= time().deltaTime;
  if (statusBlinkSeconds < 0) TextStatus->SetEnabled(true);
}

// A level whose behaviour script could not be read stands still; rather than a match against a statue, the
// player is told why and sent home.
bool MatchController::RefuseBrokenOpponent() {
  const auto* cpu = dynamic_cast<const hoopduel::AI*>(AI);
  // A human in the right half is not an AI, so the cast fails and the match goes ahead.
  if (!cpu || cpu->CreationFault().empty()) return false;
  // Clearing the flag keeps Update from coming back here and reporting the same refusal on the
  // next frame.
  isWaitingStart = false;
  StopAllRoutines();
  engine::TraceEvent(scene(), "opponent_refused", {{"fault", cpu->CreationFault()}});
  if (MatchHost* host = HostOf(scene())) host->OpponentRefused(cpu->CreationFault());
  return true;
}

void MatchController::RunCountdown() {
  // This wait runs apart from the Countdown routine. PlayAgain's 5 seconds match the second
  // message, due after 2 + 2 + 1 seconds, so a change to either timing must be carried over to the
  // other.
  if (startWaitSeconds >= 0) {
    startWaitSeconds -= time().deltaTime;
    return;
  }
  SetBodiesSimulated(true);
  isPlaying = true;
  isWaitingStart = false;
  timeLeft = timeGamePlay;
  engine::TraceEvent(scene(), "play_released");
}

void MatchController::RunClock() {
  if (!isPlaying) return;
  // The shown time is cut to whole seconds, so "0" stands for the last second and time is up only
  // once timeLeft falls below zero.
  if (timeLeft >= 0) {
    if (TextTime) TextTime->text = std::to_string(static_cast<int>(timeLeft));
    timeLeft -= time().deltaTime;
    return;
  }
  endMatchDelay = 0.2f;
  WaitForEndMatch = true;
  BlinkStatus(1, 20);
  engine::PlaySound(scene(), "OverTime");
  // isEndGame is still false at this point, which is what lets the hoops accept a shot already on
  // its way.
  isPlaying = false;
  engine::TraceEvent(scene(), "time_up");
}

bool MatchController::BallSettled() const {
  return (Player && Player->isBall) || (AI && AI->isBall) || (Ball && Ball->isGround);
}

void MatchController::DecideEndOfTime() {
  if (!WaitForEndMatch) return;
  if (endMatchDelay > 0) {
    SetStatus("OUT OF TIME !!! ");
    endMatchDelay -= time().deltaTime;
    return;
  }
  // A ball still in the air keeps the decision open, so a late shot can still score.
  if (!BallSettled()) return;
  if (CpuPoints == PlayerPoints) {
    BlinkStatus(timeOut, 20);
    if (!TimeOut.empty()) SetStatus(TimeOut[static_cast<std::size_t>(random().Range(0, static_cast<int>(TimeOut.size())))]);
    // The new period is loaded before the reset because RoundReset sets isPlaying again at its
    // end; with the old negative time left, the clock would run out at once.
    timeLeft = timeOut;
    engine::TraceEvent(scene(), "extra_period", {{"seconds", timeOut}});
    ResetRound();
  } else {
    isEndGame = true;
    // A late basket may have left a RoundReset under way. Left running, it would clear isEndGame
    // and set isPlaying after the result is out. The cover is then made transparent because the
    // fade may have been cut off halfway.
    StopAllRoutines();
    if (FadeCover) FadeCover->color = {1, 1, 1, 0};
    // "ScoreAI" and "ScorePlayer" keep their documented names (the player's points and the CPU's); "player" and
    // "cpu" say the same plainly.
    engine::TraceEvent(scene(), "match_end", {{"ScoreAI", PlayerPoints},
                                              {"ScorePlayer", CpuPoints},
                                              {"player", PlayerPoints},
                                              {"cpu", CpuPoints}});
    if (MatchHost* host = HostOf(scene())) host->MatchOver({PlayerPoints, CpuPoints});
  }
  WaitForEndMatch = false;
}

void MatchController::StartMatch() {
  CpuPoints = 0;
  PlayerPoints = 0;
  if (TextTime) TextTime->text = std::to_string(static_cast<int>(timeGamePlay));
  ShowScores();
  StartRoutine(Countdown());
  PlaceActors();
  // ResetGamePlay hears this event and clears isEndGame and roundScored and re-arms the hoops;
  // left over from an earlier match, these would keep baskets from counting.
  eventRoundReset.Invoke();
  // The bodies stay out of the simulation until RunCountdown releases them, so the ball does not
  // fall during the countdown.
  SetBodiesSimulated(false);
  WaitForEndMatch = false;
  engine::TraceEvent(scene(), "match_start");
}

// READY, a pause, JUMP BALL: each cue after its wait, and a paused match holds the wait where it is.
engine::Routine MatchController::Countdown() {
  SetStatus("");
  const std::pair<float, std::function<void()>> cues[] = {
      {2, [this] {
         engine::PlaySound(scene(), "Ready");
         SetStatus(CountdownMessages[0]);
         BlinkStatus(2, 25);
       }},
      {2, [this] { SetStatus(""); }},
      {1, [this] {
         BlinkStatus(1, 40);
         engine::PlaySound(scene(), "Voice_Jump");
         SetStatus(CountdownMessages[1]);
       }},
      {2, [this] { SetStatus(""); }},
  };
  // The waits add up, so the cues come 2, 4, 5 and 7 seconds after the start. If the match is
  // frozen for half a second during the first wait, its cue moves from 2 to 2.5 seconds and the
  // later ones shift with it.
  for (const auto& [seconds, cue] : cues) {
    // Due when a plain wait of `seconds` would be; every frozen frame pushes it back by that frame.
    double due = time().time + seconds;
    do {
      co_await engine::NextFrame{};
      if (MatchFrozen(scene())) due += time().deltaTime;
    } while (time().time + engine::kWaitSlack < due);
    cue();
  }
}

void MatchController::ResetRound() { StartRoutine(RoundReset()); }

// With fadeSpeed 1 and a clear cover, a reset takes about 4 seconds: 2 of waiting, 1 of fading in
// and 1 of fading out. The clock stands still throughout because isPlaying is false. fadeSpeed
// must be above zero, or the fades never end.
engine::Routine MatchController::RoundReset() {
  isPlaying = false;
  engine::TraceEvent(scene(), "round_reset");
  co_await engine::WaitForSeconds{2};
  // The alpha is counted in a local copy, so the timing stays the same when there is no FadeCover.
  engine::Color cover = FadeCover ? FadeCover->color : engine::Color{0, 0, 0, 0};
  while (cover.a <= 1) {
    cover.a += time().deltaTime * fadeSpeed;
    if (FadeCover) FadeCover->color = cover;
    co_await engine::NextFrame{};
  }
  // Fired while the cover is opaque, so the actors' jump back to their starting places is not
  // seen.
  eventRoundReset.Invoke();
  while (cover.a >= 0) {
    cover.a -= time().deltaTime * fadeSpeed;
    if (FadeCover) FadeCover->color = cover;
    co_await engine::NextFrame{};
  }
  isPlaying = true;
}

void MatchController::ResetGamePlay() {
  for (HoopSensor* board : Hoops)
    if (board) board->Rearm();
  PlaceActors();
  isEndGame = false;
  // Cleared together with the hoops' own flags: a basket needs both this and a re-armed sensor.
  roundScored = false;
  engine::TraceEvent(scene(), "reset_game_play");
}

void MatchController::PlaceActors() {
  PlaceAt(Player, PosInitPlayer);
  PlaceAt(AI, PosInitCPU);
  PlaceAt(Ball, PosInitBall);
}

void MatchController::PlayAgain() {
  if (MatchHost* host = HostOf(scene())) host->MatchRestarting();
  isWaitingStart = true;
  startWaitSeconds = 5;
  StartMatch();
  engine::PlaySound(scene(), "eff");
}

void MatchController::PickCpuLevel() {
  if (CpuLevelPrefabs.empty()) return;
  CreateLevel(random().Range(0, static_cast<int>(CpuLevelPrefabs.size())));
}

void MatchController::PickCpuLevel(const std::vector<int>& random) {
  if (random.empty()) return;
  // The parameter hides the random() member, hence this->. The list holds level indices, not
  // weights: {2, 5} creates level 2 or level 5.
  CreateLevel(random[static_cast<std::size_t>(this->random().Range(0, static_cast<int>(random.size())))]);
}

void MatchController::CreateLevel(int index) {
  // Checked before the right half is cleared, so a bad index leaves the present opponent on court.
  if (index < 0 || index >= static_cast<int>(CpuLevelPrefabs.size())) {
    engine::log::Error("no CPU level at index {}", index);
    return;
  }
  ClearRightHalf();
  engine::GameObject& level = scene().Instantiate(CpuLevelPrefabs[static_cast<std::size_t>(index)],
                                                  CourtRoot ? &CourtRoot->transform() : nullptr);
  level.SetActive(true);
  AI = level.GetComponent<Character>();
  if (MatchHost* host = HostOf(scene()))
    host->OpponentCreated(AI && AI->AnimationHandle ? AI->AnimationHandle->GetComponent<EquipmentSkin>() : nullptr);
  engine::TraceEvent(scene(), "select_ai", {{"index", index}, {"name", level.Name()}});
}

void MatchController::ClearRightHalf() {
  // The ball may still hang on the old opponent's hand.
  if (Ball && CourtRoot) Ball->transform().SetParent(&CourtRoot->transform());
  // AI itself is not reset here; both callers assign it anew right after creating the replacement.
  if (AI) AI->Destroy();
}

void MatchController::SeatSecondPlayer() {
  if (TwoPlayers() || !SecondPlayerPrefab.build) return;
  ClearRightHalf();
  engine::GameObject& second = scene().Instantiate(SecondPlayerPrefab, CourtRoot ? &CourtRoot->transform() : nullptr);
  second.SetActive(true);
  // Both fields get the same pointer, which is how TwoPlayers recognises this mode. Picking a CPU
  // level later changes AI alone and so ends it.
  AI = SecondPlayer = second.GetComponent<Character>();
  if (!AI) return;
  if (MatchHost* host = HostOf(scene()))
    host->OpponentCreated(AI->AnimationHandle ? AI->AnimationHandle->GetComponent<EquipmentSkin>() : nullptr);
  engine::TraceEvent(scene(), "select_ai", {{"index", -1}, {"name", AI->gameObject().Name()}});
}

void MatchController::SetBodiesSimulated(bool active) {
  for (Character* actor : {Player, AI, Ball})
    if (actor && actor->Body) actor->Body->SetSimulated(active);
}

// delayFrames must not be zero, since BlinkStatusLine divides the frame count by it.
void MatchController::BlinkStatus(float seconds, int delayFrames) {
  statusBlinkSeconds = seconds;
  blinkEveryFrames = delayFrames;
}

HoopSensor* MatchController::HoopDefendedBy(int boardOf) const {
  for (HoopSensor* board : Hoops)
    if (board && board->DefendedBy == boardOf) return board;
  return nullptr;
}

void MatchController::ShowScoreBadge(BasketKind score) {
  // The badge is created before the index is checked, so a value without a picture still shows the
  // template's own.
  engine::GameObject& badge =
      scene().Instantiate(ScoreBadgePrefab, ScoreBadgeParent ? &ScoreBadgeParent->transform() : nullptr);
  const int index = static_cast<int>(score);
  if (index < 0 || index >= static_cast<int>(ScoreBadgePictures.size())) return;
  if (auto* ui = badge.GetComponent<SwappableImage>())
    ui->ChangePicture(ScoreBadgePictures[static_cast<std::size_t>(index)]);
}

void MatchController::AddPlayerPoints(int Score) {
  PlayerPoints += Score;
  ShowScores();
}

void MatchController::AddCpuPoints(int Score) {
  CpuPoints += Score;
  ShowScores();
}

void MatchController::ShowScores() {
  if (CpuScoreText) CpuScoreText->text = std::to_string(CpuPoints);
  if (PlayerScoreText) PlayerScoreText->text = std::to_string(PlayerPoints);
}

void MatchController::SetStatus(const std::string& text) {
  if (!TextStatus) return;
  // The end-of-time wait sets the same text on each frame; comparing first keeps that to a single
  // trace event.
  if (TextStatus->text != text && !text.empty()) engine::TraceEvent(scene(), "status_text", {{"text", text}});
  TextStatus->text = text;
}

}  // namespace hoopduel
