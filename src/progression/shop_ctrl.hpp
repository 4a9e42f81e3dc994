// The shop: a button per catalogue piece on three tabs (heads, hands, legs), the stored ownership records of
// every button, buying and equipping by kind, and the preview character that tries the pieces on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "progression/data_game.hpp"
#include "progression/item.hpp"
#include "progression/stored_records.hpp"
#include "progression/type_shop.hpp"

namespace hoopduel {

class MixAndMatchGraphic;
class Windown;

class ShopCtrl : public engine::Component {
 public:
  static constexpr std::string_view Key_First_Shop = "First";
  static constexpr std::string_view Key_Shop_Hand = "Key_Shop_Hand";
  static constexpr std::string_view Key_Shop_Head = "Key_Shop_Head";
  static constexpr std::string_view Key_Shop_Leg = "Key_Shop_Leg";

  int HandDefault = 0;  // the plain hand worn under a hand item: the last plain hand tapped
  int LegDefault = 0;
  std::vector<Windown*> Shops;
  MixAndMatchGraphic* TargetGraphic = nullptr;
  engine::Transform* trans_Push_Shop_Hand = nullptr;
  engine::Transform* trans_Push_Shop_Leg = nullptr;
  engine::Transform* trans_Push_Shop_Head = nullptr;
  engine::Prefab objItem, objItemHand, objItemLeg;  // each copy carries an Item, ItemHand or ItemLeg
  std::vector<Item*> Item_Heads, Item_Hands, Item_Legs;
  std::vector<engine::GameObject*> SelectHead, SelectHand, SelectLeg;
  Item* CurrSelectHand = nullptr;
  Item* CurrSelectLeg = nullptr;
  Item* CurrSelectHead = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadShop();
  void OpenShop(TypeShop type);
  void OpenShop(const Windown& tab);
  void Select(TypeShop type);

  void SelectItemHead(int id);
  void SelectItemHand(int id) { SelectItemLimb(TypeShop::Shop_Hand, id); }
  void SelectItemLeg(int id) { SelectItemLimb(TypeShop::Shop_Leg, id); }

  void SaveShopHead() { SaveShop(TypeShop::Shop_Head); }
  void SaveShopHand() { SaveShop(TypeShop::Shop_Hand); }
  void SaveShopLeg() { SaveShop(TypeShop::Shop_Leg); }
  void SaveShop(TypeShop tab);
  void InitShopHead() { InitShop(TypeShop::Shop_Head); }
  void InitShopHand();
  void InitShopLeg() { InitShop(TypeShop::Shop_Leg); }
  std::vector<ItemSave> GetDataHead() const { return GetData(TypeShop::Shop_Head); }
  std::vector<ItemSave> GetDataHand() const { return GetData(TypeShop::Shop_Hand); }
  std::vector<ItemSave> GetDataLeg() const { return GetData(TypeShop::Shop_Leg); }
  // The tab's record; a record that does not parse or names pieces the catalogue lacks becomes the first-run one.
  std::vector<ItemSave> GetData(TypeShop tab) const;

  Item* GetHeadById(int id) const { return FindById(Item_Heads, id); }
  Item* GetHandById(int id) const { return FindById(Item_Hands, id); }
  Item* GetLegById(int id) const { return FindById(Item_Legs, id); }
  TypeItem GetTypeHandByID(int id) const;
  TypeItem GetTypeLegByID(int id) const;

  // Puts the equipped pieces back on the preview (anything only tried on comes off).
  void LoadSkinCurr();

  std::vector<Item*>& Buttons(TypeShop tab);
  const std::vector<Item*>& Buttons(TypeShop tab) const;
  static std::string_view KeyOf(TypeShop tab);
  // Tapping and buying a hand or leg: the two limbs differ only in their keys, buttons and preview slots.
  void ClickLimb(TypeShop tab, Item& button);
  void EquipBought(TypeShop tab, const Item& button);

 private:
  static Item* FindById(const std::vector<Item*>& buttons, int id);
  void SelectItemLimb(TypeShop tab, int id);
  void InitShop(TypeShop tab);
  ListItemSave FirstRunRecord(TypeShop tab) const;
  void BuildButtons(TypeShop tab);
  void ApplyRecords(TypeShop tab);
  void PreviewLimb(TypeShop tab);
  void WearEquippedLimb(TypeShop tab);
};

}  // namespace hoopduel
