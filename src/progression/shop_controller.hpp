// The shop: a button per catalogue piece on three tabs (heads, hands, legs), the stored ownership records of
// every button, buying and equipping by kind, and the preview character that tries the pieces on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "progression/item_catalogue.hpp"
#include "progression/item.hpp"
#include "progression/stored_records.hpp"
#include "progression/shop_tab.hpp"

namespace hoopduel {

class CharacterPreview;
class ShopPage;

class ShopController : public engine::Component {
 public:
  static constexpr std::string_view Key_First_Shop = "First";
  static constexpr std::string_view Key_Shop_Hand = "Key_Shop_Hand";
  static constexpr std::string_view Key_Shop_Head = "Key_Shop_Head";
  static constexpr std::string_view Key_Shop_Leg = "Key_Shop_Leg";

  int HandDefault = 0;  // the plain hand worn under a hand item: the last plain hand tapped
  int LegDefault = 0;
  std::vector<ShopPage*> Pages;
  CharacterPreview* TargetGraphic = nullptr;
  engine::Transform* HandButtonParent = nullptr;
  engine::Transform* LegButtonParent = nullptr;
  engine::Transform* HeadButtonParent = nullptr;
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
  void OpenShop(ShopTab type);
  void OpenShop(const ShopPage& tab);
  void Select(ShopTab type);

  void SelectItemHead(int id);
  void SelectItemHand(int id) { SelectItemLimb(ShopTab::Shop_Hand, id); }
  void SelectItemLeg(int id) { SelectItemLimb(ShopTab::Shop_Leg, id); }

  void SaveShopHead() { SaveShop(ShopTab::Shop_Head); }
  void SaveShop(ShopTab tab);
  void InitShopHead() { InitShop(ShopTab::Shop_Head); }
  void InitShopHand();
  void InitShopLeg() { InitShop(ShopTab::Shop_Leg); }
  // The tab's record; a record that does not parse or names pieces the catalogue lacks becomes the first-run one.
  std::vector<ItemSave> GetData(ShopTab tab) const;

  Item* GetHeadById(int id) const { return FindById(Item_Heads, id); }
  Item* GetHandById(int id) const { return FindById(Item_Hands, id); }
  Item* GetLegById(int id) const { return FindById(Item_Legs, id); }
  ItemKind GetTypeHandByID(int id) const;
  ItemKind GetTypeLegByID(int id) const;

  // Puts the equipped pieces back on the preview (anything only tried on comes off).
  void LoadSkinCurr();

  std::vector<Item*>& Buttons(ShopTab tab);
  const std::vector<Item*>& Buttons(ShopTab tab) const;
  static std::string_view KeyOf(ShopTab tab);
  // Tapping and buying a hand or leg: the two limbs differ only in their keys, buttons and preview slots.
  void ClickLimb(ShopTab tab, Item& button);
  void EquipBought(ShopTab tab, const Item& button);

 private:
  static Item* FindById(const std::vector<Item*>& buttons, int id);
  void SelectItemLimb(ShopTab tab, int id);
  void InitShop(ShopTab tab);
  ListItemSave FirstRunRecord(ShopTab tab) const;
  void BuildButtons(ShopTab tab);
  void ApplyRecords(ShopTab tab);
  void PreviewLimb(ShopTab tab);
  void WearEquippedLimb(ShopTab tab);
};

}  // namespace hoopduel
