/*
 * Runs a knock-out bracket whose live state is the isNext flag on the places, and copies the first
 * two rounds of it to and from two stored side records. Load fills the places from the store, then
 * EnterCurrentRound reads the flags to find the open round and sets Pairings and PlayerPlace.
 * After a won match SetMatchPlayer marks the player and LoadTour flips the other pairs, saves, and
 * opens the next round or a new tournament, so the two must run in that order. Play passes a CPU
 * level and the rival's look on to the match.
 */
#include "progression/tournament_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "progression/stored_value.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {
namespace {

// SaveMatchGlobal picks these by index: pairs 0 and 1 go to side A, 2 and 3 to side B. Reordering
// them would store pairs under the wrong side, which FitsSide then rejects.
std::vector<Pairing> FirstRoundPairs() {
  return {{"V_1", "V_1_0"}, {"V_1_3", "V_1_4"}, {"B_V_1_0", "B_V_1_1"}, {"B_V_1_2", "B_V_1_3"}};
}
std::vector<Pairing> SecondRoundPairs() { return {{"V_2_0", "V_2_1"}, {"B_V_2_0", "B_V_2_1"}}; }

Match Unplayed(std::string_view a, std::string_view b) { return {std::string(a), std::string(b), 0, 0}; }

// A side of a tournament that has just begun; side A's second board lists its places the other way round.
BracketSide FreshSide(std::string_view key) {
  if (key == TournamentController::Key_Tournament_A)
    return {{{{Unplayed("V_1", "V_1_0"), Unplayed("V_1_3", "V_1_4")}}, {{Unplayed("V_2_1", "V_2_0")}}}};
  return {{{{Unplayed("B_V_1_0", "B_V_1_1"), Unplayed("B_V_1_2", "B_V_1_3")}}, {{Unplayed("B_V_2_0", "B_V_2_1")}}}};
}

// A stored side must list the places of that side, four first-round places on one board and the two
// second-round places on the other, whatever their order.
bool FitsSide(const BracketSide& stored, std::string_view key) {
  const BracketSide fresh = FreshSide(key);
  // Compared first because the loop below indexes both records with the same board number.
  if (stored.Matches.size() != fresh.Matches.size()) return false;
  for (std::size_t board = 0; board < fresh.Matches.size(); ++board) {
    const auto names = [](const BracketRound& b) {
      std::vector<std::string> keys;
      for (const Match& m : b.Matches) keys.insert(keys.end(), {m.P1, m.P2});
      // Sorting lets the V_2_0, V_2_1 that SaveMatchGlobal writes match the V_2_1, V_2_0 of a
      // fresh side, while a missing, repeated or foreign key still differs. The scores are not
      // compared.
      std::sort(keys.begin(), keys.end());
      return keys;
    };
    if (names(stored.Matches[board]) != names(fresh.Matches[board])) return false;
  }
  return true;
}

bool FitsCatalogue(const Skins& stored, const ItemCatalogue& catalogue) {
  // LoadSkin reads one look for each first-round place and copies its numbers by count, so both
  // lengths are settled here, before anything is indexed. One unfit look makes the whole record
  // unfit.
  if (stored.Looks.size() != std::size(TournamentController::kFirstRound)) return false;
  return std::all_of(stored.Looks.begin(), stored.Looks.end(), [&](const Skin& s) {
    return s.skin.size() == 5 && ItemCatalogue::Holds(catalogue.Heads, s.skin[0], false) &&
           ItemCatalogue::Holds(catalogue.Hands, s.skin[1], false) &&
           ItemCatalogue::Holds(catalogue.Hands, s.skin[2], true) &&
           ItemCatalogue::Holds(catalogue.Leg, s.skin[3], false) &&
           ItemCatalogue::Holds(catalogue.Leg, s.skin[4], true);
  });
}

}  // namespace

void TournamentController::Awake() { engine::ClaimService(*this); }
void TournamentController::OnDestroy() { engine::ReleaseService(*this); }

// The places live on the tournament screen, which is switched on while they load.
void TournamentController::Start() {
  if (scene().Service<TournamentController>() != this || !scene().Service<ProfileData>()) return;
  // Seeded before Load, which draws looks from this stream when the stored ones are absent or
  // unfit.
  draws.Seed(scene().random().NextU32());
  if (auto* manager = scene().Service<GameManager>()) manager->WithTournamentScreen([this] { Load(); });
  else Load();
}

void TournamentController::Update() {
  const auto* input = scene().Service<engine::Input>();
  if (!input || !input->GetDevKeyDown(engine::KeyCode::C) || !scene().Service<ProfileData>()) return;
  engine::log::Info("every stored key deleted");
  engine::KeyValueStore& store = Store();
  // Clears the whole profile store, not just the tournament's keys. The places in memory stay as
  // they are; a Load that then finds no Key_Tournament begins a new tournament.
  store.DeleteAll();
  store.Save();
}

// Dereferences the ProfileData service without a test, so it must exist; Start and Update check
// for it before they get here.
engine::KeyValueStore& TournamentController::Store() const { return scene().Service<ProfileData>()->Store(); }

void TournamentController::Trace(const char* call) const {
  engine::TraceEvent(scene(), "tournament", {{"call", call}});
}

void TournamentController::Load() {
  // Only the presence of this key counts, not its value. A new tournament is written to the store
  // first and read back below, so both cases take the same path.
  if (!Store().HasKey(Key_Tournament)) LoadNewTour();
  for (BracketPlace* place : Places)
    if (place->CharacterStand) place->CharacterStand->SetActive(place->IsFirstRound);
  LoadSkin();
  LoadSides();
  // Comes last because it chooses the round from the isNext flags that LoadSides has just set.
  EnterCurrentRound();
}

void TournamentController::LoadSides() {
  LoadMatch(LoadMatchFromFile(Key_Tournament_A));
  LoadMatch(LoadMatchFromFile(Key_Tournament_B));
}

void TournamentController::LoadNewTour() {
  engine::KeyValueStore& store = Store();
  WriteStoredRecord(store, Key_Skins, RandomLooks());
  store.SetInt(Key_Tournament, 0);
  WriteStoredRecord(store, Key_Tournament_A, FreshSide(Key_Tournament_A));
  WriteStoredRecord(store, Key_Tournament_B, FreshSide(Key_Tournament_B));
}

Skins TournamentController::RandomLooks() {
  const ProfileData& data = *scene().Service<ProfileData>();
  Skins looks;
  for (std::size_t k = 0; k < std::size(kFirstRound); ++k) {
    const BracketPlace::Look look = BracketPlace::RandomLook(data, draws);
    looks.Looks.push_back({{look.begin(), look.end()}});
  }
  return looks;
}

Skins TournamentController::LoadSkinsFromFile() {
  const ItemCatalogue& catalogue = scene().Service<ProfileData>()->Catalogue;
  return ReadCheckedRecord<Skins>(
      Store(), Key_Skins, [&catalogue](const Skins& s) { return FitsCatalogue(s, catalogue); },
      [this] { return RandomLooks(); });
}

void TournamentController::LoadSkin() {
  const Skins looks = LoadSkinsFromFile();
  for (std::size_t k = 0; k < std::size(kFirstRound); ++k) {
    // Looks[k] belongs to kFirstRound[k], so a place that is absent is skipped without shifting
    // the looks of the others.
    BracketPlace* place = GetPlace(kFirstRound[k]);
    if (!place) continue;
    std::copy_n(looks.Looks[k].skin.begin(), place->Skin.size(), place->Skin.begin());
    place->ApplyGraphics();
  }
}

BracketSide TournamentController::LoadMatchFromFile(std::string_view tour) {
  return ReadCheckedRecord<BracketSide>(
      Store(), tour, [tour](const BracketSide& m) { return FitsSide(m, tour); }, [tour] { return FreshSide(tour); });
}

void TournamentController::LoadMatch(const BracketSide& side) {
  for (const BracketRound& board : side.Matches)
    for (const Match& match : board.Matches) ResultMatch(match);
}

void TournamentController::ResultMatch(const Match& match) {
  // Only 1–0 and 0–1 name a winner. Any other score, such as the 0–0 of an unplayed match, clears
  // both flags, so loading also overwrites what the places held before.
  const bool firstWon = match.resultP1 == 1 && match.resultP2 == 0;
  const bool secondWon = match.resultP1 == 0 && match.resultP2 == 1;
  if (BracketPlace* p1 = GetPlace(match.P1)) p1->isNext = firstWon;
  if (BracketPlace* p2 = GetPlace(match.P2)) p2->isNext = secondWon;
}

BracketPlace* TournamentController::GetPlace(std::string_view key) const {
  const auto it =
      std::find_if(Places.begin(), Places.end(), [key](const BracketPlace* p) { return p->PlaceKey == key; });
  return it == Places.end() ? nullptr : *it;
}

bool TournamentController::Advanced(std::string_view key) const {
  const BracketPlace* place = GetPlace(key);
  return place && place->isNext;
}

Match TournamentController::GetMatch(const std::string& key1, const std::string& key2) const {
  // The reverse of ResultMatch: with V_1 advanced and V_1_0 not, this gives 1 and 0, which
  // ResultMatch turns back into the same flags.
  return {key1, key2, Advanced(key1) ? 1 : 0, Advanced(key2) ? 1 : 0};
}

void TournamentController::SaveMatchGlobal() {
  engine::KeyValueStore& store = Store();
  const auto side = [this](const std::vector<Pairing>& first, const Pairing& second) {
    BracketSide global;
    global.Matches.resize(2);
    for (const Pairing& pair : first) global.Matches[0].Matches.push_back(GetMatch(pair.P1, pair.P2));
    global.Matches[1].Matches.push_back(GetMatch(second.P1, second.P2));
    return global;
  };
  const std::vector<Pairing> first = FirstRoundPairs();
  const std::vector<Pairing> second = SecondRoundPairs();
  // Both sides are rewritten from the flags whichever round is open; a second-round pair not yet
  // played goes in as 0–0.
  WriteStoredRecord(store, Key_Tournament_A, side({first[0], first[1]}, second[0]));
  WriteStoredRecord(store, Key_Tournament_B, side({first[2], first[3]}, second[1]));
}

std::string TournamentController::TourCurrPlayer() {
  // Updates PlayerPlace as well as returning it. The second test overrides the first: with V_1
  // advanced the place is V_2_0, and with V_2_0 advanced too it is V_3.
  PlayerPlace = Advanced("V_1") ? "V_2_0" : "V_1";
  if (Advanced("V_2_0")) PlayerPlace = "V_3";
  return PlayerPlace;
}

bool TournamentController::IsPlayerMatch(const Pairing& pairing) const {
  const BracketPlace* player = GetPlace(PlayerPlace);
  const auto inPair = [&pairing](std::string_view key) { return pairing.P1 == key || pairing.P2 == key; };
  // The opponent's place is tested as well, so a pair counts as the player's when it names either
  // of the two.
  return inPair(PlayerPlace) || (player && inPair(player->OpponentPlace));
}

void TournamentController::CompleteMatch() {
  // From V_1 the first round skips one pair and flips three; from V_2_0 the second flips one; with
  // the final next there are no pairs and nothing happens. The loser's flag is left alone.
  for (const Pairing& pair : Pairings) {
    if (IsPlayerMatch(pair)) continue;
    BracketPlace* winner = GetPlace(draws.Range(0, 2) == 0 ? pair.P1 : pair.P2);
    if (winner) winner->isNext = true;
  }
}

void TournamentController::SetMatchPlayer() {
  Trace("SetMatchPlayer");
  BracketPlace* player = GetPlace(PlayerPlace);
  if (!player) return;
  // CompleteMatch skips the player's own pair, so without this mark the round would stay undecided
  // and LoadTour would enter it again.
  player->isNext = true;
  if (BracketPlace* rival = GetPlace(player->OpponentPlace)) rival->isNext = false;
}

void TournamentController::SetRound(std::vector<Pairing> pairs, const char* player, bool final) {
  Pairings = std::move(pairs);
  PlayerPlace = player;
  isFinalMatch = final;
  if (Prize) Prize->SetActive(final);
}

void TournamentController::EnterCurrentRound() {
  // Looks at the player's own pairs alone. The first round is tested first because in a fresh
  // bracket V_2_0 and V_2_1 are undecided too, and the reverse order would open the second round
  // at once.
  if (LoadMatch_0()) SetRound(FirstRoundPairs(), "V_1", false);
  else if (LoadMatch_1()) SetRound(SecondRoundPairs(), "V_2_0", false);
  else SetRound({}, "V_3", true);
}

void TournamentController::LoadTour() {
  Trace("LoadTour");
  // Needs the finished round's Pairings and PlayerPlace, so it runs before they are cleared or
  // replaced, and before the save so that the flips are stored.
  CompleteMatch();
  SaveMatchGlobal();
  Pairings.clear();
  // The final is never stored: once both sides are decided only a new tournament remains.
  if (!LoadMatch_0() && !LoadMatch_1() && !LoadFinalMatch()) {
    ResetTour();
    return;
  }
  EnterCurrentRound();
  LoadSides();
}

void TournamentController::ResetTour() {
  Trace("ResetTour");
  // Writes the new looks and empty sides first, as LoadSkin and LoadSides below read them back
  // from the store.
  LoadNewTour();
  LoadSkin();
  for (BracketPlace* place : Places) place->ResetNewTour();
  LoadSides();
  SetRound(FirstRoundPairs(), "V_1", false);
  SaveMatchGlobal();
}

bool TournamentController::isTourLoading() const {
  // A line not yet drawn counts too: until it is, the next place does not wear the look it will hand on.
  return std::any_of(Places.begin(), Places.end(), [](const BracketPlace* p) {
    return p->isLoading || (p->mayDrawLine && p->isNext && !p->done);
  });
}

std::vector<int> TournamentController::LevelsForRound() const {
  // The round is told by the number of pairs SetRound left: four, two, or none for the final,
  // which falls through to level 8.
  if (Pairings.size() == 4) return {0, 1, 2, 3, 4};
  if (Pairings.size() == 2) return {7, 6, 5};
  return {8};
}

void TournamentController::Play() {
  GameManager* manager = scene().Service<GameManager>();
  if (isTourLoading()) {
    if (manager) manager->ShowStatus("MATCH IS LOADING PLEASE WAIT...");
    return;
  }
  if (auto* match = scene().Service<MatchController>()) match->PickCpuLevel(LevelsForRound());
  if (manager) manager->isQuickMatch = false;
  const BracketPlace* player = GetPlace(TourCurrPlayer());
  if (const BracketPlace* rival = player ? GetPlace(player->OpponentPlace) : nullptr) {
    if (auto* data = scene().Service<ProfileData>()) data->SetOpponentLook(rival->Skin);
  }
  // Opened last, once the level, the match kind and the rival's look have been set.
  if (manager) manager->OpenScreen(ScreenId::Vs);
}

}  // namespace hoopduel
