// One shop button: the piece it sells (id, picture, price, kind), whether it is owned, free or bought, and the
// frame, mark and price tag that show that. Head buttons are plain Items; hands and legs override tap and buy.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "progression/item_catalogue.hpp"
#include "progression/shop_tab.hpp"

namespace hoopduel {

class CoinBurst;
class ProfileData;

class Item : public engine::Component {
 public:
  int idItem = 0;
  engine::Image* Img = nullptr;
  engine::Text* TextCost = nullptr;
  int cost = 0;
  ItemKind type = ItemKind::Default;
  engine::Image* ImgSelect = nullptr;   // selection frame
  engine::Image* ImgSelect2 = nullptr;  // equipped mark
  bool isBuy = false;                   // still for sale
  bool isBought = false;                // bought; never cleared
  bool isFree = false;                  // owned from the start
  engine::GameObject* PriceTag = nullptr;  // the price tag, greyed while the balance is short of it
  engine::GameObject* OwnedMark = nullptr;  // "OWNED", on a piece the player has and does not wear
  CoinBurst* Celebration = nullptr;         // played when the piece is bought
  std::string Picture;                     // the piece's picture file; it also dresses the preview

  // Shows the picture once it is read, the owned mark and whether the price can be paid; X (development only)
  // frames every button.
  void Update() override;

  virtual void LoadItem(const std::string& sprite, int itemCost, int id, ItemKind kind);
  virtual void Click();
  virtual void Select();
  virtual void Unselect() { Show(false, false, {}); }
  virtual void Use() { Show({}, true, {}); }
  virtual void Default() { Show(false, false, {}); }
  virtual void FreeItem() { Show(false, {}, false); }
  virtual void ShowEquipped() { Show(true, true, false); }
  virtual void ShowForSale() { Show(false, {}, true); }
  virtual void ItemOwn() { Show({}, {}, false); }
  virtual void Buy();
  void SelectEquipped() { Show(true, true, {}); }
  void LoadStatusItem();

  bool Owned() const { return !isBuy; }

 protected:
  // Hands and legs share their tap and buy: only the tab differs.
  void ClickLimb(ShopTab tab);
  void BuyLimb(ShopTab tab, int mission);
  // Spends the price if the balance allows; says so on screen when it does not.
  bool Pay(ProfileData& data);

 private:
  struct Maybe {
    bool set = false, on = false;
    Maybe() = default;
    Maybe(bool value) : set(true), on(value) {}
  };
  void Show(Maybe frame, Maybe mark, Maybe tag);
  void ShowOwnership(const ProfileData& data);
};

}  // namespace hoopduel
