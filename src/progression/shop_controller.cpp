/*
 * Fills the shop tabs from the catalogue, restores ownership from the key-value store and equips
 * what the player taps or buys. Start leads to LoadShop, which builds the buttons, applies the
 * stored records to them, selects the equipped pieces and dresses the preview. A tap on a hand or
 * leg goes through ClickLimb, which changes the preview and then has SelectItemLimb store the ids
 * if the piece is owned. Both limbs share that path through the Limb tables, while heads have one
 * slot and their own SelectItemHead. At run time ownership sits in the buttons' flags, and it
 * reaches the store when SaveShop is called.
 */
#include "progression/shop_controller.hpp"

#include <algorithm>

#include "progression/character_preview.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_service.hpp"
#include "progression/profile_data.hpp"
#include "progression/stored_value.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {
namespace {

// What sets a hand apart from a leg: its stored keys, the catalogue list, the default piece under an item and
// the preview's two slots.
struct Limb {
  // The plain piece's id that is stored together with an item.
  int ShopController::*defaultId;
  Item* ShopController::*current;
  // Reads the main slot, which holds the id of a plain or a full piece.
  int (ProfileData::*getPlain)() const;
  // Reads the item slot, where -1 means that nothing is worn.
  int (ProfileData::*getItem)() const;
  void (ProfileData::*setPlain)(int);
  void (ProfileData::*setItem)(int);
  std::string (ProfileData::*plainPicture)() const;
  std::string (ProfileData::*itemPicture)();
  ItemKind (ShopController::*kindOf)(int) const;
  void (CharacterPreview::*showPlain)(const std::string&);
  void (CharacterPreview::*showItem)(const std::string&);
};

// The entries follow the order of Limb's fields. The plain and item setters have the same type, so
// swapping them would still compile and store ids in the wrong slot.
constexpr Limb kHand{&ShopController::HandDefault,
                     &ShopController::CurrSelectHand,
                     &ProfileData::GetIdHand,
                     &ProfileData::GetIdItemHand,
                     &ProfileData::SetHand,
                     &ProfileData::SetItemHand,
                     &ProfileData::GetHand,
                     &ProfileData::GetItemHand,
                     &ShopController::GetTypeHandByID,
                     &CharacterPreview::SetHandPicture,
                     &CharacterPreview::SetHandItemPicture};
constexpr Limb kLeg{&ShopController::LegDefault,
                    &ShopController::CurrSelectLeg,
                    &ProfileData::GetIdLeg,
                    &ProfileData::GetIdItemLeg,
                    &ProfileData::SetLeg,
                    &ProfileData::SetItemLeg,
                    &ProfileData::GetLeg,
                    &ProfileData::GetItemLeg,
                    &ShopController::GetTypeLegByID,
                    &CharacterPreview::SetLegPicture,
                    &CharacterPreview::SetLegItemPicture};

// Any tab but Shop_Hand yields the leg table, so passing Shop_Head would read and write the leg's
// ids.
const Limb& LimbOf(ShopTab tab) { return tab == ShopTab::Shop_Hand ? kHand : kLeg; }

// Uses the profile without testing for it; Start checks that there is one before LoadShop gets
// here.
const PieceList& CatalogueOf(const engine::Scene& scene, ShopTab tab) {
  const ItemCatalogue& r = scene.Service<ProfileData>()->Catalogue;
  if (tab == ShopTab::Shop_Hand) return r.Hands;
  if (tab == ShopTab::Shop_Leg) return r.Leg;
  return r.Heads;
}

std::string NullPicture(const engine::Scene& scene) {
  const ProfileData* data = scene.Service<ProfileData>();
  return data ? data->Catalogue.EmptyPicture : std::string{};
}

}  // namespace

void ShopController::Awake() { engine::ClaimService(*this); }
void ShopController::OnDestroy() { engine::ReleaseService(*this); }

// Only the controller that the scene returns as its service loads the shop, so a second one builds
// no buttons of its own.
void ShopController::Start() {
  if (scene().Service<ShopController>() != this || !scene().Service<ProfileData>()) return;
  LoadShop();
  OpenShop(ShopTab::Shop_Head);
}

std::vector<Item*>& ShopController::Buttons(ShopTab tab) {
  if (tab == ShopTab::Shop_Hand) return Item_Hands;
  if (tab == ShopTab::Shop_Leg) return Item_Legs;
  return Item_Heads;
}
// Constness is cast away only to share the choice of list above; the list is handed out as const
// again.
const std::vector<Item*>& ShopController::Buttons(ShopTab tab) const {
  return const_cast<ShopController*>(this)->Buttons(tab);
}

std::string_view ShopController::KeyOf(ShopTab tab) {
  if (tab == ShopTab::Shop_Hand) return Key_Shop_Hand;
  if (tab == ShopTab::Shop_Leg) return Key_Shop_Leg;
  return Key_Shop_Head;
}

// Gives the first button with the id or null, which callers must expect: a stored id has no button
// if its prefab produced none.
Item* ShopController::FindById(const std::vector<Item*>& buttons, int id) {
  const auto it = std::find_if(buttons.begin(), buttons.end(), [id](const Item* b) { return b->idItem == id; });
  return it == buttons.end() ? nullptr : *it;
}

// Appends to the tab's list without clearing it, so a second run would double the buttons. The
// catalogue's order must be kept, because ApplyRecords matches by position.
void ShopController::BuildButtons(ShopTab tab) {
  engine::Transform* push = tab == ShopTab::Shop_Hand  ? HandButtonParent
                            : tab == ShopTab::Shop_Leg ? LegButtonParent
                                                       : HeadButtonParent;
  const engine::Prefab& prefab = tab == ShopTab::Shop_Hand  ? objItemHand
                                 : tab == ShopTab::Shop_Leg ? objItemLeg
                                                            : objItem;
  // The Heads member holds the entries of whichever list was chosen, hands and legs included.
  for (const ItemInfo& entry : CatalogueOf(scene(), tab).Heads) {
    Item* button = prefab.build ? scene().Instantiate(prefab, push).GetComponent<Item>() : nullptr;
    if (!button) continue;
    button->LoadItem(entry.Img, entry.cost, entry.id, entry.type);
    button->gameObject().SetName("Item_" + std::to_string(entry.id));  // input scripts tap a piece by its id
    Buttons(tab).push_back(button);
    button->Default();
  }
}

// The order matters: records need buttons to land on, and the selections further down need the
// ownership flags from the records, since only an owned piece is equipped.
void ShopController::LoadShop() {
  for (ShopTab tab : {ShopTab::Shop_Head, ShopTab::Shop_Hand, ShopTab::Shop_Leg}) BuildButtons(tab);
  ProfileData& data = *scene().Service<ProfileData>();
  engine::KeyValueStore& store = data.Store();
  // The marker alone missing never resets records that are there.
  if (!store.HasKey(Key_First_Shop)) {
    // Only the presence of this key is tested, so the value 0 has no meaning here.
    store.SetInt(Key_First_Shop, 0);
    store.Save();
    if (!store.HasKey(Key_Shop_Hand)) InitShopHand();
    if (!store.HasKey(Key_Shop_Head)) InitShopHead();
    if (!store.HasKey(Key_Shop_Leg)) InitShopLeg();
  }
  for (ShopTab tab : {ShopTab::Shop_Head, ShopTab::Shop_Hand, ShopTab::Shop_Leg}) ApplyRecords(tab);

  // The current button comes from the main slot. With plain hand 1 and item 5 stored, it is the
  // button of hand 1; selecting it stores 1 again and leaves item 5 alone.
  CurrSelectHand = GetHandById(data.GetIdHand());
  CurrSelectLeg = GetLegById(data.GetIdLeg());
  CurrSelectHead = GetHeadById(data.GetIdHead());
  if (CurrSelectHand) SelectItemHand(CurrSelectHand->idItem);
  if (CurrSelectLeg) SelectItemLeg(CurrSelectLeg->idItem);
  if (CurrSelectHead) SelectItemHead(CurrSelectHead->idItem);

  // The preview is optional; the selections above take effect without it.
  if (!TargetGraphic) return;
  TargetGraphic->SetHeadPicture(data.GetHead());
  PreviewLimb(ShopTab::Shop_Hand);
  PreviewLimb(ShopTab::Shop_Leg);
  TargetGraphic->Apply();
}

// The preview's hand (or leg) from the equipped buttons: a full piece alone, else the plain piece and its item.
void ShopController::PreviewLimb(ShopTab tab) {
  const Limb& limb = LimbOf(tab);
  ProfileData& data = *scene().Service<ProfileData>();
  const std::string& none = data.Catalogue.EmptyPicture;
  const Item* current = this->*limb.current;
  // Any kind but Default fills the limb by itself, so the item slot is blanked to keep an earlier
  // item from showing.
  if (current && current->type != ItemKind::Default) {
    (TargetGraphic->*limb.showPlain)(current->Picture);
    (TargetGraphic->*limb.showItem)(none);
    return;
  }
  const Item* plain = FindById(Buttons(tab), (data.*limb.getPlain)());
  const int itemId = (data.*limb.getItem)();
  const Item* item = itemId == -1 ? nullptr : FindById(Buttons(tab), itemId);
  (TargetGraphic->*limb.showPlain)(plain ? plain->Picture : none);
  (TargetGraphic->*limb.showItem)(item ? item->Picture : none);
}

// Record k goes to button k without comparing ids, so both lists must follow the catalogue's
// order. The loop ends with the shorter one.
void ShopController::ApplyRecords(ShopTab tab) {
  const std::vector<ItemSave> records = GetData(tab);
  std::vector<Item*>& buttons = Buttons(tab);
  for (std::size_t k = 0; k < records.size() && k < buttons.size(); ++k) {
    buttons[k]->isBuy = records[k].isBuy;
    buttons[k]->isFree = records[k].isFree;
    // The record's isUse lives in the button's isBought, and SaveShop writes it back the same way.
    buttons[k]->isBought = records[k].isUse;
    buttons[k]->LoadStatusItem();
  }
}

void ShopController::OpenShop(ShopTab type) {
  Select(type);
  for (ShopPage* tab : Pages) {
    if (tab->type == type) tab->Open();
    else tab->Close();
  }
}

void ShopController::OpenShop(const ShopPage& tab) { OpenShop(tab.type); }

// All three highlights go off first, so the previous tab need not be remembered. Only the front
// entry of a list is used, and an empty list is skipped.
void ShopController::Select(ShopTab type) {
  for (auto* highlights : {&SelectHand, &SelectHead, &SelectLeg})
    if (!highlights->empty()) highlights->front()->SetActive(false);
  const auto& chosen = type == ShopTab::Shop_Hand ? SelectHand : type == ShopTab::Shop_Leg ? SelectLeg : SelectHead;
  if (!chosen.empty()) chosen.front()->SetActive(true);
}

// One pass unselects the other heads as well. An unowned head is only highlighted, and the stored
// id stays as it was.
void ShopController::SelectItemHead(int id) {
  ProfileData* data = scene().Service<ProfileData>();
  for (Item* button : Item_Heads) {
    if (button->idItem != id) {
      button->Unselect();
    } else if (!button->Owned()) {
      button->Select();
    } else {
      data->SetHead(id);
      button->SelectEquipped();
    }
  }
}

// Turns a piece's kind into the two stored ids. With HandDefault 2, owned item 7 stores 2 and 7,
// and full piece 9 then stores 9 and -1. A plain piece writes only the main slot, so an item
// already worn stays on over it.
void ShopController::SelectItemLimb(ShopTab tab, int id) {
  const Limb& limb = LimbOf(tab);
  ProfileData& data = *scene().Service<ProfileData>();
  for (Item* button : Buttons(tab)) {
    if (button->idItem != id) {
      button->Unselect();
      continue;
    }
    if (!button->Owned()) {
      button->Select();
      continue;
    }
    if (button->type == ItemKind::FullItem) {
      (data.*limb.setPlain)(id);
      (data.*limb.setItem)(-1);
    } else if (button->type == ItemKind::Item) {
      (data.*limb.setPlain)(this->*limb.defaultId);
      (data.*limb.setItem)(id);
    } else {
      (data.*limb.setPlain)(id);
    }
    button->SelectEquipped();
  }
}

// Shows the piece on the preview whether or not it is owned; the ownership test comes in
// SelectItemLimb.
void ShopController::ClickLimb(ShopTab tab, Item& button) {
  const Limb& limb = LimbOf(tab);
  if (TargetGraphic) {
    // The preview may be showing a full piece, so the default plain piece is put back under the
    // item.
    if (button.type == ItemKind::Item) {
      const Item* plain = FindById(Buttons(tab), this->*limb.defaultId);
      (TargetGraphic->*limb.showPlain)(plain ? plain->Picture : NullPicture(scene()));
      (TargetGraphic->*limb.showItem)(button.Picture);
    } else {
      (TargetGraphic->*limb.showPlain)(button.Picture);
      if (button.type == ItemKind::FullItem) (TargetGraphic->*limb.showItem)(NullPicture(scene()));
    }
  }
  // Tapping an item changes neither the default nor the current button, so the next item goes over
  // the same plain piece.
  if (button.type == ItemKind::Default) this->*limb.defaultId = button.idItem;
  if (button.type != ItemKind::Item) this->*limb.current = &button;
  SelectItemLimb(tab, button.idItem);
  if (TargetGraphic) TargetGraphic->Apply();
}

void ShopController::EquipBought(ShopTab tab, const Item& button) {
  const Limb& limb = LimbOf(tab);
  SelectItemLimb(tab, button.idItem);
  ProfileData& data = *scene().Service<ProfileData>();
  // This write has no ownership test, whereas SelectItemLimb stores nothing for a button that is
  // not owned.
  if (button.type == ItemKind::Item) (data.*limb.setItem)(button.idItem);
  else (data.*limb.setPlain)(button.idItem);
}

// The buttons are the source, so LoadShop must have run: without buttons an empty list would be
// written.
void ShopController::SaveShop(ShopTab tab) {
  ListItemSave record;
  for (const Item* b : Buttons(tab)) record.ListItems.push_back({b->idItem, b->isBuy, b->isBought, b->isFree});
  WriteStoredRecord(scene().Service<ProfileData>()->Store(), KeyOf(tab), record);
}

ListItemSave ShopController::FirstRunRecord(ShopTab tab) const {
  // One head and three hands and legs come with the game.
  const int freeCount = tab == ShopTab::Shop_Head ? 1 : 3;
  ListItemSave record;
  for (const ItemInfo& entry : CatalogueOf(scene(), tab).Heads) {
    // For hands, id 2 is below 3 and gets isBuy false and isFree true; id 3 gets the reverse. For
    // heads only id 0 is free.
    const bool free = entry.id < freeCount;
    record.ListItems.push_back({entry.id, !free, false, free});
  }
  return record;
}

// Replaces whatever the key held, which is why LoadShop calls it only for keys that are absent.
void ShopController::InitShop(ShopTab tab) {
  WriteStoredRecord(scene().Service<ProfileData>()->Store(), KeyOf(tab), FirstRunRecord(tab));
}

void ShopController::InitShopHand() {
  InitShop(ShopTab::Shop_Hand);
}

// One record per catalogue piece, in catalogue order: the stored entry where it reads, the first-run one where it
// does not (or is missing). A record that lost entries is written back whole; its old text is kept aside.
std::vector<ItemSave> ShopController::GetData(ShopTab tab) const {
  engine::KeyValueStore& store = scene().Service<ProfileData>()->Store();
  const std::string_view key = KeyOf(tab);
  // Starting from the full first-run list guarantees an entry for each piece. Stored entries then
  // replace theirs by index, which requires that a piece's id equals its position.
  ListItemSave record = FirstRunRecord(tab);
  const std::size_t pieces = record.ListItems.size();
  // With 5 pieces, ids 0 to 4 fit, while -1, 5 or an id already among the earlier entries does
  // not. The sign is tested before the cast, which would turn -1 into a huge number.
  const auto fits = [pieces](const ItemSave& s, const std::vector<ItemSave>& earlier) {
    const auto sameId = [&s](const ItemSave& e) { return e.id == s.id; };
    return s.id >= 0 && static_cast<std::size_t>(s.id) < pieces && std::none_of(earlier.begin(), earlier.end(), sameId);
  };
  const bool stored = store.HasKey(key);
  const auto entries = ReadStoredEntries<ItemSave>(store, key, "ListItems", fits);
  for (const ItemSave& entry : entries.value_or(std::vector<ItemSave>{}))
    record.ListItems[static_cast<std::size_t>(entry.id)] = entry;
  // A key that existed before the read and is gone after it gets the merged list. A key that was
  // absent from the start stays absent.
  if (stored && !store.HasKey(key)) WriteStoredRecord(store, key, record);
  return record.ListItems;
}

// The catalogue is asked only while there are no hand buttons. Once there are some, an id without
// a button counts as Default.
ItemKind ShopController::GetTypeHandByID(int id) const {
  if (const Item* button = FindById(Item_Hands, id)) return button->type;
  const ProfileData* data = Item_Hands.empty() ? scene().Service<ProfileData>() : nullptr;
  return data ? ItemCatalogue::KindOf(data->Catalogue.Hands, id) : ItemKind::Default;
}

ItemKind ShopController::GetTypeLegByID(int id) const {
  if (const Item* button = FindById(Item_Legs, id)) return button->type;
  const ProfileData* data = Item_Legs.empty() ? scene().Service<ProfileData>() : nullptr;
  return data ? ItemCatalogue::KindOf(data->Catalogue.Leg, id) : ItemKind::Default;
}

// Works from the stored ids, not from the current buttons. WearEquippedLimb tests neither the
// preview nor the profile, so both are checked here.
void ShopController::LoadSkinCurr() {
  ProfileData* data = scene().Service<ProfileData>();
  if (!TargetGraphic || !data) return;
  TargetGraphic->SetHeadPicture(data->GetHead());
  WearEquippedLimb(ShopTab::Shop_Hand);
  WearEquippedLimb(ShopTab::Shop_Leg);
  TargetGraphic->Apply();
}

// The equipped plain or full piece and its item; a full piece wears none, and its stored item is dropped.
void ShopController::WearEquippedLimb(ShopTab tab) {
  const Limb& limb = LimbOf(tab);
  ProfileData& data = *scene().Service<ProfileData>();
  (TargetGraphic->*limb.showPlain)((data.*limb.plainPicture)());
  // Refreshing the preview can therefore write to the profile: with full piece 9 and item 7
  // stored, the item id becomes -1.
  if ((this->*limb.kindOf)((data.*limb.getPlain)()) == ItemKind::FullItem) {
    (data.*limb.setItem)(-1);
    (TargetGraphic->*limb.showItem)(data.Catalogue.EmptyPicture);
  } else {
    (TargetGraphic->*limb.showItem)((data.*limb.itemPicture)());
  }
}

}  // namespace hoopduel
