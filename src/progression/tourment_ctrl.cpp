/*
 * Runs an eight-place knockout tournament: stored looks and results are loaded onto the places of
 * the board, rounds are decided, and the outcome is written back. A place's isNext flag holds
 * whether it goes on; ResultMatch sets it from the stored matches and GetMatch turns it back into
 * them. SetMatchPlayer marks the player's win, then LoadTour decides the other pairs, saves both
 * sides and moves on to the next round or a new tournament. The player's path is V_1, V_2_0, V_3.
 */
#include "progression/tourment_ctrl.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "match/ctrl_game_play.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/stored_value.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {
namespace {

// The first two pairs belong to side A and the last two to side B; SaveMatchGlobal splits them by
// position.
std::vector<Rivial> FirstRoundPairs() {
  return {{"V_1", "V_1_0"}, {"V_1_3", "V_1_4"}, {"B_V_1_0", "B_V_1_1"}, {"B_V_1_2", "B_V_1_3"}};
}
std::vector<Rivial> SecondRoundPairs() { return {{"V_2_0", "V_2_1"}, {"B_V_2_0", "B_V_2_1"}}; }

Match Unplayed(std::string_view a, std::string_view b) { return {std::string(a), std::string(b), 0, 0}; }

// A side of a tournament that has just begun; side A's second board lists its places the other way round.
MatchGlobal FreshSide(std::string_view key) {
  if (key == TourmentCtrl::Key_Tourment_A)
    return {{{{Unplayed("V_1", "V_1_0"), Unplayed("V_1_3", "V_1_4")}}, {{Unplayed("V_2_1", "V_2_0")}}}};
  return {{{{Unplayed("B_V_1_0", "B_V_1_1"), Unplayed("B_V_1_2", "B_V_1_3")}}, {{Unplayed("B_V_2_0", "B_V_2_1")}}}};
}

// A stored side must list the places of that side, four first-round places on one board and the two
// second-round places on the other, whatever their order.
bool FitsSide(const MatchGlobal& stored, std::string_view key) {
  const MatchGlobal fresh = FreshSide(key);
  if (stored.Matchs.size() != fresh.Matchs.size()) return false;
  for (std::size_t board = 0; board < fresh.Matchs.size(); ++board) {
    // Sorting makes the order irrelevant: a fresh side A lists V_2_1 before V_2_0, while
    // SaveMatchGlobal writes V_2_0 first, and both must fit.
    const auto names = [](const BoardMatch& b) {
      std::vector<std::string> keys;
      for (const Match& m : b.Matchs) keys.insert(keys.end(), {m.P1, m.P2});
      std::sort(keys.begin(), keys.end());
      return keys;
    };
    if (names(stored.Matchs[board]) != names(fresh.Matchs[board])) return false;
  }
  return true;
}

bool FitsCatalogue(const Skins& stored, const DataGame& catalogue) {
  // The size checks come first because LoadSkin and the indexing below rely on one look per
  // first-round place and five ids in each.
  if (stored.SKins.size() != std::size(TourmentCtrl::kFirstRound)) return false;
  return std::all_of(stored.SKins.begin(), stored.SKins.end(), [&](const Skin& s) {
    return s.skin.size() == 5 && DataGame::Holds(catalogue.Heads, s.skin[0], false) &&
           DataGame::Holds(catalogue.Hands, s.skin[1], false) && DataGame::Holds(catalogue.Hands, s.skin[2], true) &&
           DataGame::Holds(catalogue.Leg, s.skin[3], false) && DataGame::Holds(catalogue.Leg, s.skin[4], true);
  });
}

}  // namespace

void TourmentCtrl::Awake() { engine::ClaimService(*this); }
void TourmentCtrl::OnDestroy() { engine::ReleaseService(*this); }

// The places live on the tournament screen, which is switched on while they load.
void TourmentCtrl::Start() {
  // Only the instance that owns the service loads, and only with a CtrlDataGame in the scene,
  // because Store dereferences it.
  if (scene().Service<TourmentCtrl>() != this || !scene().Service<CtrlDataGame>()) return;
  // The tournament draws from its own generator after taking one number from the scene's.
  draws.Seed(scene().random().NextU32());
  if (auto* manager = scene().Service<GameMananger>()) manager->WithTournamentScreen([this] { Load(); });
  else Load();
}

void TourmentCtrl::Update() {
  const auto* input = scene().Service<engine::Input>();
  if (!input || !input->GetDevKeyDown(engine::KeyCode::C) || !scene().Service<CtrlDataGame>()) return;
  engine::log::Info("every stored key deleted");
  engine::KeyValueStore& store = Store();
  // This empties the whole profile, not just the tournament; the places on screen keep their state
  // until the next load.
  store.DeleteAll();
  store.Save();
}

engine::KeyValueStore& TourmentCtrl::Store() const { return scene().Service<CtrlDataGame>()->Store(); }

void TourmentCtrl::Trace(const char* call) const { engine::TraceEvent(scene(), "tournament", {{"call", call}}); }

void TourmentCtrl::Load() {
  // Only the presence of the key counts here: it marks that a tournament has been stored.
  if (!Store().HasKey(Key_Tourment)) LoadNewTour();
  for (UI_Tourment_Rivial* place : List_Tourment)
    if (place->TransSkin) place->TransSkin->SetActive(place->IsHead);
  LoadSkin();
  LoadSides();
  EnterCurrentRound();
}

void TourmentCtrl::LoadSides() {
  LoadMatch(LoadMatchFromFile(Key_Tourment_A));
  LoadMatch(LoadMatchFromFile(Key_Tourment_B));
}

void TourmentCtrl::LoadNewTour() {
  engine::KeyValueStore& store = Store();
  WriteStoredRecord(store, Key_Skins, RandomLooks());
  // Not saved by itself; the record written next saves the store.
  store.SetInt(Key_Tourment, 0);
  WriteStoredRecord(store, Key_Tourment_A, FreshSide(Key_Tourment_A));
  WriteStoredRecord(store, Key_Tourment_B, FreshSide(Key_Tourment_B));
}

Skins TourmentCtrl::RandomLooks() {
  const CtrlDataGame& data = *scene().Service<CtrlDataGame>();
  Skins looks;
  for (std::size_t k = 0; k < std::size(kFirstRound); ++k) {
    const UI_Tourment_Rivial::Look look = UI_Tourment_Rivial::RandomSKin(data, draws);
    looks.SKins.push_back({{look.begin(), look.end()}});
  }
  return looks;
}

Skins TourmentCtrl::LoadSkinsFromFile() {
  const DataGame& catalogue = scene().Service<CtrlDataGame>()->Resource;
  return ReadCheckedRecord<Skins>(
      Store(), Key_Skins, [&catalogue](const Skins& s) { return FitsCatalogue(s, catalogue); },
      [this] { return RandomLooks(); });
}

void TourmentCtrl::LoadSkin() {
  const Skins looks = LoadSkinsFromFile();
  for (std::size_t k = 0; k < std::size(kFirstRound); ++k) {
    UI_Tourment_Rivial* place = GetTourmnet(kFirstRound[k]);
    // A place missing from the screen is skipped, and the others keep their own look because k
    // still counts it.
    if (!place) continue;
    std::copy_n(looks.SKins[k].skin.begin(), place->Skin.size(), place->Skin.begin());
    place->ApplyGraphics();
  }
}

MatchGlobal TourmentCtrl::LoadMatchFromFile(std::string_view tour) {
  return ReadCheckedRecord<MatchGlobal>(
      Store(), tour, [tour](const MatchGlobal& m) { return FitsSide(m, tour); },
      [tour] { return FreshSide(tour); });
}

void TourmentCtrl::LoadMatch(const MatchGlobal& matchs) {
  for (const BoardMatch& board : matchs.Matchs)
    for (const Match& match : board.Matchs) ResultMatch(match);
}

void TourmentCtrl::ResultMatch(const Match& match) {
  // Only 1-0 and 0-1 name a winner; an unplayed 0-0, or any other result, clears the flag of both
  // places.
  const bool firstWon = match.resultP1 == 1 && match.resultP2 == 0;
  const bool secondWon = match.resultP1 == 0 && match.resultP2 == 1;
  if (UI_Tourment_Rivial* p1 = GetTourmnet(match.P1)) p1->isNext = firstWon;
  if (UI_Tourment_Rivial* p2 = GetTourmnet(match.P2)) p2->isNext = secondWon;
}

UI_Tourment_Rivial* TourmentCtrl::GetTourmnet(std::string_view key) const {
  const auto it = std::find_if(List_Tourment.begin(), List_Tourment.end(),
                               [key](const UI_Tourment_Rivial* p) { return p->KeyRoundCurr == key; });
  return it == List_Tourment.end() ? nullptr : *it;
}

UI_Tourment_Rivial* TourmentCtrl::GetLinkTourmnet(std::string_view key) const {
  const auto it = std::find_if(List_Tourment.begin(), List_Tourment.end(),
                               [key](const UI_Tourment_Rivial* p) { return p->KeyNextRound == key; });
  return it == List_Tourment.end() ? nullptr : *it;
}

bool TourmentCtrl::Advanced(std::string_view key) const {
  const UI_Tourment_Rivial* place = GetTourmnet(key);
  return place && place->isNext;
}

Match TourmentCtrl::GetMatch(const std::string& key1, const std::string& key2) const {
  // If V_1 has advanced and V_1_0 has not, this gives 1-0, which ResultMatch reads back as the
  // same flags. A missing place counts as not advanced.
  return {key1, key2, Advanced(key1) ? 1 : 0, Advanced(key2) ? 1 : 0};
}

void TourmentCtrl::SaveMatchGlobal() {
  engine::KeyValueStore& store = Store();
  const auto side = [this](const std::vector<Rivial>& first, const Rivial& second) {
    MatchGlobal global;
    global.Matchs.resize(2);
    // Board 0 holds the two first-round matches and board 1 the second-round one, the shape
    // FitsSide asks for on the next load.
    for (const Rivial& pair : first) global.Matchs[0].Matchs.push_back(GetMatch(pair.P1, pair.P2));
    global.Matchs[1].Matchs.push_back(GetMatch(second.P1, second.P2));
    return global;
  };
  const std::vector<Rivial> first = FirstRoundPairs();
  const std::vector<Rivial> second = SecondRoundPairs();
  WriteStoredRecord(store, Key_Tourment_A, side({first[0], first[1]}, second[0]));
  WriteStoredRecord(store, Key_Tourment_B, side({first[2], first[3]}, second[1]));
}

std::string TourmentCtrl::TourCurrPlayer() {
  // An advanced V_1 moves the player to V_2_0, an advanced V_2_0 to V_3. The call also refreshes
  // CurrTourmentPlayer, which isMatchPlayer and SetMatchPlayer use.
  CurrTourmentPlayer = Advanced("V_1") ? "V_2_0" : "V_1";
  if (Advanced("V_2_0")) CurrTourmentPlayer = "V_3";
  return CurrTourmentPlayer;
}

bool TourmentCtrl::isMatchPlayer(const Rivial& rivial) const {
  const UI_Tourment_Rivial* player = GetTourmnet(CurrTourmentPlayer);
  const auto inPair = [&rivial](std::string_view key) { return rivial.P1 == key || rivial.P2 == key; };
  return inPair(CurrTourmentPlayer) || (player && inPair(player->MatchRivial));
}

void TourmentCtrl::CompleteMatch() {
  for (const Rivial& pair : List_Rivial) {
    engine::log::Info("Match L {}  {}", pair.P1, pair.P2);
    // The player's own pair keeps the flags it already has. With V_1 playing, the other three
    // first-round pairs are settled by an even draw each.
    if (isMatchPlayer(pair)) continue;
    UI_Tourment_Rivial* winner = GetTourmnet(draws.Range(0, 2) == 0 ? pair.P1 : pair.P2);
    if (winner) winner->isNext = true;
  }
}

void TourmentCtrl::SetMatchPlayer() {
  Trace("SetMatchPlayer");
  UI_Tourment_Rivial* player = GetTourmnet(CurrTourmentPlayer);
  if (!player) return;
  // Must happen before LoadTour: CompleteMatch skips this pair, so the flags set here are what
  // gets saved.
  player->isNext = true;
  engine::log::Info("Set Mactch");
  if (UI_Tourment_Rivial* rival = GetTourmnet(player->MatchRivial)) rival->isNext = false;
}

void TourmentCtrl::SetRound(std::vector<Rivial> pairs, const char* player, bool final) {
  List_Rivial = std::move(pairs);
  CurrTourmentPlayer = player;
  isFinalMatch = final;
  if (Rewrard) Rewrard->SetActive(final);
}

void TourmentCtrl::EnterCurrentRound() {
  // In the final the pair list stays empty, so CompleteMatch settles nothing and LevelsForRound
  // falls through to its last case.
  if (LoadMatch_0()) SetRound(FirstRoundPairs(), "V_1", false);
  else if (LoadMatch_1()) SetRound(SecondRoundPairs(), "V_2_0", false);
  else SetRound({}, "V_3", true);
}

void TourmentCtrl::LoadTour() {
  Trace("LoadTour");
  // CompleteMatch needs the pairs of the round just played, so the list is cleared only
  // afterwards; saving comes before LoadSides reads the records back.
  CompleteMatch();
  SaveMatchGlobal();
  List_Rivial.clear();
  // The final is never stored: once both sides are decided only a new tournament remains.
  if (!LoadMatch_0() && !LoadMatch_1() && !LoadFinalMatch()) {
    ResetTour();
    return;
  }
  EnterCurrentRound();
  LoadSides();
}

void TourmentCtrl::ResetTour() {
  Trace("ResetTour");
  // Writes only the stored records; LoadSkin and LoadSides then bring them onto the places.
  LoadNewTour();
  LoadSkin();
  for (UI_Tourment_Rivial* place : List_Tourment) place->ResetNewTour();
  LoadSides();
  SetRound(FirstRoundPairs(), "V_1", false);
  SaveMatchGlobal();
}

bool TourmentCtrl::isTourLoading() const {
  // A line not yet drawn counts too: until it is, the next place does not wear the look it will hand on.
  return std::any_of(List_Tourment.begin(), List_Tourment.end(), [](const UI_Tourment_Rivial* p) {
    return p->isLoading || (p->runProcess && p->isNext && !p->done);
  });
}

std::vector<int> TourmentCtrl::LevelsForRound() const {
  // The round is told by its pair count: four for the first, two for the second, none for the
  // final.
  if (List_Rivial.size() == 4) return {0, 1, 2, 3, 4};
  if (List_Rivial.size() == 2) return {7, 6, 5};
  return {8};
}

void TourmentCtrl::Play() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (isTourLoading()) {
    if (manager) manager->ShowStatus("MATCH IS LOADING PLEASE WAIT...");
    return;
  }
  if (auto* match = scene().Service<CtrlGamePlay>()) match->SelectAI(LevelsForRound());
  if (manager) manager->isMatchRandom = false;
  // The player's place is looked up afresh. If it or its rival is missing, Set_P2 is not called,
  // yet the screen still opens.
  const UI_Tourment_Rivial* player = GetTourmnet(TourCurrPlayer());
  if (const UI_Tourment_Rivial* rival = player ? GetTourmnet(player->MatchRivial) : nullptr) {
    if (auto* data = scene().Service<CtrlDataGame>()) data->Set_P2(rival->Skin);
    for (int id : rival->Skin) engine::log::Info("IDDDD : {}", id);
  }
  if (manager) manager->OpenScreen(TypeScreen::Vs);
}

}  // namespace hoopduel
