#include "progression/item.hpp"

#include "engine/audio/sound_player.hpp"
#include "progression/mix_and_match_graphic.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/misson_ctrl.hpp"
#include "progression/shop_ctrl.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {
namespace {

void SetShown(engine::Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void Item::Update() {
  // The catalogue's pictures are read while the loading screen fills, after the buttons were made.
  if (Img && Img->sprite == engine::kNoTexture)
    if (const auto* data = scene().Service<CtrlDataGame>()) Img->sprite = data->Resource.Texture(Picture);
  const auto* input = scene().Service<engine::Input>();
  if (input && input->GetDevKeyDown(engine::KeyCode::X)) Select();
}

void Item::Show(Maybe frame, Maybe mark, Maybe tag) {
  if (frame.set) SetShown(ImgSelect, frame.on);
  if (mark.set) SetShown(ImgSelect2, mark.on);
  if (tag.set && Transcost) Transcost->SetActive(tag.on);
}

void Item::Select() {
  engine::log::Info("Check :: ");
  Show(true, {}, {});
}

void Item::LoadItem(const std::string& sprite, int itemCost, int id, TypeItem kind) {
  cost = itemCost;
  if (TextCost) TextCost->text = std::to_string(itemCost);
  idItem = id;
  Picture = sprite;
  if (Img) Img->sprite = engine::kNoTexture;  // shown once the picture is read
  type = kind;
}

void Item::LoadStatusItem() {
  if (isUsing) ItemUsing();
  else if (isFree) FreeItem();
  else if (isBuy) isSelling();
  else ItemOwn();
}

void Item::Click() {
  ShopCtrl* shop = scene().Service<ShopCtrl>();
  if (!shop) return;
  engine::PlaySound(scene(), "EquipItem");
  if (shop->TargetGraphic) shop->TargetGraphic->Attachment_Head(Picture);
  shop->CurrSelectHead = this;
  shop->SelectItemHead(idItem);
  if (shop->TargetGraphic) shop->TargetGraphic->Apply();
}

void Item::ClickLimb(TypeShop tab) {
  ShopCtrl* shop = scene().Service<ShopCtrl>();
  if (!shop) return;
  shop->ClickLimb(tab, *this);
  engine::PlaySound(scene(), "EquipItem");
}

bool Item::Pay(CtrlDataGame& data) {
  if (data.GetCoin() < cost) {
    engine::PlaySound(scene(), "Lock");
    if (auto* manager = scene().Service<GameMananger>()) manager->ShowStatus("NOT ENOUGH COINS");
    return false;
  }
  engine::PlaySound(scene(), "LockBuyItem");
  data.EarnCoin(cost);
  isBuy = false;
  isUsing = true;
  LoadStatusItem();
  return true;
}

void Item::Buy() {
  ShopCtrl* shop = scene().Service<ShopCtrl>();
  CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!shop || !data || !isBuy || !Pay(*data)) return;
  shop->SaveShopHead();
  shop->SelectItemHead(idItem);
  data->SetHead(idItem);
  if (auto* missions = scene().Service<MissonCtrl>()) missions->UpdateMission(4);
}

void Item::BuyLimb(TypeShop tab, int mission) {
  ShopCtrl* shop = scene().Service<ShopCtrl>();
  CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!shop || !data || !isBuy || !Pay(*data)) return;
  shop->SaveShop(tab);
  shop->EquipBought(tab, *this);
  if (auto* missions = scene().Service<MissonCtrl>()) missions->UpdateMission(mission);
}

}  // namespace hoopduel
