// The tournament: an eight-player knock-out on fourteen places, the looks of the seven rivals and the results
// of both sides of the bracket kept in the profile, the CPU levels each round may draw, and the coin flips that
// decide the matches the player does not play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/store/key_value_store.hpp"
#include "progression/stored_records.hpp"
#include "progression/bracket_place.hpp"

namespace hoopduel {

// Two places that meet.
struct Pairing {
  std::string P1;
  std::string P2;
  bool operator==(const Pairing&) const = default;
};

class TournamentController : public engine::Component {
 public:
  static constexpr std::string_view Key_Skins = "Key_Skins";
  static constexpr std::string_view Key_Tournament = "Key_Tourmnet";
  static constexpr std::string_view Key_Tournament_A = "Key_Tourmnet_A";
  static constexpr std::string_view Key_Tournament_B = "Key_Tourmnet_B";
  // The first-round places in the order of their stored looks.
  static constexpr std::string_view kFirstRound[8] = {"V_1",     "V_1_0",   "V_1_3",   "V_1_4",
                                                      "B_V_1_0", "B_V_1_1", "B_V_1_2", "B_V_1_3"};

  std::vector<BracketPlace*> Places;  // the fourteen places
  std::vector<Pairing> Pairings;      // the pairs of this round still to be decided; none when the final is next
  std::string PlayerPlace;            // the player's place in this round
  bool isFinalMatch = false;
  engine::GameObject* Prize = nullptr;  // the final's prize, shown while the final is next
  // The rivals' looks and the coin flips draw from their own stream, seeded from the scene's at start, so a
  // stored tournament or none leaves the matches' random numbers as they are.
  engine::Random draws;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Load();
  void LoadNewTour();
  void LoadSkin();
  // The stored results of one side; a damaged record is replaced by an empty one, with a warning.
  BracketSide LoadMatchFromFile(std::string_view tour);
  void LoadMatch(const BracketSide& side);
  void ResultMatch(const Match& match);
  BracketPlace* GetPlace(std::string_view key) const;
  Match GetMatch(const std::string& key1, const std::string& key2) const;
  void SaveMatchGlobal();
  bool LoadMatch_0() const { return Undecided("V_1", "V_1_0"); }
  bool LoadMatch_1() const { return Undecided("V_2_0", "V_2_1"); }
  bool LoadFinalMatch() const { return Undecided("V_3", "B_V_3"); }
  std::string TourCurrPlayer();
  bool IsPlayerMatch(const Pairing& pairing) const;
  void CompleteMatch();
  // The player has won this round's match.
  void SetMatchPlayer();
  void LoadTour();
  void ResetTour();
  bool isFinalMatchTour() const { return Pairings.empty(); }
  bool isTourLoading() const;
  // The player's next match: a CPU level of this round, the opponent's look, and the versus screen.
  void Play();
  // The CPU levels the next match may draw from: by round, the stronger the later.
  std::vector<int> LevelsForRound() const;

 private:
  bool Advanced(std::string_view key) const;
  bool Undecided(std::string_view a, std::string_view b) const { return !Advanced(a) && !Advanced(b); }
  // Fills the pairs of whichever round is next, with the player's place and the prize display.
  void EnterCurrentRound();
  void SetRound(std::vector<Pairing> pairs, const char* player, bool final);
  // Marks who has advanced on both sides, from their stored results.
  void LoadSides();
  Skins RandomLooks();
  Skins LoadSkinsFromFile();
  void Trace(const char* call) const;
  // The data store's profile: the tournament is kept beside the player's pieces.
  engine::KeyValueStore& Store() const;
};

}  // namespace hoopduel
