/*
 * Runs a shop button along three paths that share its sale flags and its select images. Update
 * refreshes every frame what depends on the profile: the picture, the owned mark and the price
 * colour. A tap dresses the preview through the ShopController, and a purchase passes through Pay
 * before the shop and the missions hear of it. The owner calls LoadItem for the piece's data, sets
 * the flags, then LoadStatusItem to draw them.
 */
#include "progression/item.hpp"

#include "engine/audio/sound_player.hpp"
#include "progression/character_preview.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "progression/profile_data.hpp"
#include "progression/mission_controller.hpp"
#include "progression/shop_controller.hpp"
#include "shell/audio_controller.hpp"
#include "shell/coin_burst.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {
using engine::ui::SetShown;

void Item::Update() {
  const auto* data = scene().Service<ProfileData>();
  // The catalogue's pictures are read while the loading screen fills, after the buttons were made.
  if (data && Img && Img->sprite == engine::kNoTexture) Img->sprite = data->Catalogue.Texture(Picture);
  // Redone each frame, so coins earned or spent anywhere recolour the price without a signal to
  // the button.
  if (data) ShowOwnership(*data);
  const auto* input = scene().Service<engine::Input>();
  if (input && input->GetDevKeyDown(engine::KeyCode::X)) Select();
}

// The equipped mark's own visibility tells whether the piece is worn; no flag here records it, so
// whatever shows or hides ImgSelect2 also decides the owned mark.
void Item::ShowOwnership(const ProfileData& data) {
  const bool worn = ImgSelect2 && ImgSelect2->gameObject().ActiveSelf();
  if (OwnedMark) OwnedMark->SetActive(Owned() && !worn);
  if (!TextCost) return;
  constexpr engine::Color kShort{0.62f, 0.62f, 0.66f, 1};
  TextCost->color = data.GetCoin() >= cost ? engine::Color::White() : kShort;
  if (auto* tag = PriceTag ? PriceTag->GetComponent<engine::Image>() : nullptr)
    tag->color = data.GetCoin() >= cost ? engine::Color::White() : engine::Color{0.45f, 0.45f, 0.5f, 1};
}

// An argument left as {} means "leave this part as it is", which differs from false: Show(true,
// {}, {}) lights the frame and touches neither mark nor tag.
void Item::Show(Maybe frame, Maybe mark, Maybe tag) {
  if (frame.set) SetShown(ImgSelect, frame.on);
  if (mark.set) SetShown(ImgSelect2, mark.on);
  if (tag.set && PriceTag) PriceTag->SetActive(tag.on);
}

void Item::Select() {
  Show(true, {}, {});
}

// Leaves the three sale flags alone, so the look of the button is right only after LoadStatusItem.
// Clearing the sprite makes Update look up the new picture.
void Item::LoadItem(const std::string& sprite, int itemCost, int id, ItemKind kind) {
  cost = itemCost;
  if (TextCost) TextCost->text = std::to_string(itemCost);
  idItem = id;
  Picture = sprite;
  if (Img) Img->sprite = engine::kNoTexture;  // shown once the picture is read
  type = kind;
}

// The order decides when several flags are set: bought wins over free, and free wins over for
// sale.
void Item::LoadStatusItem() {
  if (isBought) ShowEquipped();
  else if (isFree) FreeItem();
  else if (isBuy) ShowForSale();
  else ItemOwn();
}

void Item::Click() {
  ShopController* shop = scene().Service<ShopController>();
  if (!shop) return;
  engine::PlaySound(scene(), "EquipItem");
  // The head goes on the preview before the selection runs, and Apply comes last so that it works
  // with the new picture.
  if (shop->TargetGraphic) shop->TargetGraphic->SetHeadPicture(Picture);
  shop->CurrSelectHead = this;
  shop->SelectItemHead(idItem);
  if (shop->TargetGraphic) shop->TargetGraphic->Apply();
}

void Item::ClickLimb(ShopTab tab) {
  ShopController* shop = scene().Service<ShopController>();
  if (!shop) return;
  shop->ClickLimb(tab, *this);
  engine::PlaySound(scene(), "EquipItem");
}

// The balance is checked before anything changes, so a refusal leaves coins and flags as they
// were. A balance equal to the price is enough: 300 coins buy a piece at 300, 299 do not.
bool Item::Pay(ProfileData& data) {
  if (data.GetCoin() < cost) {
    engine::PlaySound(scene(), "Lock");
    if (auto* manager = scene().Service<GameManager>()) manager->ShowStatus("NOT ENOUGH COINS");
    return false;
  }
  engine::PlaySound(scene(), "LockBuyItem");
  if (Celebration) Celebration->Play();
  data.SpendCoin(cost);
  // Both flags change before LoadStatusItem reads them; otherwise the button would be drawn as
  // still for sale.
  isBuy = false;
  isBought = true;
  LoadStatusItem();
  return true;
}

void Item::Buy() {
  ShopController* shop = scene().Service<ShopController>();
  ProfileData* data = scene().Service<ProfileData>();
  // Pay stands last because it spends coins: a missing service or a piece no longer for sale ends
  // the purchase before any charge.
  if (!shop || !data || !isBuy || !Pay(*data)) return;
  shop->SaveShopHead();
  shop->SelectItemHead(idItem);
  data->SetHead(idItem);
  if (auto* missions = scene().Service<MissionController>()) missions->UpdateMission(4);
}

void Item::BuyLimb(ShopTab tab, int mission) {
  ShopController* shop = scene().Service<ShopController>();
  ProfileData* data = scene().Service<ProfileData>();
  if (!shop || !data || !isBuy || !Pay(*data)) return;
  // Saved and equipped only after Pay has marked the piece as bought.
  shop->SaveShop(tab);
  shop->EquipBought(tab, *this);
  if (auto* missions = scene().Service<MissionController>()) missions->UpdateMission(mission);
}

}  // namespace hoopduel
