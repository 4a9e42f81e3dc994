/*
 * Runs a shop with head, hand and leg tabs, from building the buttons to storing what the player
 * wears. LoadShop creates the buttons, gives them their ownership flags from the store, and only
 * then selects the equipped pieces and dresses the preview. Later taps on a hand or leg enter at
 * ClickLimb and purchases at EquipBought; both hand over to SelectItemLimb, which writes the
 * equipped ids through CtrlDataGame. A Limb table of member pointers lets the same methods serve
 * hands and legs. Ownership is changed on the buttons and stored by SaveShop, apart from the
 * equipped ids.
 */
#include "progression/shop_ctrl.hpp"

#include <algorithm>

#include "progression/mix_and_match_graphic.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_service.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/stored_value.hpp"
#include "shell/screens.hpp"

namespace hoopduel {
namespace {

// What sets a hand apart from a leg: its stored keys, the catalogue list, the default piece under an item and
// the preview's two slots.
struct Limb {
  // The plain piece that goes under an item when the item is equipped.
  int ShopCtrl::*defaultId;
  Item* ShopCtrl::*current;
  int (CtrlDataGame::*getPlain)() const;
  // An id of -1 here means that the limb wears no item.
  int (CtrlDataGame::*getItem)() const;
  void (CtrlDataGame::*setPlain)(int);
  void (CtrlDataGame::*setItem)(int);
  std::string (CtrlDataGame::*plainPicture)() const;
  std::string (CtrlDataGame::*itemPicture)();
  // Gives the kind of a stored id, by which WearEquippedLimb recognises a full piece.
  TypeItem (ShopCtrl::*kindOf)(int) const;
  void (MixAndMatchGraphic::*showPlain)(const std::string&);
  void (MixAndMatchGraphic::*showItem)(const std::string&);
};

// Values are matched to fields by position. The plain and item getters share a type, as do the
// setters, so the compiler would not notice a swap.
constexpr Limb kHand{&ShopCtrl::HandDefault,           &ShopCtrl::CurrSelectHand,
                     &CtrlDataGame::GetIdHand,         &CtrlDataGame::GetIdItemHand,
                     &CtrlDataGame::SetHand,           &CtrlDataGame::SetItemHand,
                     &CtrlDataGame::GetHand,           &CtrlDataGame::GetItemHand,
                     &ShopCtrl::GetTypeHandByID,
                     &MixAndMatchGraphic::Attachment_Hand, &MixAndMatchGraphic::Attachment_Item_Hand};
constexpr Limb kLeg{&ShopCtrl::LegDefault,            &ShopCtrl::CurrSelectLeg,
                    &CtrlDataGame::GetIdLeg,          &CtrlDataGame::GetIdItemLeg,
                    &CtrlDataGame::SetLeg,            &CtrlDataGame::SetItemLeg,
                    &CtrlDataGame::GetLeg,            &CtrlDataGame::GetItemLeg,
                    &ShopCtrl::GetTypeLegByID,
                    &MixAndMatchGraphic::Attachment_Leg, &MixAndMatchGraphic::Attachment_Item_Leg};

// Meant for hands and legs only: Shop_Head would fall through to the leg table.
const Limb& LimbOf(TypeShop tab) { return tab == TypeShop::Shop_Hand ? kHand : kLeg; }

// The scene must have a CtrlDataGame, because the pointer is used untested.
const Head& CatalogueOf(const engine::Scene& scene, TypeShop tab) {
  const DataGame& r = scene.Service<CtrlDataGame>()->Resource;
  if (tab == TypeShop::Shop_Hand) return r.Hands;
  if (tab == TypeShop::Shop_Leg) return r.Leg;
  return r.Heads;
}

// Unlike CatalogueOf, this copes with a missing CtrlDataGame by returning an empty string.
std::string NullPicture(const engine::Scene& scene) {
  const CtrlDataGame* data = scene.Service<CtrlDataGame>();
  return data ? data->Resource.Sprite_Null : std::string{};
}

}  // namespace

void ShopCtrl::Awake() { engine::ClaimService(*this); }
void ShopCtrl::OnDestroy() { engine::ReleaseService(*this); }

// An instance that is not the scene's registered ShopCtrl stops here. So does one without
// CtrlDataGame, which LoadShop and its helpers use without a test.
void ShopCtrl::Start() {
  if (scene().Service<ShopCtrl>() != this || !scene().Service<CtrlDataGame>()) return;
  LoadShop();
  OpenShop(TypeShop::Shop_Head);
}

std::vector<Item*>& ShopCtrl::Buttons(TypeShop tab) {
  if (tab == TypeShop::Shop_Hand) return Item_Hands;
  if (tab == TypeShop::Shop_Leg) return Item_Legs;
  return Item_Heads;
}
// Borrows the mutable overload to keep the choice of list in one place; callers still get a const
// list.
const std::vector<Item*>& ShopCtrl::Buttons(TypeShop tab) const { return const_cast<ShopCtrl*>(this)->Buttons(tab); }

std::string_view ShopCtrl::KeyOf(TypeShop tab) {
  if (tab == TypeShop::Shop_Hand) return Key_Shop_Hand;
  if (tab == TypeShop::Shop_Leg) return Key_Shop_Leg;
  return Key_Shop_Head;
}

// If two buttons had the same id the first would win, and an unknown id gives null.
Item* ShopCtrl::FindById(const std::vector<Item*>& buttons, int id) {
  const auto it = std::find_if(buttons.begin(), buttons.end(), [id](const Item* b) { return b->idItem == id; });
  return it == buttons.end() ? nullptr : *it;
}

// Adds to the existing list, so it should run once for each tab. The buttons take the catalogue's
// order, on which ApplyRecords depends.
void ShopCtrl::BuildButtons(TypeShop tab) {
  engine::Transform* push = tab == TypeShop::Shop_Hand  ? trans_Push_Shop_Hand
                            : tab == TypeShop::Shop_Leg ? trans_Push_Shop_Leg
                                                        : trans_Push_Shop_Head;
  const engine::Prefab& prefab = tab == TypeShop::Shop_Hand  ? objItemHand
                                 : tab == TypeShop::Shop_Leg ? objItemLeg
                                                             : objItem;
  for (const InforItem& entry : CatalogueOf(scene(), tab).Heads) {
    // A prefab without a build function, or a copy without an Item, leaves the piece without a
    // button, and the loop goes on.
    Item* button = prefab.build ? scene().Instantiate(prefab, push).GetComponent<Item>() : nullptr;
    if (!button) continue;
    button->LoadItem(entry.Img, entry.cost, entry.id, entry.type);
    button->gameObject().SetName("Item_" + std::to_string(entry.id));  // input scripts tap a piece by its id
    Buttons(tab).push_back(button);
    button->Default();
  }
}

// Buttons come before records, and records before selections: selecting a piece equips it only if
// Owned() accepts it, and the flags are loaded from the records.
void ShopCtrl::LoadShop() {
  for (TypeShop tab : {TypeShop::Shop_Head, TypeShop::Shop_Hand, TypeShop::Shop_Leg}) BuildButtons(tab);
  CtrlDataGame& data = *scene().Service<CtrlDataGame>();
  engine::KeyValueStore& store = data.Store();
  if (!store.HasKey(Key_First_Shop)) {
    // The key works by being present; its value is not read here.
    store.SetInt(Key_First_Shop, 0);
    store.Save();
    InitShopHand();
    InitShopHead();
    InitShopLeg();
  }
  for (TypeShop tab : {TypeShop::Shop_Head, TypeShop::Shop_Hand, TypeShop::Shop_Leg}) ApplyRecords(tab);

  // These are found by the main slot's id, so a worn item does not become the current button.
  // Selecting a plain piece below stores its id again and leaves the item id unchanged.
  CurrSelectHand = GetHandById(data.GetIdHand());
  CurrSelectLeg = GetLegById(data.GetIdLeg());
  CurrSelectHead = GetHeadById(data.GetIdHead());
  if (CurrSelectHand) SelectItemHand(CurrSelectHand->idItem);
  if (CurrSelectLeg) SelectItemLeg(CurrSelectLeg->idItem);
  if (CurrSelectHead) SelectItemHead(CurrSelectHead->idItem);
  engine::log::Info("{}", data.GetIdHand());

  if (!TargetGraphic) return;
  TargetGraphic->Attachment_Head(data.GetHead());
  PreviewLimb(TypeShop::Shop_Hand);
  PreviewLimb(TypeShop::Shop_Leg);
  TargetGraphic->Apply();
}

// The preview's hand (or leg) from the equipped buttons: a full piece alone, else the plain piece and its item.
void ShopCtrl::PreviewLimb(TypeShop tab) {
  const Limb& limb = LimbOf(tab);
  CtrlDataGame& data = *scene().Service<CtrlDataGame>();
  const std::string& none = data.Resource.Sprite_Null;
  const Item* current = this->*limb.current;
  // A current piece that is not plain takes the whole limb. Blanking the item slot removes
  // whatever the preview showed there before.
  if (current && current->type != TypeItem::Default) {
    (TargetGraphic->*limb.showPlain)(current->Picture);
    (TargetGraphic->*limb.showItem)(none);
    return;
  }
  const Item* plain = FindById(Buttons(tab), (data.*limb.getPlain)());
  const int itemId = (data.*limb.getItem)();
  // The -1 for no item skips the search. A piece whose button cannot be found is shown as the
  // empty picture as well.
  const Item* item = itemId == -1 ? nullptr : FindById(Buttons(tab), itemId);
  (TargetGraphic->*limb.showPlain)(plain ? plain->Picture : none);
  (TargetGraphic->*limb.showItem)(item ? item->Picture : none);
}

// Matches by position, not by id, and stops at the end of the shorter list. Buttons past that
// point keep the state they got when they were built.
void ShopCtrl::ApplyRecords(TypeShop tab) {
  const std::vector<ItemSave> records = GetData(tab);
  std::vector<Item*>& buttons = Buttons(tab);
  for (std::size_t k = 0; k < records.size() && k < buttons.size(); ++k) {
    buttons[k]->isBuy = records[k].isBuy;
    buttons[k]->isFree = records[k].isFree;
    // The button's isUsing mirrors the record's isUse; SaveShop does the reverse.
    buttons[k]->isUsing = records[k].isUse;
    buttons[k]->LoadStatusItem();
  }
}

// Visits all pages in one pass, so that opening a tab also closes the pages of other types.
void ShopCtrl::OpenShop(TypeShop type) {
  Select(type);
  for (Windown* tab : Shops) {
    if (tab->type == type) tab->Open();
    else tab->Close();
  }
}

void ShopCtrl::OpenShop(const Windown& tab) { OpenShop(tab.type); }

// Turns off the front highlight of each list before lighting the chosen one, so repeated calls
// never leave two tabs lit. An empty list is passed over.
void ShopCtrl::Select(TypeShop type) {
  for (auto* highlights : {&SelectHand, &SelectHead, &SelectLeg})
    if (!highlights->empty()) highlights->front()->SetActive(false);
  const auto& chosen = type == TypeShop::Shop_Hand ? SelectHand : type == TypeShop::Shop_Leg ? SelectLeg : SelectHead;
  if (!chosen.empty()) chosen.front()->SetActive(true);
}

// Equips a head only when it is owned. Otherwise the button is marked as selected while the stored
// head stays.
void ShopCtrl::SelectItemHead(int id) {
  CtrlDataGame* data = scene().Service<CtrlDataGame>();
  for (Item* button : Item_Heads) {
    if (button->idItem != id) {
      button->Unselect();
    } else if (!button->Owned()) {
      button->Select();
    } else {
      data->SetHead(id);
      button->Select_2();
    }
  }
}

// Decides by kind which of the two ids to write. With LegDefault 1, owned item 6 stores 1 and 6;
// full piece 8 then stores 8 and -1; plain leg 2 after that stores 2 and leaves -1.
void ShopCtrl::SelectItemLimb(TypeShop tab, int id) {
  const Limb& limb = LimbOf(tab);
  CtrlDataGame& data = *scene().Service<CtrlDataGame>();
  for (Item* button : Buttons(tab)) {
    if (button->idItem != id) {
      button->Unselect();
      continue;
    }
    if (!button->Owned()) {
      button->Select();
      continue;
    }
    // A full piece covers the limb alone, so the item id must be cleared with it, or the old item
    // would still be stored as worn.
    if (button->type == TypeItem::FullItem) {
      (data.*limb.setPlain)(id);
      (data.*limb.setItem)(-1);
    } else if (button->type == TypeItem::Item) {
      (data.*limb.setPlain)(this->*limb.defaultId);
      (data.*limb.setItem)(id);
    } else {
      (data.*limb.setPlain)(id);
    }
    button->Select_2();
  }
}

// Sets the preview slots first, then the remembered ids, then the stored ones, and calls Apply
// once at the end. The preview may be missing, and the equipping still happens.
void ShopCtrl::ClickLimb(TypeShop tab, Item& button) {
  const Limb& limb = LimbOf(tab);
  if (TargetGraphic) {
    // An item is shown over the remembered default, the same pair of ids that SelectItemLimb
    // stores if the item is owned.
    if (button.type == TypeItem::Item) {
      const Item* plain = FindById(Buttons(tab), this->*limb.defaultId);
      (TargetGraphic->*limb.showPlain)(plain ? plain->Picture : NullPicture(scene()));
      (TargetGraphic->*limb.showItem)(button.Picture);
    } else {
      (TargetGraphic->*limb.showPlain)(button.Picture);
      if (button.type == TypeItem::FullItem) (TargetGraphic->*limb.showItem)(NullPicture(scene()));
    }
  }
  if (button.type == TypeItem::Default) this->*limb.defaultId = button.idItem;
  // An item is worn over another piece, so it never becomes the current button.
  if (button.type != TypeItem::Item) this->*limb.current = &button;
  SelectItemLimb(tab, button.idItem);
  if (TargetGraphic) TargetGraphic->Apply();
}

// SelectItemLimb updates the marks on the buttons and, for an owned piece, both slots. The write
// after it covers only the slot of the bought piece and does not ask about ownership.
void ShopCtrl::EquipBought(TypeShop tab, const Item& button) {
  const Limb& limb = LimbOf(tab);
  SelectItemLimb(tab, button.idItem);
  CtrlDataGame& data = *scene().Service<CtrlDataGame>();
  if (button.type == TypeItem::Item) (data.*limb.setItem)(button.idItem);
  else (data.*limb.setPlain)(button.idItem);
}

// Needs the buttons from LoadShop, since their flags are what is stored; with none the list would
// be empty.
void ShopCtrl::SaveShop(TypeShop tab) {
  ListItemSave record;
  // The values are given by position, so they must stay in the order of ItemSave's fields.
  for (const Item* b : Buttons(tab)) record.ListItems.push_back({b->idItem, b->isBuy, b->isUsing, b->isFree});
  WriteStoredRecord(scene().Service<CtrlDataGame>()->Store(), KeyOf(tab), record);
}

ListItemSave ShopCtrl::FirstRunRecord(TypeShop tab) const {
  // One head and three hands and legs come with the game.
  const int freeCount = tab == TypeShop::Shop_Head ? 1 : 3;
  ListItemSave record;
  for (const InforItem& entry : CatalogueOf(scene(), tab).Heads) {
    // With a count of 3, ids 0, 1 and 2 start as free and id 3 as not free; for heads the count of
    // 1 leaves only id 0 free.
    const bool free = entry.id < freeCount;
    record.ListItems.push_back({entry.id, !free, false, free});
  }
  return record;
}

void ShopCtrl::InitShop(TypeShop tab) {
  WriteStoredRecord(scene().Service<CtrlDataGame>()->Store(), KeyOf(tab), FirstRunRecord(tab));
}

void ShopCtrl::InitShopHand() {
  InitShop(TypeShop::Shop_Hand);
  engine::log::Info("Data Hand : {}", GetDataHand().size());
}

std::vector<ItemSave> ShopCtrl::GetData(TypeShop tab) const {
  engine::KeyValueStore& store = scene().Service<CtrlDataGame>()->Store();
  const std::string_view key = KeyOf(tab);
  // An absent key yields the first-run record without writing it to the store.
  if (!store.HasKey(key)) return FirstRunRecord(tab).ListItems;
  const std::size_t pieces = CatalogueOf(scene(), tab).Heads.size();
  // One id out of range fails the whole record. With 5 pieces, ids 0 to 4 pass, but a 5 or a -1
  // anywhere does not; an empty list passes.
  const auto inCatalogue = [pieces](const ListItemSave& r) {
    return std::all_of(r.ListItems.begin(), r.ListItems.end(),
                       [pieces](const ItemSave& s) { return s.id >= 0 && static_cast<std::size_t>(s.id) < pieces; });
  };
  return ReadCheckedRecord<ListItemSave>(store, key, inCatalogue, [&] { return FirstRunRecord(tab); }).ListItems;
}

// The buttons answer first. The catalogue is a fallback for the time before they are built, and
// after that an unknown id counts as Default.
TypeItem ShopCtrl::GetTypeHandByID(int id) const {
  if (const Item* button = FindById(Item_Hands, id)) return button->type;
  const CtrlDataGame* data = Item_Hands.empty() ? scene().Service<CtrlDataGame>() : nullptr;
  return data ? DataGame::KindOf(data->Resource.Hands, id) : TypeItem::Default;
}

TypeItem ShopCtrl::GetTypeLegByID(int id) const {
  if (const Item* button = FindById(Item_Legs, id)) return button->type;
  const CtrlDataGame* data = Item_Legs.empty() ? scene().Service<CtrlDataGame>() : nullptr;
  return data ? DataGame::KindOf(data->Resource.Leg, id) : TypeItem::Default;
}

// Starts from the stored ids, so it can run after any tap. Both pointers are tested here because
// WearEquippedLimb uses them directly.
void ShopCtrl::LoadSkinCurr() {
  CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!TargetGraphic || !data) return;
  TargetGraphic->Attachment_Head(data->GetHead());
  WearEquippedLimb(TypeShop::Shop_Hand);
  WearEquippedLimb(TypeShop::Shop_Leg);
  TargetGraphic->Apply();
}

// The equipped plain or full piece and its item; a full piece wears none, and its stored item is dropped.
void ShopCtrl::WearEquippedLimb(TypeShop tab) {
  const Limb& limb = LimbOf(tab);
  CtrlDataGame& data = *scene().Service<CtrlDataGame>();
  (TargetGraphic->*limb.showPlain)((data.*limb.plainPicture)());
  // Clearing the item id here changes the profile as well as the preview, so that a full piece is
  // not left with an item stored beside it.
  if ((this->*limb.kindOf)((data.*limb.getPlain)()) == TypeItem::FullItem) {
    (data.*limb.setItem)(-1);
    (TargetGraphic->*limb.showItem)(data.Resource.Sprite_Null);
  } else {
    (TargetGraphic->*limb.showItem)((data.*limb.itemPicture)());
  }
}

}  // namespace hoopduel
