/*
 * Tracks one mission row: progress towards the current stage, the bar that shows it, and the
 * payout that moves on to another stage. UpdateMission changes the numbers and sets a target for
 * the bar, and Update then moves the bar there over the following frames. Both claim buttons end
 * in PayAndMoveOn, which pays, picks a stage and has the mission list rearranged and saved.
 */
#include "progression/item_mission.hpp"

#include <algorithm>

#include "engine/ads/advertising.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/misson_ctrl.hpp"

namespace hoopduel {
namespace {

// Replaces every capital X: "Win X games" with a target of 3 becomes "Win 3 games".
std::string FillTarget(const std::string& title, int target) {
  std::string text;
  for (char letter : title) text += letter == 'X' ? std::to_string(target) : std::string(1, letter);
  return text;
}

}  // namespace

// The claim buttons are wired to Claim and ClaimReward where the row is built; they wait for a full bar.
void ItemMission::Start() { ShowClaimButtons(false); }

bool ItemMission::OnShow() const { return gameObject().ActiveSelf(); }

// Curr is held inside the list, so with three stages an index of 7 gives the last one. The empty
// stage is static because a reference to it is returned.
const ::hoopduel::reward& ItemMission::Stage() const {
  static const ::hoopduel::reward kNone{};
  if (reward.empty()) return kNone;
  return reward[static_cast<std::size_t>(std::clamp(Curr, 0, static_cast<int>(reward.size()) - 1))];
}

bool ItemMission::StageComplete() const { return ProcessCurr >= Stage().TargetMission; }

void ItemMission::ShowClaimButtons(bool shown) {
  if (ActiveClaimReward) ActiveClaimReward->gameObject().SetActive(shown);
  if (ActiveRewardX3) ActiveRewardX3->gameObject().SetActive(shown);
}

// True counts one step and redraws; false only redraws. A hidden row ignores both, so its progress
// stands still. Counting stops at the target: a row at 5/5 stays there until it is claimed.
void ItemMission::UpdateMission(bool Load) {
  if (!OnShow()) return;
  const ::hoopduel::reward& stage = Stage();
  if (Load && !StageComplete()) ++ProcessCurr;
  ShowClaimButtons(StageComplete());
  // 3 of 4 gives 0.75. A complete stage takes 1 directly, so progress carried beyond the target
  // does not overfill the bar.
  TargetProcess = StageComplete() ? 1.0f : static_cast<float>(ProcessCurr) / static_cast<float>(stage.TargetMission);
  UpdateProcess = true;
  if (textProcessMission)
    textProcessMission->text = std::to_string(ProcessCurr) + "/" + std::to_string(stage.TargetMission);
  if (text_Mission) text_Mission->text = FillTarget(Tittle, stage.TargetMission);
  if (text_Reward) text_Reward->text = std::to_string(stage.RewardValue);
}

void ItemMission::Update() {
  if (!UpdateProcess) return;
  // The bar moves one full length per second, so a rise from 0 to 0.75 takes three quarters of a
  // second.
  currProcess = engine::mathf::MoveTowards(currProcess, TargetProcess, time().deltaTime);
  const float fill = std::clamp(currProcess, 0.0f, 1.0f);
  if (Img_Process) Img_Process->fillAmount = fill;
  // An exact comparison: the animation ends only when MoveTowards has returned the target itself.
  if (currProcess != TargetProcess) return;
  UpdateProcess = false;
  if (fill == 1.0f) ShowClaimButtons(true);
}

// Takes the first stage with uses left, not a random one. With limits {2, 1} and counts {2, 0} it
// returns 1 and leaves {2, 1}; the next call finds nothing left and returns the last index, again
// 1. A stage without a limit entry counts as having none left.
int ItemMission::RandomMission() {
  for (std::size_t k = 0; k < LoopMisisonCurr.size(); ++k) {
    const int allowed = k < LoppMisison.size() ? LoppMisison[k] : 0;
    if (LoopMisisonCurr[k] < allowed) {
      ++LoopMisisonCurr[k];
      return static_cast<int>(k);
    }
  }
  return LoopMisisonCurr.empty() ? 0 : static_cast<int>(LoopMisisonCurr.size()) - 1;
}

void ItemMission::Claim() { PayAndMoveOn(1); }

// Pays double, and only if the video was watched to its reward; without an advertising service the
// button does nothing.
void ItemMission::ClaimReward() {
  auto* ads = scene().Service<engine::Advertising>();
  if (!ads) return;
  ads->ShowRewardedVideo([this](bool watched) {
    if (watched) PayAndMoveOn(2);
  });
}

void ItemMission::PayAndMoveOn(int multiplier) {
  // A video may end after the stage was claimed the plain way: it pays nothing then.
  if (!StageComplete()) return;
  MissonCtrl* missions = scene().Service<MissonCtrl>();
  // A claim is itself a step of the claims mission. If that mission is the one being claimed, its
  // stage is complete and the call adds no step.
  if (missions)
    if (ItemMission* claims = missions->GetMission(MissonCtrl::kClaimsMission)) claims->UpdateMission(true);
  const ::hoopduel::reward stage = Stage();
  // Subtracting keeps any surplus for the next stage: 7 steps against a target of 5 leave 2.
  ProcessCurr -= stage.TargetMission;
  if (auto* data = scene().Service<CtrlDataGame>()) data->AddCoin(stage.RewardValue * multiplier, "mission");
  Curr = RandomMission();
  UpdateMission(false);
  if (!missions) return;
  missions->RemoveAndSelectNewMission(id);
  // Emptied after UpdateMission has set the new target, so the bar fills from zero instead of
  // sliding back from full.
  currProcess = 0;
  if (Img_Process) Img_Process->fillAmount = 0;
  missions->Sort();
  missions->ReflectMission();
  // Saved last, once the new stage, progress and order are in place.
  missions->SaveMission();
}

}  // namespace hoopduel
