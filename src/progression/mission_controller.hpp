// The missions: every row in id order, which five are on show ("Key_Get_Mission"), the stored progress of
// each row ("Key_Mission"), counting the play events the game reports, replacing a claimed mission and the
// order of the rows on screen (claimable first).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/store/key_value_store.hpp"
#include "progression/mission_row.hpp"
#include "progression/stored_records.hpp"
#include "progression/stored_value.hpp"

namespace hoopduel {

class MissionController : public engine::Component {
 public:
  static constexpr std::string_view Key_Mission = "Key_Mission";
  static constexpr std::string_view Key_Get_Mission = "Key_Get_Mission";
  static constexpr int kClaimsMission = 9;  // counts claims and never leaves the screen

  std::vector<MissionRow*> ListItemMission;  // the rows; a row's id is its position
  // The rows on screen from top to bottom, as Sort left them (rows not on show are skipped when laid out).
  std::vector<MissionRow*> ScreenOrder;

  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;

  // One play event for the mission with this id; counted only while its row is on show.
  void UpdateMission(int id);
  void Init();
  std::vector<int> GetShownMissions() const;
  std::vector<MissionSave> GetMissionSaves() const;
  void LoadMissions(const std::vector<MissionSave>& MissionSaveList);
  void LoadShownMissions(const std::vector<int>& shownMissions);
  void ReflectMission();
  MissionRow* GetMission(int id) const;
  void RemoveAndSelectNewMission(int id);
  void SaveShownMissions(const std::vector<int>& ListMission);
  void SaveMission();
  void Sort();

 private:
  engine::KeyValueStore& Store() const { return profile_.Of(scene()); }
  // Records a damaged or foreign profile cannot use are replaced by first-run ones, with a warning.
  bool Usable(const MissionSaveList& saved) const;
  bool Usable(const ShownMissionIds& shown) const;
  void WriteFirstRun();

  SceneProfile profile_;
};

}  // namespace hoopduel
