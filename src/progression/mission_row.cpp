/*
 * Carries a row from counting events to a full bar, a claim and the next stage. UpdateMission
 * changes the count and sets the bar's target, and Update eases the bar there over later frames.
 * Both claims end in PayAndMoveOn, which pays, picks the next stage with NextStage and has
 * MissionController swap the shown rows, sort and save.
 */
#include "progression/mission_row.hpp"

#include <algorithm>

#include "engine/ads/advertising.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "progression/profile_data.hpp"
#include "progression/mission_controller.hpp"

namespace hoopduel {
namespace {

std::string FillTarget(const std::string& title, int target) {
  std::string text;
  for (char letter : title) text += letter == 'X' ? std::to_string(target) : std::string(1, letter);
  return text;
}

}  // namespace

// The claim buttons are wired to Claim and ClaimReward where the row is built; they wait for a full bar.
void MissionRow::Start() { ShowClaimButtons(false); }

bool MissionRow::OnShow() const { return gameObject().ActiveSelf(); }

const ::hoopduel::reward& MissionRow::Stage() const {
  // A row without stages gets this static one, so the returned reference stays valid; it asks for
  // one event and pays nothing.
  static const ::hoopduel::reward kNone{};
  if (reward.empty()) return kNone;
  return reward[static_cast<std::size_t>(std::clamp(Curr, 0, static_cast<int>(reward.size()) - 1))];
}

bool MissionRow::StageComplete() const { return ProcessCurr >= Stage().TargetMission; }

void MissionRow::ShowClaimButtons(bool shown) {
  if (ClaimButton) ClaimButton->gameObject().SetActive(shown);
  if (VideoClaimButton) VideoClaimButton->gameObject().SetActive(shown);
}

void MissionRow::UpdateMission(bool Load) {
  if (!OnShow()) return;
  const ::hoopduel::reward& stage = Stage();
  // Events past the target are dropped: at 3 of 3 the count waits for a claim.
  if (Load && !StageComplete()) ++ProcessCurr;
  ShowClaimButtons(StageComplete());
  // A complete stage skips the division, which also covers a target of 0.
  targetProgress = StageComplete() ? 1.0f : static_cast<float>(ProcessCurr) / static_cast<float>(stage.TargetMission);
  progressMoving = true;
  if (progressText) progressText->text = std::to_string(ProcessCurr) + "/" + std::to_string(stage.TargetMission);
  if (text_Mission) text_Mission->text = FillTarget(Title, stage.TargetMission);
  if (text_Reward) text_Reward->text = std::to_string(stage.RewardValue);
}

void MissionRow::Update() {
  if (!progressMoving) return;
  // The bar moves one full length per second, so going from 0.4 to 0.6 takes 0.2 seconds.
  shownProgress = engine::mathf::MoveTowards(shownProgress, targetProgress, time().deltaTime);
  const float fill = std::clamp(shownProgress, 0.0f, 1.0f);
  if (ProgressBar) ProgressBar->fillAmount = fill;
  if (shownProgress != targetProgress) return;
  progressMoving = false;
  if (fill == 1.0f) ShowClaimButtons(true);
}

// A use is recorded when a stage is picked. With StageUses {1, 2} and nothing given yet, calls
// return 0, 1, 1, and from then on 1 again without recording more.
int MissionRow::NextStage() {
  for (std::size_t k = 0; k < StageUsesGiven.size(); ++k) {
    const int allowed = k < StageUses.size() ? StageUses[k] : 0;
    if (StageUsesGiven[k] < allowed) {
      ++StageUsesGiven[k];
      return static_cast<int>(k);
    }
  }
  return StageUsesGiven.empty() ? 0 : static_cast<int>(StageUsesGiven.size()) - 1;
}

void MissionRow::Claim() { PayAndMoveOn(1); }

void MissionRow::ClaimReward() {
  auto* ads = scene().Service<engine::Advertising>();
  if (!ads) return;
  ads->ShowRewardedVideo([this](bool watched) {
    if (watched) PayAndMoveOn(2);
  });
}

void MissionRow::PayAndMoveOn(int multiplier) {
  // A video may end after the stage was claimed the plain way: it pays nothing then.
  if (!StageComplete()) return;
  MissionController* missions = scene().Service<MissionController>();
  if (missions)
    if (MissionRow* claims = missions->GetMission(MissionController::kClaimsMission)) claims->UpdateMission(true);
  const ::hoopduel::reward stage = Stage();
  ProcessCurr -= stage.TargetMission;
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(stage.RewardValue * multiplier, "mission");
  Curr = NextStage();
  // Runs while the row is still active, because UpdateMission ignores a hidden row and
  // ReflectMission below may hide this one.
  UpdateMission(false);
  if (!missions) return;
  missions->RemoveAndSelectNewMission(id);
  shownProgress = 0;
  if (ProgressBar) ProgressBar->fillAmount = 0;
  missions->Sort();
  missions->ReflectMission();
  missions->SaveMission();
}

}  // namespace hoopduel
