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

namespace hoopduel {

class Character;

class CtrlGamePlay : public engine::Component {
 public:
  static CtrlGamePlay* Ins;
  static bool isCompleteRound;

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

  void RenderScore();

 private:
  void SetUpCourt();
  void MirrorCourt();
  void ResetGamePlay();
  void PlaceActors();
  void BlinkStatusLine();
  void RunCountdown();
  void RunClock();
  void DecideEndOfTime();
  bool BallSettled() const;
  void CreateLevel(int index);
  void SetStatus(const std::string& text);
  engine::Routine Countdown();
  engine::Routine RoundReset();
  // Moves the black cover's alpha towards `target` a frame at a time, at speedBackScreen per second.
  engine::Routine FadeBlackScreen(bool toBlack);
};

}  // namespace hoopduel
