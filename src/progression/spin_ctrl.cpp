/*
 * Runs the lucky wheel: spends a stored free roll, draws the winning segment, then turns the wheel
 * until it slows to a stop. StartRolling settles the result in FragmentSelect before anything
 * moves; Update only plays out the stop setting chosen for it, and Stop opens the reward screen.
 * The rest keeps the shop piece offered on the item segment, stored as a kind and a button index
 * and checked against the shop's buttons on reading.
 */
#include "progression/spin_ctrl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/time.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/item.hpp"
#include "progression/shop_ctrl.hpp"
#include "progression/stored_value.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {
namespace {

constexpr std::string_view kRollingMessage = "Spin is Rolling ...";
constexpr TypeShop kSkinKinds[] = {TypeShop::Shop_Head, TypeShop::Shop_Hand, TypeShop::Shop_Leg};

void SetRollSound(const engine::Scene& scene, float volume) {
  if (auto* audio = scene.Service<AudioCtrl>()) audio->SetVolumn("SpinRoll", volume);
}

}  // namespace

void SpinCtrl::Awake() { engine::ClaimService(*this); }
void SpinCtrl::OnDestroy() { engine::ReleaseService(*this); }

void SpinCtrl::Start() {
  if (!Store().HasKey(Key_Roll_Free)) SetFreeRoll(0);
  LoadStatus();
}

// ---- free rolls ----

void SpinCtrl::LoadStatus() {
  if (ButtonRoll) ButtonRoll->SetInteractable(GetFreeRoll() > 0);
}

int SpinCtrl::GetFreeRoll() const { return ReadStoredInt(Store(), Key_Roll_Free); }

void SpinCtrl::SetFreeRoll(int count) {
  Store().SetInt(Key_Roll_Free, count);
  Store().Save();
}

void SpinCtrl::Refuse() {
  if (auto* manager = scene().Service<GameMananger>()) manager->ShowStatus(std::string(kRollingMessage));
}

void SpinCtrl::AddFreeRoll() {
  if (isRolling) {
    Refuse();
    return;
  }
  // One roll at most; a count below zero (a damaged profile) still ends at one.
  if (GetFreeRoll() <= 0) SetFreeRoll(1);
  LoadStatus();
}

// Spends a roll, whatever its name suggests. The clamp bounds odd stored counts as well: -3
// becomes 0 and 500 becomes 100.
void SpinCtrl::EarnFreeRoll() { SetFreeRoll(std::clamp(GetFreeRoll() - 1, 0, 100)); }

void SpinCtrl::AddRoll() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (isRolling || !manager) return;
  // The video may end after this wheel has gone (a reload): the roll goes to the scene's wheel then, if any.
  manager->RewardVideo([&scene = scene()] {
    if (auto* spin = scene.Service<SpinCtrl>()) spin->AddFreeRoll();
  });
}

// ---- turning ----

void SpinCtrl::Started() {
  engine::log::Info("Start");
  StartRolling();
}

void SpinCtrl::StartRolling() {
  if (isRolling) {
    Refuse();
    return;
  }
  SetRollSound(scene(), 1);
  engine::PlaySound(scene(), "SpinRoll");
  if (GetFreeRoll() <= 0) return;
  // The roll is spent and saved before the draw, so closing the game while the wheel turns does
  // not give it back.
  EarnFreeRoll();
  LoadStatus();
  StopSpin = false;
  // The wheel must start from zero: a stop setting fixes how far it turns, not the angle it ends
  // on.
  if (Spin) Spin->transform().SetLocalRotation(0);
  GetRandom();
  engine::log::Info("Item : {}", FragmentSelect);
  engine::TraceEvent(scene(), "spin", {{"segment", FragmentSelect}});
  ApplyRoll = StopSetting(FragmentSelect);
  FrictionSpin = ApplyRoll.x;
}

// With r from 0 to 100, segments 0 to 4 take 51, 22, 15, 7 and 5 of the 101 values, and only 100
// gives the item segment: 72 falls in segment 1, 73 in segment 2.
int SpinCtrl::SegmentOfDraw(int r) {
  if (r <= 50) return 0;
  if (r <= 72) return 1;
  if (r <= 87) return 2;
  if (r <= 94) return 3;
  if (r <= 99) return 4;
  return kItemSegment;
}

int SpinCtrl::GetRandom() {
  FragmentSelect = SegmentOfDraw(random().Range(0, 101));
  return FragmentSelect;
}

engine::Vector2 SpinCtrl::StopSetting(int segment) const {
  // Listed in segment order: an entry out of step with SegmentOfDraw would stop the wheel on one
  // segment and pay another.
  const engine::Vector2 settings[] = {RollCoin50, RollCoin200, RollCoin500, RollCoin1000, RollSpin, RollItem};
  return settings[std::clamp(segment, 0, kItemSegment)];
}

void SpinCtrl::Update() {
  const auto* input = scene().Service<engine::Input>();
  if (input && input->GetDevKeyDown(engine::KeyCode::P) && Spin) Spin->transform().SetLocalRotation(0);
  if (StopSpin) return;
  if (FrictionSpin <= 0) {
    Stop();
    return;
  }
  TurnOneFrame();
  BlinkLights();
}

// The slowing is per frame, from a zero angle: each stop setting always ends at the same angle.
void SpinCtrl::TurnOneFrame() {
  isRolling = true;
  // With timeDecresion 1 and a start of 3, the speed steps 2.9, 2.8 and so on. Bringing in
  // deltaTime would make the final angle depend on the frame rate.
  FrictionSpin -= 0.1f * timeDecresion;
  if (!Spin) return;
  engine::Transform& wheel = Spin->transform();
  wheel.SetLocalRotation(wheel.LocalRotation() + FrictionSpin * timeDecresion * Speed);
}

void SpinCtrl::Stop() {
  SetRollSound(scene(), 0);
  FrictionSpin = -1;
  // Cleared before the reward screen opens, because AddFreeRoll refuses while it is set and would
  // turn down a roll granted there.
  isRolling = false;
  StopSpin = true;
  if (auto* manager = scene().Service<GameMananger>()) manager->OpenSingle(TypeScreen::ShowReward);
  LoadStatus();
}

void SpinCtrl::BlinkLights() {
  speedLoop -= time().deltaTime;
  if (speedLoop >= 0) return;
  speedLoop = 0.5f;
  for (engine::GameObject* light : LoopLight) light->SetActive(!light->ActiveSelf());
}

int SpinCtrl::SegmentAt(float degrees) const {
  const int count = std::max<int>(1, static_cast<int>(List_Fragment.size()));
  const float step = 360.0f / static_cast<float>(count);
  float fromTop = std::fmod(-degrees, 360.0f);
  if (fromTop < 0) fromTop += 360;
  // The half step centres each segment on its angle. With six segments of 60 degrees, -70 gives 70
  // / 60 + 0.5 = 1.67, segment 1; 10 gives 350 / 60 + 0.5 = 6.33, and the remainder brings 6 back
  // to 0.
  return static_cast<int>(std::floor(fromTop / step + 0.5f)) % count;
}

void SpinCtrl::BackToHome() {
  if (isRolling) return;
  if (auto* manager = scene().Service<GameMananger>()) manager->OpenScreen(TypeScreen::Home);
}

// ---- the piece on the item segment ----

bool SpinCtrl::HasRandomSkin() const { return Store().HasKey(Key_Random_Skin); }

// True while the piece can still be bought, not once it is owned: RandomSkin offers only pieces
// with the flag set. A missing shop or an index out of range gives false.
bool SpinCtrl::isBuy(int i, TypeShop type) const {
  const ShopCtrl* shop = scene().Service<ShopCtrl>();
  if (!shop) return false;
  const std::vector<Item*>& pieces = shop->Buttons(type);
  return i >= 0 && i < static_cast<int>(pieces.size()) && pieces[static_cast<std::size_t>(i)]->isBuy;
}

Item* SpinCtrl::ShopItem(const SkinSave& skin) const {
  ShopCtrl* shop = scene().Service<ShopCtrl>();
  if (!shop || !Usable(skin)) return nullptr;
  return shop->Buttons(skin.typeSkin)[static_cast<std::size_t>(skin.rSkin)];
}

bool SpinCtrl::Usable(const SkinSave& skin) const {
  const ShopCtrl* shop = scene().Service<ShopCtrl>();
  // The kind is read from stored text and may be no real tab, so it is checked before Buttons is
  // asked for its list.
  if (!shop || std::find(std::begin(kSkinKinds), std::end(kSkinKinds), skin.typeSkin) == std::end(kSkinKinds))
    return false;
  return skin.rSkin >= 0 && skin.rSkin < static_cast<int>(shop->Buttons(skin.typeSkin).size());
}

void SpinCtrl::RandomSkin() {
  const ShopCtrl* shop = scene().Service<ShopCtrl>();
  std::vector<TypeShop> open;
  for (TypeShop kind : kSkinKinds) {
    const int pieces = shop ? static_cast<int>(shop->Buttons(kind).size()) : 0;
    for (int i = 0; i < pieces; ++i)
      if (isBuy(i, kind)) {
        open.push_back(kind);
        break;
      }
  }
  // Nothing for sale, or no shop: the offer is removed and HasRandomSkin turns false. Past this
  // point shop is not null and both redraw loops can end, because an open kind holds at least one
  // piece for sale.
  if (open.empty()) {
    Store().DeleteKey(Key_Random_Skin);
    Store().Save();
    return;
  }
  // A kind whose every piece is owned has nothing to offer: draw again among the three.
  TypeShop kind = kSkinKinds[random().Range(0, 3)];
  while (std::find(open.begin(), open.end(), kind) == open.end()) kind = kSkinKinds[random().Range(0, 3)];
  const int pieces = static_cast<int>(shop->Buttons(kind).size());
  int r = random().Range(0, pieces);
  while (!isBuy(r, kind)) r = random().Range(0, pieces);
  WriteStoredRecord(Store(), Key_Random_Skin, SkinSave{kind, r});
}

SkinSave SpinCtrl::GetSkinSave() {
  const auto read = [this] {
    return ReadUsableRecord<SkinSave>(Store(), Key_Random_Skin, [this](const SkinSave& s) { return Usable(s); },
                                      "no such shop piece", "; the wheel offers a new piece");
  };
  if (std::optional<SkinSave> skin = read()) return *skin;
  // Replaces an unusable record, which is then read again. If nothing could be drawn the key is
  // gone, and the default record, hand 0, is returned.
  RandomSkin();
  return read().value_or(SkinSave{});
}

engine::TextureId SpinCtrl::GetSkin() {
  const Item* piece = HasRandomSkin() ? ShopItem(GetSkinSave()) : nullptr;
  const CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!piece || !data) return engine::kNoTexture;
  return data->Resource.Texture(piece->Picture);
}

void SpinCtrl::ApplyChageFragmentSkin() {
  if (List_Fragment.size() <= kItemSegment) return;
  auto* item = dynamic_cast<SkinFragment*>(List_Fragment[kItemSegment]);
  if (item) item->ShowOffer(GetSkin());
}

}  // namespace hoopduel
