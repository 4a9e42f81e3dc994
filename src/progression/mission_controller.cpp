/*
 * Keeps the mission rows and their two stored records in step. Init checks both records, writes
 * first-run ones where they cannot be used, then copies progress onto the rows, switches on the
 * shown ones and sorts. From then on progress lives in the rows and SaveMission writes it out
 * whole, while the list of shown ids is read from the store each time it is needed. After a claim,
 * a row calls RemoveAndSelectNewMission, Sort, ReflectMission and SaveMission in turn.
 */
#include "progression/mission_controller.hpp"

#include <algorithm>
#include <set>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "progression/stored_value.hpp"

namespace hoopduel {
namespace {

const std::vector<int> kFirstShown{0, 1, 2, 3, MissionController::kClaimsMission};

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The stored record under `key` when it reads and the game can use it; a warning names the key otherwise.
template <class RecordT, class UsableT>
std::optional<RecordT> ReadUsable(const engine::KeyValueStore& store, std::string_view key, UsableT usable) {
  return ReadUsableRecord<RecordT>(store, key, usable, "it does not match the missions of this game",
                                   "; the missions start afresh");
}

}  // namespace

void MissionController::Awake() { engine::ClaimService(*this); }
void MissionController::OnDestroy() { engine::ReleaseService(*this); }

void MissionController::UpdateMission(int id) {
  MissionRow* row = GetMission(id);
  // Traced before the null check, so an id without a row leaves an event too, with `counted`
  // false.
  engine::TraceEvent(scene(), "mission", {{"id", id}, {"counted", row && row->OnShow()}});
  if (!row) return;
  row->UpdateMission(true);
  SaveMission();
}

bool MissionController::Usable(const MissionSaveList& saved) const {
  // Entries are matched to rows by position. A list shorter than the rows passes, and LoadMissions
  // then fills just the rows that have an entry.
  if (saved.List.size() > ListItemMission.size()) return false;
  for (std::size_t k = 0; k < saved.List.size(); ++k) {
    const MissionSave& record = saved.List[k];
    const MissionRow& row = *ListItemMission[k];
    if (record.CurrMission < 0 || record.CurrMission >= static_cast<int>(row.reward.size())) return false;
    // LoopCurr becomes the row's StageUsesGiven, which NextStage compares with StageUses index by
    // index, so the lengths must agree.
    if (record.ProcessCurr < 0 || record.LoopCurr.size() != row.StageUses.size()) return false;
  }
  return true;
}

bool MissionController::Usable(const ShownMissionIds& shown) const {
  const std::set<int> distinct(shown.IdMission.begin(), shown.IdMission.end());
  // A set drops repeats: {0, 1, 1} shrinks from three ids to two and is refused.
  if (distinct.size() != shown.IdMission.size()) return false;
  return std::all_of(distinct.begin(), distinct.end(),
                     [&](int id) { return id >= 0 && id < static_cast<int>(ListItemMission.size()); });
}

void MissionController::WriteFirstRun() {
  MissionSaveList fresh;
  for (std::size_t k = 0; k < ListItemMission.size(); ++k)
    fresh.List.push_back({static_cast<int>(k), 0, 0, std::vector<int>(ListItemMission[k]->StageUses.size(), 0)});
  WriteStoredRecord(Store(), Key_Mission, fresh);
  SaveShownMissions(kFirstShown);
}

void MissionController::Init() {
  const auto usableProgress = [this](const MissionSaveList& r) { return Usable(r); };
  // Progress goes first, since WriteFirstRun resets the shown list as well. An unusable shown list
  // is replaced alone and leaves the progress as it was.
  if (!ReadUsable<MissionSaveList>(Store(), Key_Mission, usableProgress)) WriteFirstRun();
  const auto usableShown = [this](const ShownMissionIds& r) { return Usable(r); };
  if (!ReadUsable<ShownMissionIds>(Store(), Key_Get_Mission, usableShown)) SaveShownMissions(kFirstShown);
  // Progress is copied before rows are switched on, because a row refreshes itself in OnEnable and
  // should find its loaded count there; Sort needs the counts too.
  LoadMissions(GetMissionSaves());
  LoadShownMissions(GetShownMissions());
  Sort();
}

std::vector<int> MissionController::GetShownMissions() const {
  const auto usable = [this](const ShownMissionIds& r) { return Usable(r); };
  const std::optional<ShownMissionIds> shown = ReadUsable<ShownMissionIds>(Store(), Key_Get_Mission, usable);
  return shown ? shown->IdMission : kFirstShown;
}

std::vector<MissionSave> MissionController::GetMissionSaves() const {
  const auto usable = [this](const MissionSaveList& r) { return Usable(r); };
  const std::optional<MissionSaveList> saved = ReadUsable<MissionSaveList>(Store(), Key_Mission, usable);
  return saved ? saved->List : std::vector<MissionSave>{};
}

void MissionController::LoadMissions(const std::vector<MissionSave>& MissionSaveList) {
  for (std::size_t k = 0; k < MissionSaveList.size() && k < ListItemMission.size(); ++k) {
    MissionRow& row = *ListItemMission[k];
    const MissionSave& record = MissionSaveList[k];
    row.Curr = record.CurrMission;
    row.id = static_cast<int>(k);
    row.ProcessCurr = record.ProcessCurr;
    row.StageUsesGiven = record.LoopCurr;
    row.UpdateMission(false);
  }
}

void MissionController::LoadShownMissions(const std::vector<int>& shownMissions) {
  for (std::size_t k = 0; k < ListItemMission.size(); ++k)
    ListItemMission[k]->gameObject().SetActive(Contains(shownMissions, static_cast<int>(k)));
}

void MissionController::ReflectMission() {
  const std::vector<int> shown = GetShownMissions();
  for (MissionRow* row : ListItemMission) row->gameObject().SetActive(Contains(shown, row->id));
}

MissionRow* MissionController::GetMission(int id) const {
  for (MissionRow* row : ListItemMission)
    if (row->id == id) return row;
  return nullptr;
}

void MissionController::RemoveAndSelectNewMission(int id) {
  std::vector<int> shown = GetShownMissions();
  const int rows = static_cast<int>(ListItemMission.size());
  if (id != kClaimsMission) {
    // Drawn among the rows not on show; the claimed one is still listed, so it never comes straight back.
    if (static_cast<int>(shown.size()) < rows) {
      // The list is shorter than the row count here, so at least one row is free and the redraw
      // can end. With {0, 1, 2, 3, 9} shown and 2 claimed, a draw of 6 leaves {0, 1, 3, 9, 6};
      // with every row on show nothing is drawn and the list loses one id.
      int next = random().Range(0, rows);
      while (Contains(shown, next)) next = random().Range(0, rows);
      shown.push_back(next);
    }
    std::erase(shown, id);
  }
  SaveShownMissions(shown);
}

void MissionController::SaveShownMissions(const std::vector<int>& ListMission) {
  WriteStoredRecord(Store(), Key_Get_Mission, ShownMissionIds{ListMission});
}

void MissionController::SaveMission() {
  MissionSaveList saved;
  for (const MissionRow* row : ListItemMission)
    saved.List.push_back({row->id, row->Curr, row->ProcessCurr, row->StageUsesGiven});
  WriteStoredRecord(Store(), Key_Mission, saved);
}

void MissionController::Sort() {
  // A copy is reordered, because ListItemMission must stay in id order. The partition is stable:
  // if rows 1 and 3 are complete, the order becomes 1, 3, 0, 2 and on from there.
  ScreenOrder = ListItemMission;
  std::stable_partition(ScreenOrder.begin(), ScreenOrder.end(),
                        [](const MissionRow* row) { return row->StageComplete(); });
}

}  // namespace hoopduel
