// The JSON records the game keeps in the profile: shop buttons, tournament looks and results, missions, the
// spin's skin prize and the daily-reward date. Members are stored in declaration order under these names.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.hpp"
#include "progression/shop_tab.hpp"

namespace hoopduel {

// Shop: "Key_Shop_Head", "Key_Shop_Hand", "Key_Shop_Leg".
struct ItemSave {
  int id = 0;
  bool isBuy = false;
  bool isUse = false;
  bool isFree = false;
  JSON_RECORD(id, isBuy, isUse, isFree)
};
struct ListItemSave {
  std::vector<ItemSave> ListItems;
  JSON_RECORD(ListItems)
};

// Tournament looks: "Key_Skins" (head, hand, hand item, leg, leg item per first-round place).
struct Skin {
  std::vector<int> skin;
  JSON_RECORD(skin)
};
struct Skins {
  std::vector<Skin> Looks;
  JSON_RECORD_NAMED("SKins", Looks)
};

// Tournament results: "Key_Tourmnet_A", "Key_Tourmnet_B".
struct Match {
  std::string P1;
  std::string P2;
  int resultP1 = 0;
  int resultP2 = 0;
  JSON_RECORD(P1, P2, resultP1, resultP2)
};
struct BracketRound {
  std::vector<Match> Matches;
  JSON_RECORD_NAMED("Matchs", Matches)
};
struct BracketSide {
  std::vector<BracketRound> Matches;
  JSON_RECORD_NAMED("Matchs", Matches)
};

// Missions: "Key_Mission" and the ones on show, "Key_Get_Mission".
struct MissionSave {
  int idMission = 0;
  int CurrMission = 0;
  int ProcessCurr = 0;
  std::vector<int> LoopCurr;
  JSON_RECORD_NAMED("idMisson", idMission, "CurrMisson", CurrMission, "ProcessCurr", ProcessCurr, "LoopCurr", LoopCurr)
};
struct MissionSaveList {
  std::vector<MissionSave> List;
  JSON_RECORD(List)
};
struct ShownMissionIds {
  std::vector<int> IdMission;
  JSON_RECORD(IdMission)
};

// Lucky spin: the skin prize on the wheel, "Key_Random_Skin".
struct SkinSave {
  ShopTab typeSkin = ShopTab::Shop_Hand;
  int rSkin = 0;
  JSON_RECORD(typeSkin, rSkin)
};

// Daily reward: the date it is due from, "Key_reward_Day".
struct DailyRewardDate {
  int day = 0;
  int Month = 0;
  int Years = 0;
  JSON_RECORD(day, Month, Years)
};

}  // namespace hoopduel
