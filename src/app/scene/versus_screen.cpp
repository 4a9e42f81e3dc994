// The versus screen: the player on the left facing right, the opponent on the right facing left, each with
// his name and the pieces he wears, a flaming VS between them, and the tap prompt once the wait is over.
#include "app/replay/game_fingerprint.hpp"
#include "app/scene/screen_kit.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel::app::kit {

namespace {

void BuildVersusContent(SceneContext& c, VsScreen& vs) {
  GameObject& root = vs.gameObject();
  Backdrop(c, root);
  vs.TextHeader = &Title(root, "Header", UiLayout::At(kTop, {0, 44}, {900, 70}), "QUICK MATCH", 48, kSoft);

  constexpr float kSide = 340;
  // The names sit under the heading and above the fighters' heads.
  vs.TextPlayer = &Title(root, "NameP1", UiLayout::At(kCentre, {-kSide, -205}, {420, 64}), "YOU", 50, kGold);
  vs.TextOpponent = &Title(root, "NameP2", UiLayout::At(kCentre, {kSide, -205}, {420, 64}), "CPU", 50);
  vs.P1 = &AddPreview(c, Fighter(c, root, "P1", {640 - kSide, 560}, 1.3f, false));
  vs.P2 = &AddPreview(c, Fighter(c, root, "P2", {640 + kSide, 560}, 1.3f, true), Kit::Away);

  GameObject& badge = Picture(c, root, "VsBadge", "vs_badge.svg", UiLayout::At(kCentre, {0, -30}, {230, 230})).gameObject();
  Title(badge, "Label", UiLayout::At(kCentre, {0, -4}, {200, 120}), "VS", 84, kGold);

  GameObject& tap = Picture(c, root, "TapToStart", "ui_pill.svg", UiLayout::At(kCentre, {0, 318}, {420, 70})).gameObject();
  Title(tap, "Label", UiLayout::Fill(), "TAP TO START", 38);
  vs.TapToStart = &tap;

  // A two-player match: player 2 steps through the pieces the profile owns, under his fighter.
  const engine::Scene::FingerprintEraScope era(c.scene, kTwoPlayerEra);
  GameObject& picker = engine::ui::CreateObject(root, "P2Look", UiLayout::At(kCentre, {kSide, 230}, {420, 70}));
  const struct {
    const char* name;
    const char* label;
    int family;
    float x;
  } steppers[] = {{"Head", "HEAD", 0, -140}, {"Hand", "HAND", 1, 0}, {"Leg", "LEG", 3, 140}};
  for (const auto& step : steppers) {
    const int family = step.family;
    AddButton(c, picker, step.name, step.label, {step.x, 0}, [&vs, family] { vs.StepSecondPlayerPiece(family); },
              Style::Secondary, {130, 64});
  }
  vs.LookPicker = &picker;
  picker.SetActive(false);
  for (int seat = 0; seat < 2; ++seat) {
    const float x = seat == 0 ? -kSide : kSide;
    engine::Text& devices =
        Title(root, seat == 0 ? "DevicesP1" : "DevicesP2", UiLayout::At(kCentre, {x, -162}, {520, 46}), "", 20, kSoft);
    devices.gameObject().SetActive(false);
    vs.TextDevices[static_cast<std::size_t>(seat)] = &devices;
  }
}

}  // namespace

void BuildVersus(SceneContext& c) {
  auto& vs = AddScreen<VsScreen>(c, ScreenId::Vs);
  vs.gameObject().BuildBeforeShown([&c, &vs] { BuildVersusContent(c, vs); });
}

}  // namespace hoopduel::app::kit
