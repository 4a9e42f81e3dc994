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
#include "match/check_in_ball.hpp"
#include "match/type_score.hpp"

namespace hoopduel {

class Ball;
class Character;
class Player;

// A throw's ballistic solution: the ball's starting velocity (the court is a plane, so the depth part, always
// zero, is left out) and the time to the apex plus the time from there down to the aim point.
struct LauchData {
  engine::Vector2 InitVelocity{};
  float timeToTarget = 0;
};

class CtrlGamePlay : public engine::Component {
 public:
  // A basket ended this round; no second one counts until the court is reset.
  bool isCompleteRound = false;
  bool isPlaying = false;
  bool isEndGame = false;
  bool WaitForEndMatch = false;
  bool isWattingStart = false;
  Character* Player = nullptr;
  Character* AI = nullptr;
  Character* Ball = nullptr;
  float WidthScreen = 0;
  float graviry = -9.8f;
  std::array<CheckInBall*, 2> Board{};
  engine::Event<> eventRestGamePlay;
  engine::Vector2 PosInitPlayer{}, PosInitCPU{}, PosInitBall{};
  engine::Prefab objScore;
  std::vector<engine::Prefab> AI_CPU;
  engine::Text* TextTime = nullptr;
  engine::Text* TextPlayer = nullptr;
  engine::Text* TextCPU = nullptr;
  engine::Text* TextStatus = nullptr;
  float timeGamePlay = 60;
  float timeWaiForEndMatch = 0;
  float timeWattingMatch = 0;
  float timeOut = 30;
  int ScorePlayer = 0;
  int ScoreAI = 0;
  engine::Animator* Anim_Score = nullptr;
  std::array<engine::TextureId, 4> Scoure_Img_Score{};
  std::array<std::string, 2> StatusForWatting;
  std::vector<std::string> TimeOut;
  float m_timeGame = 0;
  int delayTime = 0;
  float timePopPupText = 0;
  int delay_Time = 1;
  engine::Image* BlackScreen = nullptr;
  float speedBackScreen = 1;
  engine::GameObject* TransGamePlay = nullptr;
  engine::GameObject* TransScore = nullptr;
  engine::GameObject* RightBox = nullptr;
  engine::GameObject* LeftBox = nullptr;
  std::vector<engine::GameObject*> PosBoard;  // PosBoard[0] sits on the canvas; its x gives the hoops' place

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void StartWatting();
  void PlayAgain();
  void ResetRound();
  void SelectAI();
  void SelectAI(const std::vector<int>& random);
  void ActiveRigidBody(bool active);
  void ActivePopPupText(float seconds, int delayFrames);
  CheckInBall* GetBoardOf(int boardOf) const;

  // The actors as what they are; null while the field is empty or holds something else.
  hoopduel::Player* GetPlayer() const;
  Character* GetCPU() const { return AI; }
  hoopduel::Ball* GetBall() const;

  // Shots: the player's and the CPU's aim and arc, the launch that frees the ball and sends it along the arc,
  // the arc itself, and the slam dunk's push.
  void PlayerThrowBall();
  void CpuThrowBall();
  void Launch(float height, engine::Vector2 Target);
  LauchData CaculateVelocity(float height, engine::Vector2 TargetTo);
  void PushBall(engine::Vector2 direct);
  // How many court slots the thrower stands from the court's right edge, kept to 1 … 12; scales the scatter.
  int ThrowZone(const Character& thrower) const;

  // A badge of the basket's kind under TransScore (the template's own picture for other values).
  void SetScore(TypeScore score);
  void RenderScore();
  void GlobalPlayer(int Score);  // the player's points
  void GlobalCPU(int Score);     // the CPU's points
  void OpenAnimScore();
  void EndAnimScore();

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
  // Nobody holds the ball any more; it flies free in the play area.
  void FreeBall();
  void SetStatus(const std::string& text);
  engine::Routine Countdown();
  engine::Routine RoundReset();
  // Moves the black cover's alpha towards `target` a frame at a time, at speedBackScreen per second.
  engine::Routine FadeBlackScreen(bool toBlack);
};

}  // namespace hoopduel
