// The shop screen: the preview fighter on the left, the three tabs over a scrolling grid of piece buttons on the
// right, each button with its picture, selection frame, equipped and owned marks, a buy tag with the price and
// the coins thrown up when it is bought.
#include "app/scene/screen_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/scroll_view.hpp"
#include "progression/item_hand.hpp"
#include "progression/item_leg.hpp"
#include "progression/shop_controller.hpp"
#include "shell/coin_burst.hpp"
#include "shell/shop_screen.hpp"
#include "shell/game_screen.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel::app::kit {
namespace {

namespace ui = engine::ui;

// Builds the shop screen and hands the ShopController what it needs to fill it: a grid parent and
// a button template for each kind of piece, the tab highlights and the preview fighter. No piece
// button is made here. Each copy of a template works out its own cell from its place in the grid,
// then connects its clicks to the item component it carries. Tab buttons go through the
// controller's OpenShop, with the ShopPage on each list marking which tab it is.
constexpr int kColumns = 4;
constexpr Vector2 kCell{165, 205};
constexpr float kGap = 14;
constexpr Vector2 kListAt{235, 70};
// Four cells and five gaps, one at each outer edge: 4 * 165 + 5 * 14 = 730 wide.
constexpr Vector2 kListSize{kColumns * kCell.x + (kColumns + 1) * kGap, 460};

// The art a button is made of, read while the scene is built (the buttons themselves come later, at start).
struct ButtonArt {
  // Plain texture handles, copied into each template, so the templates do not depend on the local
  // variable in BuildShop.
  engine::TextureId slot, tag, coin;
};

// A button template: the copy takes the next cell of its grid and makes the grid tall enough to hold it.
// The purchase's coins are made when first thrown (see CoinBurst::MakeCoinsWhenPlayed).
template <class ItemT>
engine::Prefab ItemTemplate(ButtonArt art) {
  return {"Item", [art](GameObject& root) {
            // The copy must already hang under its grid when this runs, because both its position
            // and the grid's height come from the parent.
            engine::Transform* grid = root.transform().Parent();
            // The new button is already counted, hence the minus one. Any other child of the grid
            // would use up a cell too.
            const auto index = static_cast<int>(grid->ChildCount()) - 1;
            // The sixth button has index 5, so column 1 and row 1: x = 14 + 179 = 193 and y = 14 +
            // 219 = 233.
            const Vector2 at{kGap + static_cast<float>(index % kColumns) * (kCell.x + kGap),
                             kGap + static_cast<float>(index / kColumns) * (kCell.y + kGap)};
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.Apply(UiLayout::At(kTopLeft, at, kCell));
            // Set after Apply so that this pivot is the one that holds, making the position the
            // cell's corner.
            rect.pivot = {0, 0};
            auto* content = grid->gameObject().GetComponent<engine::RectTransform>();
            // The height only ever grows, so buttons in the same row leave it alone. Two rows need
            // 452, which fits the list's 460, and a third needs 671 and has to scroll.
            content->sizeDelta.y = std::max(content->sizeDelta.y, at.y + kCell.y + kGap);

            auto& item = root.AddComponent<ItemT>();
            // Ten larger than the cell each way, so five show as a gold rim on every side.
            item.ImgSelect = &ui::CreateImage(root, "ImgSelect", UiLayout::At(kCentre, {0, 0}, kCell + Vector2{10, 10}), kGold);
            engine::Button& body = ui::CreateButton(root, "Body", UiLayout::At(kCentre, {0, 0}, kCell), Color::White());
            body.GetComponent<engine::Image>()->sprite = art.slot;
            body.onClick.Add(&item, [&item] { item.Click(); });
            body.gameObject().AddComponent<SoundButton>();
            // Starts without a texture, since the template is shared by all pieces of a kind and
            // the picture depends on the piece.
            item.Img = &ui::CreateImage(body.gameObject(), "Img", UiLayout::At(kCentre, {0, -22}, {120, 120}), Color::White(),
                                        engine::kNoTexture);
            // The picture covers much of the body, so it must let presses through to the button
            // beneath. The marks and the tag's coin do the same.
            item.Img->raycastTarget = false;
            GameObject& mark = ui::CreateImage(root, "ImgSelect2", UiLayout::At(kCentre, {0, 70}, {140, 40}),
                                               {0.20f, 0.75f, 0.35f, 1}).gameObject();
            mark.GetComponent<engine::Image>()->raycastTarget = false;
            item.ImgSelect2 = mark.GetComponent<engine::Image>();
            Title(mark, "Label", UiLayout::Fill(), "EQUIPPED", 22);
            // Shares its place with the EQUIPPED mark and the buy tag, so no two of the three
            // should show together. The item gets a pointer to each to switch them.
            GameObject& owned = ui::CreateImage(root, "Owned", UiLayout::At(kCentre, {0, 70}, {140, 40}),
                                                {0.10f, 0.16f, 0.36f, 0.9f}).gameObject();
            owned.GetComponent<engine::Image>()->raycastTarget = false;
            Title(owned, "Label", UiLayout::Fill(), "OWNED", 22, kSoft);
            owned.SetActive(false);
            item.OwnedMark = &owned;

            // A sibling of the body and not its child, with its own callback, so buying and
            // selecting stay separate actions.
            engine::Button& tag = ui::CreateButton(root, "Buy", UiLayout::At(kCentre, {0, 70}, {150, 48}), Color::White());
            tag.GetComponent<engine::Image>()->sprite = art.tag;
            tag.onClick.Add(&item, [&item] { item.Buy(); });
            tag.gameObject().AddComponent<SoundButton>();
            ui::CreateImage(tag.gameObject(), "Coin", UiLayout::At({0, 0.5f}, {26, 0}, {32, 32}), Color::White(), art.coin)
                .raycastTarget = false;
            // Shifted 16 to the right of centre to leave room for the coin at the tag's left end.
            item.TextCost = &Title(tag.gameObject(), "TextCost", UiLayout::At(kCentre, {16, -2}, {100, 40}), "0", 26);
            item.PriceTag = &tag.gameObject();

            auto& burst = ui::CreateObject(root, "Celebration", UiLayout::Fill()).AddComponent<CoinBurst>();
            // Takes the coin texture by value because it runs after this builder has returned.
            // Each run appends twelve more coins to the burst, so it is meant to run once per
            // button.
            const auto makeCoins = [&burst, coin = art.coin] {
              for (int k = 0; k < 12; ++k) {
                engine::Image& piece = ui::CreateImage(burst.gameObject(), "Coin",
                                                       UiLayout::At(kCentre, {0, 0}, {34, 34}), Color::White(), coin);
                piece.raycastTarget = false;
                // Coins start switched off, so making them shows nothing until the burst uses
                // them.
                piece.gameObject().SetActive(false);
                burst.coins.push_back(piece.GetComponent<engine::RectTransform>());
              }
            };
            burst.MakeCoinsWhenPlayed(makeCoins);
            item.Celebration = &burst;
          }};
}

// One tab: a scrolling grid of buttons, opened and closed as a ShopPage.
engine::Transform& AddTab(GameObject& root, ShopController& shop, ShopTab type, const std::string& name) {
  engine::ScrollView& list = ui::CreateScrollView(root, name, UiLayout::At(kCentre, kListAt, kListSize),
                                                  {0.04f, 0.06f, 0.14f, 0.75f}, kListSize);
  auto& tab = list.gameObject().AddComponent<ShopPage>();
  tab.type = type;
  shop.Pages.push_back(&tab);
  // Returns the scrolled content, not the list itself, because the templates count their siblings
  // there and stretch its height.
  return list.content->gameObject().transform();
}

void AddTabButton(SceneContext& c, GameObject& root, ShopController& shop, ShopTab type, const char* name,
                  const char* label, float x, std::vector<GameObject*>& highlight) {
  constexpr float kTabsY = -230;
  // Six larger than the 200 by 76 tab button on every side, so it shows as a frame around it.
  auto& glow = ui::CreateImage(root, std::string(name) + "Select", UiLayout::At(kCentre, {x, kTabsY}, {212, 88}), kGold);
  glow.raycastTarget = false;
  // The list is passed by reference and belongs to the controller, which can then light the frame
  // of the open tab.
  highlight.push_back(&glow.gameObject());
  AddButton(c, root, name, label, {x, kTabsY}, [&shop, type] { shop.OpenShop(type); }, Style::Secondary, {200, 76});
}

}  // namespace

void BuildShop(SceneContext& c) {
  auto& screen = AddScreen<ShopScreen>(c, ScreenId::Shop);
  GameObject& root = screen.gameObject();
  auto* found = c.scene.FindObjectOfType<ShopController>();
  // The screen is registered before this check, so without a controller it still exists, but
  // empty.
  if (!found) return;
  ShopController& shop = *found;
  Backdrop(c, root);
  // The title sits between the coin count above and the preview card below, clear of both.
  Title(root, "Title", UiLayout::At(kCentre, {-405, -204}, {330, 64}), "SHOP", 56, kGold);
  AddButton(c, root, "Back", "BACK", {540, -300}, [&screen] { screen.BackHome(); }, Style::Secondary, {180, 80});

  // Takes its height and vertical position from the list, so the two stay level if the list is
  // moved or resized.
  Card(c, root, {-405, kListAt.y}, {330, kListSize.y});
  engine::SkeletonGraphic& fighter = Fighter(c, root, "Preview", {235, 575}, 1.05f, false);
  shop.TargetGraphic = &AddPreview(c, fighter);

  // Tabs stand 220 apart, leaving 8 between the 212 wide frames, and the middle one is centred
  // over the list at 235.
  AddTabButton(c, root, shop, ShopTab::Shop_Head, "TabHead", "HEADS", 15, shop.SelectHead);
  AddTabButton(c, root, shop, ShopTab::Shop_Hand, "TabHand", "HANDS", 235, shop.SelectHand);
  AddTabButton(c, root, shop, ShopTab::Shop_Leg, "TabLeg", "LEGS", 455, shop.SelectLeg);
  shop.HeadButtonParent = &AddTab(root, shop, ShopTab::Shop_Head, "ListHead");
  shop.HandButtonParent = &AddTab(root, shop, ShopTab::Shop_Hand, "ListHand");
  shop.LegButtonParent = &AddTab(root, shop, ShopTab::Shop_Leg, "ListLeg");

  const ButtonArt art{c.Picture("ui_slot.svg"), c.Picture("ui_button_green.svg"), c.Picture("coin.svg")};
  // The three templates look the same and differ only in the item component, which decides what
  // Click and Buy do.
  shop.objItem = ItemTemplate<Item>(art);
  shop.objItemHand = ItemTemplate<ItemHand>(art);
  shop.objItemLeg = ItemTemplate<ItemLeg>(art);
}

}  // namespace hoopduel::app::kit
