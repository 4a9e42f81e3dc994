// The player's profile: the coin balance and the five equipped pieces in the key-value store, the item
// catalogue that turns stored ids into pictures, and the dressing of both in-game characters before a match.
#pragma once

#include <array>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "actors/appearance/wearable_pieces.hpp"
#include "progression/character_dresser.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/text.hpp"
#include "progression/item_catalogue.hpp"
#include "progression/stored_value.hpp"

namespace hoopduel {

class EquipmentSkin;

class ProfileData : public engine::Component {
 public:
  static const std::string Key_Head;       // "Head"
  static const std::string Key_Hand;       // "Hand"
  static const std::string Key_Item_Hand;  // "Item_Hand"
  static const std::string Key_Leg;        // "Leg"
  static const std::string Key_Item_Leg;   // "Item_Leg"
  static constexpr std::string_view KeyCoin = "Key_Coins";
  // The second player's look in a two-player match, as five ids: "0 1 -1 1 -1".
  static constexpr std::string_view Key_Player2_Look = "Key_Player2_Look";
  static constexpr int kFirstCoins = 1000;
  // The balance never goes above this, nor below 0: a payment that would pass either stops there, with a warning.
  static constexpr int kMaxCoins = 2'000'000'000;

  ItemCatalogue Catalogue;
  hoopduel::WearablePieces WearablePieces;  // the catalogue's pieces as the in-match skeletons wear them
  EquipmentSkin* CpuSkin = nullptr;         // the current CPU's skeleton, handed over by PickCpuLevel
  EquipmentSkin* PlayerSkin = nullptr;
  // The CPU's looks for the next match: head, hand, hand item (−1: none), leg, leg item (−1: none), as catalogue
  // positions. A quick match draws them on the versus screen, a bracket match takes its place's.
  CharacterDresser::Look OpponentLook{0, 0, 0, 0, 0};
  bool dressPending = false;  // dress both characters at the next frame
  CharacterDresser* Dresser = nullptr;
  engine::Text* TextCoins = nullptr;
  // Raised with the new balance after every change, for every coin display that counts up to it.
  engine::Event<int> eventCoins;

  void Awake() override;
  void Start() override { RenderCoins(); }
  void Update() override;
  void OnDestroy() override;

  // First-run defaults: "Head" 0 and 1000 coins; the other pieces are written by whoever first needs them. A
  // stored balance that is not a whole number from 0 to kMaxCoins is kept aside under its own key first.
  void Init();

  void RenderCoins();
  int GetCoin() const;
  void SaveCoin(int coin, std::string_view reason = "set");
  void AddCoin(int coin, std::string_view reason = "reward");
  // Spends: the caller has checked the balance.
  void SpendCoin(int coin, std::string_view reason = "purchase");

  int GetIdHead() const { return ReadId(Key_Head); }
  int GetIdHand() const { return ReadId(Key_Hand); }
  int GetIdItemHand() const { return ReadId(Key_Item_Hand); }
  int GetIdLeg() const { return ReadId(Key_Leg); }
  int GetIdItemLeg() const { return ReadId(Key_Item_Leg); }
  // The equipped ids as a look lists them: head, hand, hand item, leg, leg item.
  std::array<int, 5> EquippedLook() const {
    return {GetIdHead(), GetIdHand(), GetIdItemHand(), GetIdLeg(), GetIdItemLeg()};
  }
  void SetHead(int id) { WriteId(Key_Head, id); }
  void SetHand(int id) { WriteId(Key_Hand, id); }
  void SetItemHand(int id) { WriteId(Key_Item_Hand, id); }
  void SetLeg(int id) { WriteId(Key_Leg, id); }
  void SetItemLeg(int id) { WriteId(Key_Item_Leg, id); }

  // An id the catalogue does not have reads as the key's default (the first piece, or nothing worn for an item),
  // with one warning naming the key; the stored value is kept. Every caller therefore sees the same piece.

  // Pictures of the equipped pieces (file names in the art folder); the empty picture where nothing is worn.
  std::string GetHead() const;
  std::string GetHand() const;
  std::string GetItemHand();
  std::string GetLeg() const;
  std::string GetItemLeg();

  void ChangeHead(int id);
  void ChangeHand(int id);
  void ChangeItemHand(int id);
  void ChangeLeg(int id);
  void ChangeItemLeg(int id);

  // Asks for both characters to be dressed at the next frame, however often it is asked in between.
  void ApplyPlayer() { dressPending = true; }
  void DressPlayer();
  void DressCpu();
  void ApplySkin();
  void DressCpuTarget();
  // The second player's stored look; none stored, or one that names pieces the catalogue lacks (logged), reads
  // as head 0, hand 1 and leg 1 without items.
  CharacterDresser::Look SecondPlayerLook() const;
  void SetSecondPlayerLook(const CharacterDresser::Look& look);
  // Takes the opponent's looks from the tournament; the span must hold five ids.
  void SetOpponentLook(std::span<const int> Skins);

  engine::KeyValueStore& Store() const { return profile_.Of(scene()); }

 private:
  int ReadId(const std::string& key) const;
  // The catalogue list a key's ids index into.
  const PieceList& CatalogueOf(const std::string& key) const;
  void WriteId(const std::string& key, int id);
  void StoreCoins(int before, long long after, std::string_view reason);
  // The item picture; an absent item key is first stored as "nothing worn".
  std::string ItemPicture(const std::string& key, const PieceList& list);

  SceneProfile profile_;
  mutable std::set<std::string> warnedKeys_;  // keys already reported as naming a piece the catalogue lacks
};

// The look a profile's store holds, for a game that has no scene of its own (online play): an absent key or an
// id the catalogue lacks reads as a fresh profile's piece (the first one; no item). Warns of nothing.
CharacterDresser::Look StoredLook(const engine::KeyValueStore& store, const ItemCatalogue& catalogue);

}  // namespace hoopduel
