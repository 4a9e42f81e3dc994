#include "progression/item.hpp"

#include "actors/appearance/mix_and_match_graphic.hpp"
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
  if (Img && Img->sprite == engine::kNoTexture && CtrlDataGame::Ins)
    Img->sprite = CtrlDataGame::Ins->Resource.Texture(Picture);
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
  ShopCtrl* shop = ShopCtrl::Ins;
  if (!shop) return;
  PlaySound(scene(), "EquipItem");
  if (shop->TargetGraphic) shop->TargetGraphic->Attachment_Head(Picture);
  shop->CurrSelectHead = this;
  shop->SelectItemHead(idItem);
  if (shop->TargetGraphic) shop->TargetGraphic->Apply();
}

void Item::ClickLimb(TypeShop tab) {
  if (!ShopCtrl::Ins) return;
  ShopCtrl::Ins->ClickLimb(tab, *this);
  PlaySound(scene(), "EquipItem");
}

bool Item::Pay() {
  CtrlDataGame& data = *CtrlDataGame::Ins;
  if (data.GetCoin() < cost) {
    PlaySound(scene(), "Lock");
    if (GameMananger::Ins) GameMananger::Ins->ShowStatus("NOT ENOUGH COINS");
    return false;
  }
  PlaySound(scene(), "LockBuyItem");
  data.EarnCoin(cost);
  isBuy = false;
  isUsing = true;
  LoadStatusItem();
  return true;
}

void Item::Buy() {
  ShopCtrl* shop = ShopCtrl::Ins;
  if (!shop || !CtrlDataGame::Ins || !isBuy || !Pay()) return;
  shop->SaveShopHead();
  shop->SelectItemHead(idItem);
  CtrlDataGame::Ins->SetHead(idItem);
  if (MissonCtrl::Ins) MissonCtrl::Ins->UpdateMission(4);
}

void Item::BuyLimb(TypeShop tab, int mission) {
  ShopCtrl* shop = ShopCtrl::Ins;
  if (!shop || !CtrlDataGame::Ins || !isBuy || !Pay()) return;
  shop->SaveShop(tab);
  shop->EquipBought(tab, *this);
  if (MissonCtrl::Ins) MissonCtrl::Ins->UpdateMission(mission);
}

}  // namespace hoopduel
