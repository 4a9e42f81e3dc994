/*
 * Runs a match from the start countdown to the final result. PlayAgain arms the wait and calls
 * StartWatting; Update then steps the countdown, the clock and the end-of-time decision, with
 * isWattingStart, isPlaying and WaitForEndMatch choosing between them. ResetRound runs beside this
 * as a routine that fades to black, fires eventRestGamePlay and fades back. ResetGamePlay listens
 * to that event to re-arm the hoops and put the actors in place.
 */
#include "match/ctrl_game_play.hpp"

#include <functional>
#include <string>
#include <utility>

#include "actors/appearance/equips_visuals_component_example.hpp"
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
#include "match/score_game.hpp"
#include "match/match_host.hpp"

namespace hoopduel {
namespace {

const engine::Vector2 kCanvasSize{1280, 720};

// A missing marker gives the origin, so the actor that depends on it starts there.
engine::Vector2 TaggedPosition(engine::Scene& scene, const char* tag) {
  engine::GameObject* marker = scene.FindWithTag(tag);
  return marker ? marker->transform().Position() : engine::Vector2{};
}

void PlaceAt(Character* actor, engine::Vector2 position) {
  if (actor) actor->transform().SetPosition(position);
}

}  // namespace

void CtrlGamePlay::Awake() {
  // A controller whose claim is refused does not subscribe to the reset event or touch the court.
  if (!engine::ClaimService(*this)) return;
  isCompleteRound = false;
  eventRestGamePlay.Add(this, &CtrlGamePlay::ResetGamePlay);
  SetUpCourt();
}

void CtrlGamePlay::OnDestroy() {
  engine::ReleaseService(*this);
}

void CtrlGamePlay::SetUpCourt() {
  const engine::Camera* camera = scene().Service<engine::Camera>();
  // Doubling the right edge's world x gives the full width only while the camera is centred on x =
  // 0: an edge at 9 gives 18.
  if (camera) WidthScreen = 2 * camera->ScreenToWorld({kCanvasSize.x, 0}, kCanvasSize).x;
  PosInitPlayer = TaggedPosition(scene(), "PosInitPlayer");
  PosInitCPU = TaggedPosition(scene(), "PosInitCPU");
  PosInitBall = TaggedPosition(scene(), "PosInitBall");
  if (auto* world = scene().Service<engine::PhysicsWorld>()) world->SetGravity({0, graviry});
  MirrorCourt();
  time().targetFrameRate = 80;
}

// The hoops and walls stand where the hoop marker on the canvas says, the same distance either side of the centre.
void CtrlGamePlay::MirrorCourt() {
  const engine::Camera* camera = scene().Service<engine::Camera>();
  if (!camera || PosBoard.empty() || !PosBoard[0]) return;
  const auto* marker = PosBoard[0]->GetComponent<engine::RectTransform>();
  const float canvasX = marker ? marker->CanvasRect().Center().x : PosBoard[0]->transform().Position().x;
  // With the marker left of the centre f is negative: at f = -7, Board[0] and RightBox go to 7,
  // and Board[1] and LeftBox to -7. Heights are kept.
  const float f = camera->ScreenToWorld({canvasX, 0}, kCanvasSize).x;
  engine::log::Info("{} Pos  {}", f, -f);
  const auto moveTo = [](engine::GameObject* object, float x) {
    if (object) object->transform().SetPosition({x, object->transform().Position().y});
  };
  moveTo(Board[0] ? &Board[0]->gameObject() : nullptr, -f);
  moveTo(RightBox, -f);
  moveTo(Board[1] ? &Board[1]->gameObject() : nullptr, f);
  moveTo(LeftBox, f);
}

void CtrlGamePlay::Update() {
  BlinkStatusLine();
  if (auto* input = scene().Service<engine::Input>()) {
    if (input->GetDevKeyDown(engine::KeyCode::W)) scene().RequestReload();
    if (input->GetDevKeyDown(engine::KeyCode::Q)) ResetRound();
  }
  // The status blink and the developer keys above still work in a frozen match; the countdown and
  // the clock below stand still.
  if (MatchFrozen(scene())) return;
  if (isWattingStart) {
    if (RefuseBrokenOpponent()) return;
    RunCountdown();
    return;
  }
  RunClock();
  DecideEndOfTime();
}

void CtrlGamePlay::BlinkStatusLine() {
  if (timePopPupText <= 0 || !TextStatus) return;
  ++delayTime;
  // delay_Time counts frames and is a divisor, so it must not be zero. At the target of 80 frames
  // per second, 20 frames switch the text every quarter of a second.
  if (delayTime % delay_Time == 0) TextStatus->SetEnabled(!TextStatus->Enabled());
  timePopPupText -= time().deltaTime;
  // The blink may end in its hidden half, so the text is switched back on.
  if (timePopPupText < 0) TextStatus->SetEnabled(true);
}

// A level whose behaviour script could not be read stands still; rather than a match against a statue, the
// player is told why and sent home.
bool CtrlGamePlay::RefuseBrokenOpponent() {
  // The qualified name is needed because the member AI hides the class of that name here. A CPU
  // that is not of that class is not refused.
  const auto* cpu = dynamic_cast<const hoopduel::AI*>(AI);
  if (!cpu || cpu->CreationFault().empty()) return false;
  isWattingStart = false;
  // This also ends the running Countdown, so no later cue appears. With isWattingStart cleared
  // first, Update does not come back here and tell the host twice.
  StopAllRoutines();
  engine::TraceEvent(scene(), "opponent_refused", {{"fault", cpu->CreationFault()}});
  if (MatchHost* host = HostOf(scene())) host->OpponentRefused(cpu->CreationFault());
  return true;
}

// Bodies stay unsimulated until the wait drops below zero. The match clock is filled only now, so
// the countdown costs no playing time.
void CtrlGamePlay::RunCountdown() {
  if (timeWattingMatch >= 0) {
    timeWattingMatch -= time().deltaTime;
    return;
  }
  ActiveRigidBody(true);
  isPlaying = true;
  isWattingStart = false;
  m_timeGame = timeGamePlay;
  engine::TraceEvent(scene(), "play_released");
}

void CtrlGamePlay::RunClock() {
  if (!isPlaying) return;
  if (m_timeGame >= 0) {
    // The cast drops the fraction: 59.9 shows as 59, and the whole last second shows as 0.
    if (TextTime) TextTime->text = std::to_string(static_cast<int>(m_timeGame));
    m_timeGame -= time().deltaTime;
    return;
  }
  timeWaiForEndMatch = 0.2f;
  // WaitForEndMatch hands over to DecideEndOfTime, while clearing isPlaying keeps this branch from
  // running again next frame.
  WaitForEndMatch = true;
  ActivePopPupText(1, 20);
  engine::PlaySound(scene(), "OverTime");
  isPlaying = false;
  engine::TraceEvent(scene(), "time_up");
}

bool CtrlGamePlay::BallSettled() const {
  return (Player && Player->isBall) || (AI && AI->isBall) || (Ball && Ball->isGround);
}

void CtrlGamePlay::DecideEndOfTime() {
  if (!WaitForEndMatch) return;
  if (timeWaiForEndMatch > 0) {
    SetStatus("OUT OF TIME !!! ");
    timeWaiForEndMatch -= time().deltaTime;
    return;
  }
  // A ball still in the air keeps the decision open, so a late shot can still score.
  if (!BallSettled()) return;
  if (ScorePlayer == ScoreAI) {
    ActivePopPupText(timeOut, 20);
    if (!TimeOut.empty()) SetStatus(TimeOut[static_cast<std::size_t>(random().Range(0, static_cast<int>(TimeOut.size())))]);
    // The clock is refilled now but runs only when RoundReset sets isPlaying again, so the fade
    // takes nothing from the extra period.
    m_timeGame = timeOut;
    engine::TraceEvent(scene(), "extra_period", {{"seconds", timeOut}});
    ResetRound();
  } else {
    isEndGame = true;
    // A late basket may have a round reset under way. Left running, it would fire the reset event,
    // which clears isEndGame, and set isPlaying again after the result. The cover is then made
    // transparent because the stopped fade may have left it partly opaque.
    StopAllRoutines();
    if (BlackScreen) BlackScreen->color = {1, 1, 1, 0};
    engine::TraceEvent(scene(), "match_end", {{"ScoreAI", ScoreAI}, {"ScorePlayer", ScorePlayer}});
    if (MatchHost* host = HostOf(scene())) host->MatchOver({ScoreAI, ScorePlayer});
  }
  WaitForEndMatch = false;
}

// Scores, places and hoops are reset here, but isWattingStart and timeWattingMatch are not set, so
// the caller must arm them as PlayAgain does.
void CtrlGamePlay::StartWatting() {
  ScorePlayer = 0;
  ScoreAI = 0;
  if (TextTime) TextTime->text = std::to_string(static_cast<int>(timeGamePlay));
  RenderScore();
  StartRoutine(Countdown());
  PlaceActors();
  eventRestGamePlay.Invoke();
  ActiveRigidBody(false);
  WaitForEndMatch = false;
  engine::TraceEvent(scene(), "match_start");
}

// READY, a pause, JUMP BALL: each cue after its wait, and a paused match holds the wait where it is.
engine::Routine CtrlGamePlay::Countdown() {
  SetStatus("");
  const std::pair<float, std::function<void()>> cues[] = {
      {2, [this] {
         engine::PlaySound(scene(), "Ready");
         SetStatus(StatusForWatting[0]);
         ActivePopPupText(2, 25);
       }},
      {2, [this] { SetStatus(""); }},
      {1, [this] {
         ActivePopPupText(1, 40);
         engine::PlaySound(scene(), "Voice_Jump");
         SetStatus(StatusForWatting[1]);
       }},
      {2, [this] { SetStatus(""); }},
  };
  for (const auto& [seconds, cue] : cues) {
    // Due when a plain wait of `seconds` would be; every frozen frame pushes it back by that frame.
    double due = time().time + seconds;
    do {
      co_await engine::NextFrame{};
      // A wait due at 12.0 that meets four frozen frames of 0.025 seconds ends at 12.1 instead.
      // The slack in the loop's condition lets a cue fire in a frame that falls just short of its
      // due time.
      if (MatchFrozen(scene())) due += time().deltaTime;
    } while (time().time + engine::kWaitSlack < due);
    cue();
  }
}

void CtrlGamePlay::ResetRound() { StartRoutine(RoundReset()); }

// The clock stands still throughout because isPlaying is false. With speedBackScreen at 1 and a
// transparent cover, that is about four seconds: two of waiting and one for each fade.
engine::Routine CtrlGamePlay::RoundReset() {
  isPlaying = false;
  engine::TraceEvent(scene(), "round_reset");
  co_await engine::WaitForSeconds{2};
  // The alpha is kept in a local copy so that both fades still end, and the event still fires,
  // when there is no BlackScreen.
  engine::Color cover = BlackScreen ? BlackScreen->color : engine::Color{0, 0, 0, 0};
  while (cover.a <= 1) {
    cover.a += time().deltaTime * speedBackScreen;
    if (BlackScreen) BlackScreen->color = cover;
    co_await engine::NextFrame{};
  }
  // Fired only once the alpha has passed 1, so the actors jump to their places behind the full
  // cover.
  eventRestGamePlay.Invoke();
  while (cover.a >= 0) {
    cover.a -= time().deltaTime * speedBackScreen;
    if (BlackScreen) BlackScreen->color = cover;
    co_await engine::NextFrame{};
  }
  isPlaying = true;
}

void CtrlGamePlay::ResetGamePlay() {
  for (CheckInBall* board : Board)
    if (board) board->RestorCheckBoard();
  PlaceActors();
  isEndGame = false;
  // From here a basket can count again; until then SetKey refuses one at either hoop.
  isCompleteRound = false;
  engine::TraceEvent(scene(), "reset_game_play");
}

void CtrlGamePlay::PlaceActors() {
  PlaceAt(Player, PosInitPlayer);
  PlaceAt(AI, PosInitCPU);
  PlaceAt(Ball, PosInitBall);
}

void CtrlGamePlay::PlayAgain() {
  if (MatchHost* host = HostOf(scene())) host->MatchRestarting();
  isWattingStart = true;
  // Five seconds matches the JUMP BALL cue of Countdown, which comes after 2 + 2 + 1. The two
  // waits run separately, and both hold while the match is frozen.
  timeWattingMatch = 5;
  StartWatting();
  engine::PlaySound(scene(), "eff");
}

void CtrlGamePlay::SelectAI() {
  if (AI_CPU.empty()) return;
  CreateLevel(random().Range(0, static_cast<int>(AI_CPU.size())));
}

// The list holds indexes into AI_CPU, and an index listed twice has two entries to be drawn. The
// parameter hides the member random(), hence this->random() below.
void CtrlGamePlay::SelectAI(const std::vector<int>& random) {
  if (random.empty()) return;
  CreateLevel(random[static_cast<std::size_t>(this->random().Range(0, static_cast<int>(random.size())))]);
}

void CtrlGamePlay::CreateLevel(int index) {
  if (index < 0 || index >= static_cast<int>(AI_CPU.size())) {
    engine::log::Error("no CPU level at index {}", index);
    return;
  }
  // The ball may still hang on the old CPU's hand.
  if (Ball && TransGamePlay) Ball->transform().SetParent(&TransGamePlay->transform());
  // Comes after the ball has been moved to the play area, so the ball is not under the CPU being
  // destroyed.
  if (AI) AI->Destroy();
  engine::GameObject& level = scene().Instantiate(AI_CPU[static_cast<std::size_t>(index)],
                                                  TransGamePlay ? &TransGamePlay->transform() : nullptr);
  level.SetActive(true);
  // Null when the level's object carries no Character; the host is then told of an opponent
  // without visuals.
  AI = level.GetComponent<Character>();
  if (MatchHost* host = HostOf(scene()))
    host->OpponentCreated(AI && AI->AnimationHandle ? AI->AnimationHandle->GetComponent<EquipsVisualsComponentExample>()
                                                    : nullptr);
  engine::TraceEvent(scene(), "select_ai", {{"index", index}, {"name", level.Name()}});
}

// StartWatting switches the bodies off and the end of the countdown switches them on, so physics
// does not move the actors during the wait.
void CtrlGamePlay::ActiveRigidBody(bool active) {
  for (Character* actor : {Player, AI, Ball})
    if (actor && actor->Body) actor->Body->SetSimulated(active);
}

void CtrlGamePlay::ActivePopPupText(float seconds, int delayFrames) {
  timePopPupText = seconds;
  delay_Time = delayFrames;
}

// Searches by the board's own BoardOf value, not by its place in the array; null when no board has
// it.
CheckInBall* CtrlGamePlay::GetBoardOf(int boardOf) const {
  for (CheckInBall* board : Board)
    if (board && board->BoardOf == boardOf) return board;
  return nullptr;
}

void CtrlGamePlay::SetScore(TypeScore score) {
  engine::GameObject& badge = scene().Instantiate(objScore, TransScore ? &TransScore->transform() : nullptr);
  const int index = static_cast<int>(score);
  // The badge already exists at this point, so a value out of range leaves it on show with its own
  // picture.
  if (index < 0 || index >= static_cast<int>(Scoure_Img_Score.size())) return;
  if (auto* ui = badge.GetComponent<UI_Game>()) ui->ChangeImg(Scoure_Img_Score[static_cast<std::size_t>(index)]);
}

void CtrlGamePlay::GlobalPlayer(int Score) {
  // Points made at the hoop with BoardOf 1 gather in ScoreAI, which RenderScore shows in TextCPU;
  // those made at BoardOf 0 go to ScorePlayer.
  ScoreAI += Score;
  RenderScore();
}

void CtrlGamePlay::GlobalCPU(int Score) {
  ScorePlayer += Score;
  RenderScore();
}

void CtrlGamePlay::OpenAnimScore() {
  if (Anim_Score) Anim_Score->SetBool("Open", true);
}

void CtrlGamePlay::EndAnimScore() {
  if (Anim_Score) Anim_Score->SetBool("Open", false);
}

void CtrlGamePlay::RenderScore() {
  if (TextPlayer) TextPlayer->text = std::to_string(ScorePlayer);
  if (TextCPU) TextCPU->text = std::to_string(ScoreAI);
}

void CtrlGamePlay::SetStatus(const std::string& text) {
  if (!TextStatus) return;
  // DecideEndOfTime sets the same text frame after frame; comparing first keeps that to one trace
  // event, and clearing the text leaves none.
  if (TextStatus->text != text && !text.empty()) engine::TraceEvent(scene(), "status_text", {{"text", text}});
  TextStatus->text = text;
}

}  // namespace hoopduel
