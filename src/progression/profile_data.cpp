/*
 * Keeps the coin balance and the equipped piece ids in the key-value store, and dresses the player
 * and the CPU. Balance changes after start-up go through StoreCoins, which clamps, saves and tells
 * listeners. Equipped ids are read through ReadId, which checks them against the catalogue. Both
 * characters share one Dresser, so its target is switched before each is dressed; Update does this
 * once each time dressPending is set.
 */
#include "progression/profile_data.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "progression/shop_controller.hpp"
#include "progression/stored_value.hpp"
#include "shell/coin_counter.hpp"

namespace hoopduel {

const std::string ProfileData::Key_Head = "Head";
const std::string ProfileData::Key_Hand = "Hand";
const std::string ProfileData::Key_Item_Hand = "Item_Hand";
const std::string ProfileData::Key_Leg = "Leg";
const std::string ProfileData::Key_Item_Leg = "Item_Leg";

void ProfileData::Awake() {
  engine::ClaimService(*this);
  Init();
}

void ProfileData::OnDestroy() { engine::ReleaseService(*this); }

void ProfileData::Init() {
  engine::KeyValueStore& store = Store();
  if (!store.HasKey(Key_Head)) store.SetInt(Key_Head, 0);
  // Checked before the HasKey test below, which gives the starting coins only when no balance is
  // stored.
  KeepAsideUnlessWhole(store, KeyCoin, 0, kMaxCoins);
  if (!store.HasKey(KeyCoin)) {
    store.SetInt(KeyCoin, kFirstCoins);
    store.Save();
  }
}

void ProfileData::Update() {
  if (!dressPending) return;
  // The player is dressed first, then the CPU, in the same frame.
  DressPlayer();
  DressCpu();
  dressPending = false;
}

// ---- coins ----

void ProfileData::RenderCoins() {
  if (!TextCoins) return;
  if (auto* counter = TextCoins->GetComponent<CoinCounter>()) counter->CountTo(GetCoin());
  else TextCoins->text = std::to_string(GetCoin());
}

int ProfileData::GetCoin() const { return ReadStoredInt(Store(), KeyCoin); }

// One read, one write, and the top bar told once: through its counter's subscription, or straight onto a plain
// text that has none.
void ProfileData::StoreCoins(int before, long long after, std::string_view reason) {
  // The sum arrives as long long, so it cannot overflow before it is clamped. Spending 150 out of
  // 100 gives -50, which is stored as 0 with a warning.
  const int kept = static_cast<int>(std::clamp<long long>(after, 0, kMaxCoins));
  if (kept != after)
    engine::log::Warn("a balance of {} coins ({}) is outside 0 to {}; kept at {}", after, reason, kMaxCoins, kept);
  // Stored before listeners are told, so one that calls GetCoin reads the new balance.
  Store().SetInt(KeyCoin, kept);
  Store().Save();
  engine::TraceEvent(scene(), "coins", {{"before", before}, {"after", kept}, {"reason", reason}});
  eventCoins.Invoke(kept);
  if (TextCoins && !TextCoins->GetComponent<CoinCounter>()) TextCoins->text = std::to_string(kept);
}

void ProfileData::SaveCoin(int coin, std::string_view reason) { StoreCoins(GetCoin(), coin, reason); }

void ProfileData::AddCoin(int coin, std::string_view reason) {
  const int before = GetCoin();
  StoreCoins(before, static_cast<long long>(before) + coin, reason);
}

void ProfileData::SpendCoin(int coin, std::string_view reason) {
  const int before = GetCoin();
  StoreCoins(before, static_cast<long long>(before) - coin, reason);
}

// ---- equipped pieces ----

int ProfileData::ReadId(const std::string& key) const {
  const int id = ReadStoredInt(Store(), key);
  const bool item = key == Key_Item_Hand || key == Key_Item_Leg;
  const PieceList& pieces = CatalogueOf(key);
  // An empty list is a catalogue not loaded yet, which has nothing to check the id against.
  if (pieces.Heads.empty() || ItemCatalogue::Holds(pieces, id, item)) return id;
  // Inserting succeeds once per key, so repeated reads warn a single time. The stored id is left
  // as it is; callers get -1, meaning no item, or piece 0.
  if (warnedKeys_.insert(key).second) WarnDamagedValue(key, fmt::format("piece {} is not in the catalogue", id));
  return item ? -1 : 0;
}

const PieceList& ProfileData::CatalogueOf(const std::string& key) const {
  if (key == Key_Head) return Catalogue.Heads;
  if (key == Key_Hand || key == Key_Item_Hand) return Catalogue.Hands;
  // Both leg keys end here, and so would a key that is none of the five.
  return Catalogue.Leg;
}

void ProfileData::WriteId(const std::string& key, int id) {
  Store().SetInt(key, id);
  Store().Save();
}

std::string ProfileData::GetHead() const { return Catalogue.PictureOf(Catalogue.Heads, GetIdHead()); }
std::string ProfileData::GetHand() const { return Catalogue.PictureOf(Catalogue.Hands, GetIdHand()); }
std::string ProfileData::GetLeg() const { return Catalogue.PictureOf(Catalogue.Leg, GetIdLeg()); }
std::string ProfileData::GetItemHand() { return ItemPicture(Key_Item_Hand, Catalogue.Hands); }
std::string ProfileData::GetItemLeg() { return ItemPicture(Key_Item_Leg, Catalogue.Leg); }

std::string ProfileData::ItemPicture(const std::string& key, const PieceList& list) {
  if (!Store().HasKey(key)) {
    // The first look at a missing item key stores -1, which is why GetItemHand and GetItemLeg are
    // not const.
    WriteId(key, -1);
    return Catalogue.EmptyPicture;
  }
  return Catalogue.PictureOf(list, ReadId(key));
}

// ---- dressing ----

void ProfileData::ChangeHead(int id) { if (Dresser) Dresser->EquipHead(id); }
void ProfileData::ChangeHand(int id) { if (Dresser) Dresser->EquipHand(id); }
void ProfileData::ChangeItemHand(int id) { if (Dresser) Dresser->EquipItemHand(id); }
void ProfileData::ChangeLeg(int id) { if (Dresser) Dresser->EquipLeg(id); }
void ProfileData::ChangeItemLeg(int id) { if (Dresser) Dresser->EquipItemLeg(id); }

void ProfileData::DressPlayer() {
  if (!Dresser) return;
  if (Dresser->equipSystem) Dresser->equipSystem->target = PlayerSkin;
  ApplySkin();
}

void ProfileData::DressCpu() {
  if (!Dresser) return;
  if (Dresser->equipSystem) Dresser->equipSystem->target = CpuSkin;
  DressCpuTarget();
}

// Takes the dresser's current target, so DressPlayer sets it first; Update leaves the target on
// the CPU.
void ProfileData::ApplySkin() {
  if (!Dresser) return;
  CharacterDresser& target = *Dresser;
  // Without a shop every piece counts as a plain one.
  const ShopController* shop = scene().Service<ShopController>();
  const int hand = GetIdHand();
  ChangeHand(hand);
  // A full hand piece takes the item's place too.
  const bool fullHand = shop && shop->GetTypeHandByID(hand) == ItemKind::FullItem;
  // The stored item id is not changed here, so the item returns once a plain hand piece is
  // equipped.
  if (fullHand || GetIdItemHand() == -1) target.EquipItemHandNull();
  else ChangeItemHand(GetIdItemHand());
  const int leg = GetIdLeg();
  ChangeLeg(leg);
  const bool fullLeg = shop && shop->GetTypeLegByID(leg) == ItemKind::FullItem;
  if (fullLeg || GetIdItemLeg() == -1) target.EquipItemLegNull();
  else ChangeItemLeg(GetIdItemLeg());
  ChangeHead(GetIdHead());
  target.EquipCharacter();
}

void ProfileData::SetOpponentLook(std::span<const int> Skins) {
  if (Skins.size() != OpponentLook.size()) engine::log::Warn("opponent looks with {} ids instead of 5", Skins.size());
  // Three ids replace the first three and leave the last two as they were; ids past the fifth are
  // ignored.
  std::copy_n(Skins.begin(), std::min(Skins.size(), OpponentLook.size()), OpponentLook.begin());
}

CharacterDresser::Look ProfileData::SecondPlayerLook() const {
  // The order is head, hand, hand item, leg, leg item, with -1 for no item.
  const CharacterDresser::Look fallback{0, 1, -1, 1, -1};
  const std::string key(Key_Player2_Look);
  if (!Store().HasKey(key)) return fallback;
  const std::string text = Store().GetString(key);
  std::istringstream words(text);
  CharacterDresser::Look look{};
  for (int& id : look) words >> id;
  // Needs exactly five whole numbers with nothing but spaces after them: "0 1 -1 1 -1" reads,
  // while four numbers or a sixth word do not.
  const bool read = words && (words >> std::ws).eof();
  // An empty catalogue is one not loaded yet, which has nothing to check the ids against.
  if (read && (Catalogue.Heads.Heads.empty() || Catalogue.HoldsLook(look))) return look;
  if (warnedKeys_.insert(key).second) WarnDamagedValue(key, fmt::format("'{}' is no look of five known pieces", text));
  return fallback;
}

void ProfileData::SetSecondPlayerLook(const CharacterDresser::Look& look) {
  // Writes the five ids in the form SecondPlayerLook parses, so the two must change together.
  Store().SetString(std::string(Key_Player2_Look),
                    fmt::format("{} {} {} {} {}", look[0], look[1], look[2], look[3], look[4]));
  Store().Save();
}

CharacterDresser::Look StoredLook(const engine::KeyValueStore& store, const ItemCatalogue& catalogue) {
  const std::string* keys[] = {&ProfileData::Key_Head, &ProfileData::Key_Hand, &ProfileData::Key_Item_Hand,
                               &ProfileData::Key_Leg, &ProfileData::Key_Item_Leg};
  const PieceList* lists[] = {&catalogue.Heads, &catalogue.Hands, &catalogue.Hands, &catalogue.Leg, &catalogue.Leg};
  CharacterDresser::Look look{};
  for (std::size_t i = 0; i < look.size(); ++i) {
    // Slots 2 and 4 are the items, whose default is -1; the other three fall back to piece 0.
    const bool item = i == 2 || i == 4;
    const int fresh = item ? -1 : 0;
    const int id = store.HasKey(*keys[i]) ? ReadStoredInt(store, *keys[i], fresh) : fresh;
    // A bad id costs only its own slot, unlike in SecondPlayerLook, which gives up the whole look.
    // Holds is asked even when the list is empty, which ReadId does not do.
    look[i] = ItemCatalogue::Holds(*lists[i], id, item) ? id : fresh;
  }
  return look;
}

void ProfileData::DressCpuTarget() {
  if (Dresser) Dresser->DressAsOpponent(OpponentLook);
}

}  // namespace hoopduel
