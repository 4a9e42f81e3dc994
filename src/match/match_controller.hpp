// The match controller: court set-up, the start countdown, the clock, the round-reset fade, the end-of-time
// decision with its extra periods, the choice of the CPU level, and the round-reset event every actor hears.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "match/hoop_sensor.hpp"
#include "match/basket_kind.hpp"

namespace hoopduel {

class Ball;
class Character;
class Player;

// A throw's ballistic solution: the ball's starting velocity (the court is a plane, so the depth part, always
// zero, is left out) and the time to the apex plus the time from there down to the aim point.
struct LaunchData {
  engine::Vector2 InitVelocity{};
  float timeToTarget = 0;
};

class MatchController : public engine::Component {
 public:
  // A basket ended this round; no second one counts until the court is reset.
  bool roundScored = false;
  bool isPlaying = false;
  bool isEndGame = false;
  bool WaitForEndMatch = false;
  bool isWaitingStart = false;
  Character* Player = nullptr;
  Character* AI = nullptr;
  Character* Ball = nullptr;
  // The human who takes the CPU's half in a two-player match, made from its template when one starts and gone
  // again when a CPU level is picked (a single-player match meets none of his bodies or zones).
  Character* SecondPlayer = nullptr;
  engine::Prefab SecondPlayerPrefab;
  float ScreenWidth = 0;
  float gravity = -9.8f;
  std::array<HoopSensor*, 2> Hoops{};
  engine::Event<> eventRoundReset;
  engine::Vector2 PosInitPlayer{}, PosInitCPU{}, PosInitBall{};
  engine::Prefab ScoreBadgePrefab;
  std::vector<engine::Prefab> CpuLevelPrefabs;
  engine::Text* TextTime = nullptr;
  engine::Text* CpuScoreText = nullptr;
  engine::Text* PlayerScoreText = nullptr;
  engine::Text* TextStatus = nullptr;
  float timeGamePlay = 60;
  float endMatchDelay = 0;
  float startWaitSeconds = 0;
  float timeOut = 30;
  int CpuPoints = 0;
  int PlayerPoints = 0;
  engine::Animator* ScorePanelAnimator = nullptr;
  std::array<engine::TextureId, 4> ScoreBadgePictures{};
  std::array<std::string, 2> CountdownMessages;
  std::vector<std::string> TimeOut;
  float timeLeft = 0;
  int blinkFrame = 0;
  float statusBlinkSeconds = 0;
  int blinkEveryFrames = 1;
  engine::Image* FadeCover = nullptr;
  float fadeSpeed = 1;
  engine::GameObject* CourtRoot = nullptr;
  engine::GameObject* ScoreBadgeParent = nullptr;
  engine::GameObject* RightBox = nullptr;
  engine::GameObject* LeftBox = nullptr;
  std::vector<engine::GameObject*> HoopMarkers;  // HoopMarkers[0] sits on the canvas; its x gives the hoops' place

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void StartMatch();
  void PlayAgain();
  void ResetRound();
  void PickCpuLevel();
  void PickCpuLevel(const std::vector<int>& random);
  // The second player takes the right half instead of a CPU, until a CPU level is picked again.
  void SeatSecondPlayer();
  bool TwoPlayers() const { return AI && AI == SecondPlayer; }
  void SetBodiesSimulated(bool active);
  void BlinkStatus(float seconds, int delayFrames);
  HoopSensor* HoopDefendedBy(int boardOf) const;

  // The actors as what they are; null while the field is empty or holds something else.
  hoopduel::Player* GetPlayer() const;
  Character* GetCPU() const { return AI; }
  hoopduel::Ball* GetBall() const;

  // Shots: the player's and the CPU's aim and arc, the launch that frees the ball and sends it along the arc,
  // the arc itself, and the slam dunk's push.
  void PlayerThrowBall() {
    if (Player) HumanThrowBall(*Player);
  }
  // A human's shot, from either half: the aim scatters with the distance to the hoop he attacks.
  void HumanThrowBall(Character& thrower);
  void CpuThrowBall();
  void Launch(float height, engine::Vector2 Target);
  LaunchData CalculateLaunch(float height, engine::Vector2 TargetTo);
  void PushBall(engine::Vector2 direct);
  // How many court slots the thrower stands from the court's right edge (the left edge for the second player,
  // who attacks the left hoop), kept to 1 … 12; scales the scatter.
  int ThrowZone(const Character& thrower) const;

  // A badge of the basket's kind under ScoreBadgeParent (the template's own picture for other values).
  void ShowScoreBadge(BasketKind score);
  void ShowScores();
  void AddPlayerPoints(int Score);  // the player's points
  void AddCpuPoints(int Score);     // the CPU's points

 private:
  void SetUpCourt();
  void MirrorCourt();
  void ResetGamePlay();
  void PlaceActors();
  void BlinkStatusLine();
  bool RefuseBrokenOpponent();
  void RunCountdown();
  void RunClock();
  void DecideEndOfTime();
  bool BallSettled() const;
  void CreateLevel(int index);
  // Takes whoever plays the right half off court.
  void ClearRightHalf();
  // Nobody holds the ball any more; it flies free in the play area.
  void FreeBall();
  void SetStatus(const std::string& text);
  engine::Routine Countdown();
  engine::Routine RoundReset();
  // Moves the black cover's alpha towards `target` a frame at a time, at fadeSpeed per second.
};

}  // namespace hoopduel
