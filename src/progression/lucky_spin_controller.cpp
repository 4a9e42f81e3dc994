/*
 * Runs the wheel from a paid press to its prize. StartRolling spends a roll and draws the segment
 * first, then picks the starting speed that will bring the wheel to it; Update slows the wheel
 * each frame, and Stop opens the prize screen. StopSpin gates the turning in Update, while
 * isRolling refuses presses and new rolls. The rest keeps one unowned shop piece on offer in the
 * profile store, replacing it when its record cannot be used.
 */
#include "progression/lucky_spin_controller.hpp"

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
#include "progression/profile_data.hpp"
#include "progression/item.hpp"
#include "progression/shop_controller.hpp"
#include "progression/stored_value.hpp"
#include "shell/audio_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {
namespace {

constexpr std::string_view kRollingMessage = "Spin is Rolling ...";
constexpr ShopTab kSkinKinds[] = {ShopTab::Shop_Head, ShopTab::Shop_Hand, ShopTab::Shop_Leg};

void SetRollSound(const engine::Scene& scene, float volume) {
  if (auto* audio = scene.Service<AudioController>()) audio->SetVolume("SpinRoll", volume);
}

}  // namespace

void LuckySpinController::Awake() { engine::ClaimService(*this); }
void LuckySpinController::OnDestroy() { engine::ReleaseService(*this); }

// A new profile gets a stored count of zero before the button is set from it.
void LuckySpinController::Start() {
  if (!Store().HasKey(Key_Roll_Free)) SetFreeRoll(0);
  LoadStatus();
}

// ---- free rolls ----

// While the wheel turns SPIN! stays pressable, so a press is answered with "Spin is Rolling ...".
void LuckySpinController::LoadStatus() {
  if (ButtonRoll) ButtonRoll->SetInteractable(GetFreeRoll() > 0 || !StopSpin);
}

int LuckySpinController::GetFreeRoll() const { return ReadStoredInt(Store(), Key_Roll_Free); }

// Saved at once, so a roll gained or spent survives the game being closed right after.
void LuckySpinController::SetFreeRoll(int count) {
  Store().SetInt(Key_Roll_Free, count);
  Store().Save();
}

void LuckySpinController::Refuse() {
  if (auto* manager = scene().Service<GameManager>()) manager->ShowStatus(std::string(kRollingMessage));
}

void LuckySpinController::AddFreeRoll() {
  if (isRolling) {
    Refuse();
    return;
  }
  // One roll at most; a count below zero (a damaged profile) still ends at one.
  if (GetFreeRoll() <= 0) SetFreeRoll(1);
  LoadStatus();
}

// Never goes below zero: 1 becomes 0, and 0 stays 0.
void LuckySpinController::SpendFreeRoll() { SetFreeRoll(std::clamp(GetFreeRoll() - 1, 0, 100)); }

void LuckySpinController::WatchVideoForRoll() {
  GameManager* manager = scene().Service<GameManager>();
  if (isRolling || !manager) return;
  // The video may end after this wheel has gone (a reload): the roll goes to the scene's wheel then, if any.
  manager->RewardVideo([&scene = scene()] {
    if (auto* spin = scene.Service<LuckySpinController>()) spin->AddFreeRoll();
  });
}

// ---- turning ----

void LuckySpinController::Started() {
  StartRolling();
}

void LuckySpinController::StartRolling() {
  if (isRolling) {
    Refuse();
    return;
  }
  // Stop leaves the volume at zero, so it must be raised before the sound is played.
  SetRollSound(scene(), 1);
  engine::PlaySound(scene(), "SpinRoll");
  if (GetFreeRoll() <= 0) return;
  SpendFreeRoll();
  // Set before LoadStatus, which would otherwise disable the button once the last roll is spent.
  StopSpin = false;
  LoadStatus();
  if (Spin) Spin->transform().SetLocalRotation(0);
  // The prize is settled here, before the wheel moves; the turn only displays it.
  GetRandom();
  engine::TraceEvent(scene(), "spin", {{"segment", SelectedSegment}});
  ApplyRoll = StopSetting(SelectedSegment);
  CurrentSpeed = ApplyRoll.x;
}

// Of the 101 possible draws, 51 give segment 0, 22 segment 1, 15 segment 2, 7 segment 3, 5 segment
// 4 and one, the draw of 100, the item segment.
int LuckySpinController::SegmentOfDraw(int r) {
  if (r <= 50) return 0;
  if (r <= 72) return 1;
  if (r <= 87) return 2;
  if (r <= 94) return 3;
  if (r <= 99) return 4;
  return kItemSegment;
}

int LuckySpinController::GetRandom() {
  SelectedSegment = SegmentOfDraw(random().Range(0, 101));
  return SelectedSegment;
}

// The table must follow the order of the segments. An index outside 0 to 5 takes the nearest end
// of it.
engine::Vector2 LuckySpinController::StopSetting(int segment) const {
  const engine::Vector2 settings[] = {RollCoin50, RollCoin200, RollCoin500, RollCoin1000, RollSpin, RollItem};
  return settings[std::clamp(segment, 0, kItemSegment)];
}

void LuckySpinController::Update() {
  const auto* input = scene().Service<engine::Input>();
  if (input && input->GetDevKeyDown(engine::KeyCode::P) && Spin) Spin->transform().SetLocalRotation(0);
  if (StopSpin) return;
  // Checked before turning, so the wheel stops on the frame after its speed runs out.
  if (CurrentSpeed <= 0) {
    Stop();
    return;
  }
  TurnOneFrame();
  BlinkLights();
}

// The slowing is per frame, from a zero angle: each stop setting always ends at the same angle.
void LuckySpinController::TurnOneFrame() {
  isRolling = true;
  // With the default step of 0.02 the speed drops by 0.002 a frame, so a start at 1 lasts about
  // 500 frames. At speed 0.5 the wheel turns 0.5 × 0.02 × 1000 = 10 degrees in a frame. Changing
  // slowingStep or Speed moves the resting angle, so the stop settings would have to be tuned
  // again.
  CurrentSpeed -= 0.1f * slowingStep;
  // The speed has already dropped, so even without a wheel object the turn ends and the prize
  // screen opens.
  if (!Spin) return;
  engine::Transform& wheel = Spin->transform();
  wheel.SetLocalRotation(wheel.LocalRotation() + CurrentSpeed * slowingStep * Speed);
}

void LuckySpinController::Stop() {
  SetRollSound(scene(), 0);
  CurrentSpeed = -1;
  // Cleared before the prize screen opens, because AddFreeRoll refuses a roll while the wheel is
  // marked as rolling.
  isRolling = false;
  // Keeps Update from coming back here on the next frame and opening the prize screen again. It
  // also lets LoadStatus judge the button by the roll count alone.
  StopSpin = true;
  if (auto* manager = scene().Service<GameManager>()) manager->OpenSingle(ScreenId::ShowReward);
  LoadStatus();
}

void LuckySpinController::BlinkLights() {
  speedLoop -= time().deltaTime;
  if (speedLoop >= 0) return;
  speedLoop = 0.5f;
  // Each light flips its own state, so lights that start out alternating go on alternating, every
  // half second.
  for (engine::GameObject* light : Lights) light->SetActive(!light->ActiveSelf());
}

// Turns the wheel's angle into a position measured from the top. With six segments of 60 degrees,
// −70 gives 70 from the top, and 70 / 60 + 0.5 rounds down to segment 1.
int LuckySpinController::SegmentAt(float degrees) const {
  const int count = std::max<int>(1, static_cast<int>(Segments.size()));
  const float step = 360.0f / static_cast<float>(count);
  float fromTop = std::fmod(-degrees, 360.0f);
  if (fromTop < 0) fromTop += 360;
  // The added half centres each segment on its multiple of the step. At 20 degrees the position is
  // 340, which rounds to 6, and the remainder brings it back to segment 0.
  return static_cast<int>(std::floor(fromTop / step + 0.5f)) % count;
}

void LuckySpinController::BackToHome() {
  if (isRolling) return;
  if (auto* manager = scene().Service<GameManager>()) manager->OpenScreen(ScreenId::Home);
}

// ---- the piece on the item segment ----

bool LuckySpinController::HasOfferedPiece() const { return Store().HasKey(Key_Offered_Piece); }

// No shop, or an index outside the list, counts as not for sale.
bool LuckySpinController::isBuy(int i, ShopTab type) const {
  const ShopController* shop = scene().Service<ShopController>();
  if (!shop) return false;
  const std::vector<Item*>& pieces = shop->Buttons(type);
  return i >= 0 && i < static_cast<int>(pieces.size()) && pieces[static_cast<std::size_t>(i)]->isBuy;
}

Item* LuckySpinController::ShopItem(const SkinSave& skin) const {
  ShopController* shop = scene().Service<ShopController>();
  if (!shop || !Usable(skin)) return nullptr;
  return shop->Buttons(skin.typeSkin)[static_cast<std::size_t>(skin.rSkin)];
}

// Checks only that the record names an existing head, hand or leg button. A piece bought since
// still passes, so callers that need an unowned one must ask isBuy as well.
bool LuckySpinController::Usable(const SkinSave& skin) const {
  const ShopController* shop = scene().Service<ShopController>();
  if (!shop || std::find(std::begin(kSkinKinds), std::end(kSkinKinds), skin.typeSkin) == std::end(kSkinKinds))
    return false;
  return skin.rSkin >= 0 && skin.rSkin < static_cast<int>(shop->Buttons(skin.typeSkin).size());
}

// Picks the kind first and the piece second, so a kind with one piece left for sale is as likely
// as a kind with ten. The first loop finds the kinds that still have something for sale.
void LuckySpinController::DrawOfferedPiece() {
  const ShopController* shop = scene().Service<ShopController>();
  std::vector<ShopTab> open;
  for (ShopTab kind : kSkinKinds) {
    const int pieces = shop ? static_cast<int>(shop->Buttons(kind).size()) : 0;
    for (int i = 0; i < pieces; ++i)
      if (isBuy(i, kind)) {
        open.push_back(kind);
        break;
      }
  }
  if (open.empty()) {
    // Removing the key makes HasOfferedPiece false, so GetSkin returns no texture.
    Store().DeleteKey(Key_Offered_Piece);
    Store().Save();
    return;
  }
  // A kind whose every piece is owned has nothing to offer: draw again among the three.
  ShopTab kind = kSkinKinds[random().Range(0, 3)];
  while (std::find(open.begin(), open.end(), kind) == open.end()) kind = kSkinKinds[random().Range(0, 3)];
  // The shop exists here, since without one no kind would be open. The redraw below ends because
  // this kind has at least one piece for sale.
  const int pieces = static_cast<int>(shop->Buttons(kind).size());
  int r = random().Range(0, pieces);
  while (!isBuy(r, kind)) r = random().Range(0, pieces);
  WriteStoredRecord(Store(), Key_Offered_Piece, SkinSave{kind, r});
}

SkinSave LuckySpinController::GetOfferedPiece() {
  // Read once for the stored record and again after a draw, so a fresh piece passes the same check
  // as an old one.
  const auto read = [this] {
    return ReadUsableRecord<SkinSave>(
        Store(), Key_Offered_Piece, [this](const SkinSave& s) { return Usable(s); }, "no such shop piece",
        "; the wheel offers a new piece");
  };
  if (std::optional<SkinSave> skin = read()) return *skin;
  DrawOfferedPiece();
  // The default record comes back only when the draw left nothing usable, as when every piece is
  // owned.
  return read().value_or(SkinSave{});
}

engine::TextureId LuckySpinController::GetSkin() {
  // Asked first because GetOfferedPiece draws and stores a piece when there is none, which a mere
  // picture lookup should not do.
  const Item* piece = HasOfferedPiece() ? ShopItem(GetOfferedPiece()) : nullptr;
  const ProfileData* data = scene().Service<ProfileData>();
  if (!piece || !data) return engine::kNoTexture;
  return data->Catalogue.Texture(piece->Picture);
}

void LuckySpinController::ShowOfferedPiece() {
  if (Segments.size() <= kItemSegment) return;
  // A segment of another type in this place is left untouched.
  auto* item = dynamic_cast<PieceSegment*>(Segments[kItemSegment]);
  if (item) item->ShowOffer(GetSkin());
}

}  // namespace hoopduel
