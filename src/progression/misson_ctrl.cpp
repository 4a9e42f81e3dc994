/*
 * Ties a list of ItemMission rows to two stored records, one for progress and one for the ids on
 * show. Init validates both, falls back to first-run records, and then fills, switches and sorts
 * the rows. UpdateMission passes an event to its row and saves all progress afterwards. The ids on
 * show have no copy in memory: GetMisson reads them from the store, so a change made by
 * RemoveAndSelectNewMission reaches the rows when ReflectMission runs.
 */
#include "progression/misson_ctrl.hpp"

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

const std::vector<int> kFirstShown{0, 1, 2, 3, MissonCtrl::kClaimsMission};

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The stored record under `key` when it reads and the game can use it; a warning names the key otherwise.
template <class RecordT, class UsableT>
std::optional<RecordT> ReadUsable(const engine::KeyValueStore& store, std::string_view key, UsableT usable) {
  return ReadUsableRecord<RecordT>(store, key, usable, "it does not match the missions of this game",
                                   "; the missions start afresh");
}

}  // namespace

void MissonCtrl::Awake() { engine::ClaimService(*this); }
void MissonCtrl::OnDestroy() { engine::ReleaseService(*this); }

void MissonCtrl::UpdateMission(int id) {
  ItemMission* row = GetMission(id);
  engine::TraceEvent(scene(), "mission", {{"id", id}, {"counted", row && row->OnShow()}});
  if (!row) return;
  row->UpdateMission(true);
  SaveMission();
}

bool MissonCtrl::Usable(const ListSaveMission& saved) const {
  if (saved.List.size() > ListItemMission.size()) return false;
  for (std::size_t k = 0; k < saved.List.size(); ++k) {
    const SaveMisson& record = saved.List[k];
    const ItemMission& row = *ListItemMission[k];
    // CurrMisson indexes the row's rewards, so a row with no rewards accepts no entry at all.
    if (record.CurrMisson < 0 || record.CurrMisson >= static_cast<int>(row.reward.size())) return false;
    if (record.ProcessCurr < 0 || record.LoopCurr.size() != row.LoppMisison.size()) return false;
  }
  return true;
}

bool MissonCtrl::Usable(const IdItemCurr& shown) const {
  const std::set<int> distinct(shown.IdMission.begin(), shown.IdMission.end());
  // Repeats vanish in the set, so a smaller size means an id was listed twice. An empty list
  // passes.
  if (distinct.size() != shown.IdMission.size()) return false;
  return std::all_of(distinct.begin(), distinct.end(),
                     [&](int id) { return id >= 0 && id < static_cast<int>(ListItemMission.size()); });
}

void MissonCtrl::WriteFirstRun() {
  // Each row starts at its first stage with a count of 0 and one zero for each LoppMisison entry,
  // the length Usable asks for.
  ListSaveMission fresh;
  for (std::size_t k = 0; k < ListItemMission.size(); ++k)
    fresh.List.push_back({static_cast<int>(k), 0, 0, std::vector<int>(ListItemMission[k]->LoppMisison.size(), 0)});
  WriteStoredRecord(Store(), Key_Misson, fresh);
  // Reads the record back through Usable, so the logged number shows what was accepted; it is 0 if
  // the check fails.
  engine::log::Info("Curr Misson : {}", GetMissonSave().size());
  SaveSelectItemNewMission(kFirstShown);
}

void MissonCtrl::Init() {
  const auto usableProgress = [this](const ListSaveMission& r) { return Usable(r); };
  if (!ReadUsable<ListSaveMission>(Store(), Key_Misson, usableProgress)) WriteFirstRun();
  const auto usableShown = [this](const IdItemCurr& r) { return Usable(r); };
  if (!ReadUsable<IdItemCurr>(Store(), Key_Get_Mission, usableShown)) SaveSelectItemNewMission(kFirstShown);
  // Positions become row ids and progress is filled in before any row is switched or sorted; Sort
  // asks each row whether its stage is complete.
  LoadMisson(GetMissonSave());
  LoadShowMisson(GetMisson());
  Sort();
}

std::vector<int> MissonCtrl::GetMisson() const {
  const auto usable = [this](const IdItemCurr& r) { return Usable(r); };
  const std::optional<IdItemCurr> shown = ReadUsable<IdItemCurr>(Store(), Key_Get_Mission, usable);
  return shown ? shown->IdMission : kFirstShown;
}

std::vector<SaveMisson> MissonCtrl::GetMissonSave() const {
  const auto usable = [this](const ListSaveMission& r) { return Usable(r); };
  const std::optional<ListSaveMission> saved = ReadUsable<ListSaveMission>(Store(), Key_Misson, usable);
  return saved ? saved->List : std::vector<SaveMisson>{};
}

// Inside this function ListSaveMission names the parameter and hides the record type. The shorter
// of the two lists sets how many rows are filled, so an empty one changes nothing.
void MissonCtrl::LoadMisson(const std::vector<SaveMisson>& ListSaveMission) {
  for (std::size_t k = 0; k < ListSaveMission.size() && k < ListItemMission.size(); ++k) {
    ItemMission& row = *ListItemMission[k];
    const SaveMisson& record = ListSaveMission[k];
    row.Curr = record.CurrMisson;
    row.id = static_cast<int>(k);
    row.ProcessCurr = record.ProcessCurr;
    row.LoopMisisonCurr = record.LoopCurr;
    row.UpdateMission(false);
  }
}

void MissonCtrl::LoadShowMisson(const std::vector<int>& getMisson) {
  for (std::size_t k = 0; k < ListItemMission.size(); ++k)
    ListItemMission[k]->gameObject().SetActive(Contains(getMisson, static_cast<int>(k)));
}

void MissonCtrl::ReflectMission() {
  const std::vector<int> shown = GetMisson();
  for (ItemMission* row : ListItemMission) row->gameObject().SetActive(Contains(shown, row->id));
}

ItemMission* MissonCtrl::GetMission(int id) const {
  for (ItemMission* row : ListItemMission)
    if (row->id == id) return row;
  return nullptr;
}

void MissonCtrl::RemoveAndSelectNewMission(int id) {
  std::vector<int> shown = GetMisson();
  const int rows = static_cast<int>(ListItemMission.size());
  if (id != kClaimsMission) {
    // Drawn among the rows not on show; the claimed one is still listed, so it never comes straight back.
    if (static_cast<int>(shown.size()) < rows) {
      // A free row exists whenever fewer ids than rows are listed, which lets the redraw end. The
      // new id is added before the claimed one is erased, keeping the count: {0, 1, 2, 3, 9} with
      // 0 claimed and 5 drawn becomes {1, 2, 3, 9, 5}.
      int next = random().Range(0, rows);
      while (Contains(shown, next)) next = random().Range(0, rows);
      shown.push_back(next);
    }
    std::erase(shown, id);
  }
  SaveSelectItemNewMission(shown);
}

void MissonCtrl::SaveSelectItemNewMission(const std::vector<int>& ListMission) {
  WriteStoredRecord(Store(), Key_Get_Mission, IdItemCurr{ListMission});
}

void MissonCtrl::SaveMission() {
  ListSaveMission saved;
  for (const ItemMission* row : ListItemMission)
    saved.List.push_back({row->id, row->Curr, row->ProcessCurr, row->LoopMisisonCurr});
  WriteStoredRecord(Store(), Key_Misson, saved);
}

void MissonCtrl::Sort() {
  // Works on a copy, since a row's place in ListItemMission is its id in the stored records.
  // Complete rows move to the front and both groups keep their order.
  ScreenOrder = ListItemMission;
  std::stable_partition(ScreenOrder.begin(), ScreenOrder.end(),
                        [](const ItemMission* row) { return row->StageComplete(); });
}

}  // namespace hoopduel
