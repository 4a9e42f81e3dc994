// One mission row: its stages (target count and coin reward), the count reached, how often each stage has been
// given, the progress bar that eases to the count, and the plain and doubled claims that move it on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/json/record.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace hoopduel {

// One stage of a mission: `TargetMission` events pay `RewardValue` coins.
struct reward {
  int RewardValue = 0;
  int TargetMission = 1;
  JSON_RECORD(RewardValue, TargetMission)
};

class MissionRow : public engine::Component {
 public:
  int id = 0;
  std::vector<::hoopduel::reward> reward;
  int Curr = 0;
  int ProcessCurr = 0;
  engine::Image* ProgressBar = nullptr;
  engine::Button* ClaimButton = nullptr;
  engine::Button* VideoClaimButton = nullptr;
  std::vector<int> StageUses;       // per stage: how many times it may be given
  std::vector<int> StageUsesGiven;  // per stage: how many times it has been given
  engine::Text* progressText = nullptr;
  engine::Text* text_Mission = nullptr;
  engine::Text* text_Reward = nullptr;
  std::string Title;  // every "X" becomes the stage's target
  bool progressMoving = false;

  void Start() override;
  // A row that comes on show (or whose screen opens) shows its current stage at once.
  void OnEnable() override { UpdateMission(false); }
  void Update() override;

  // Counts one event when `Load`, then refreshes texts, bar and buttons. Rows not on show do nothing.
  void UpdateMission(bool Load);
  void Claim();
  // The doubled claim, after a rewarded video watched to the end.
  void ClaimReward();
  // The stage to move to: the first with uses left, else the last one again.
  int NextStage();

  bool OnShow() const;
  bool StageComplete() const;
  const ::hoopduel::reward& Stage() const;

 private:
  void PayAndMoveOn(int multiplier);
  void ShowClaimButtons(bool shown);

  float targetProgress = 0;
  float shownProgress = 0;
};

}  // namespace hoopduel
