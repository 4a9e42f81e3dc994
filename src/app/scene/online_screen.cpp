// The ONLINE screen: the choice between making a room and joining one, the keypad a code is typed on (the room
// code's own signs), the session's panel with the room's code big, how it stands, and the way HOME, and the
// menu the pause button opens over the match.
#include <string_view>

#include "app/replay/game_fingerprint.hpp"
#include "app/scene/menu_screens.hpp"
#include "app/scene/screen_kit.hpp"
#include "engine/net/room_code.hpp"
#include "shell/online_screen.hpp"

namespace hoopduel::app {
namespace {

using namespace kit;
namespace ui = engine::ui;

constexpr int kKeysPerRow = 8;
constexpr Vector2 kKeySize{96, 72};
constexpr Vector2 kKeyPitch{110, 84};
constexpr float kFirstKeyRow = -100;

GameObject& Panel(GameObject& root, const std::string& name) { return ui::CreateObject(root, name, UiLayout::Fill()); }

void BuildChoice(SceneContext& c, GameObject& root, OnlineScreen& online) {
  GameObject& panel = Panel(root, "Choice");
  Title(panel, "Caption", UiLayout::At(kCentre, {0, -200}, {1100, 50}),
        "ONE PLAYER MAKES A ROOM, THE OTHER TYPES ITS CODE", 28, kSoft);
  AddButton(c, panel, "Create", "CREATE ROOM", {0, -50}, [&online] { online.CreateRoom(); }, Style::Primary,
            {460, 120});
  AddButton(c, panel, "Join", "JOIN", {0, 110}, [&online] { online.StartTyping(); }, Style::Go, {460, 120});
  online.ChoicePanel = &panel;
}

// Every sign a code is made of, on a button of its own: a touch screen has no keyboard.
void BuildKeypad(SceneContext& c, GameObject& root, OnlineScreen& online) {
  GameObject& panel = Panel(root, "Typing");
  Title(panel, "Caption", UiLayout::At(kCentre, {0, -250}, {900, 44}), "TYPE THE ROOM'S CODE", 28, kSoft);
  Picture(c, panel, "CodeBack", "ui_pill.svg", UiLayout::At(kCentre, {0, -185}, {720, 84}));
  online.TypedText = &Title(panel, "Code", UiLayout::At(kCentre, {0, -185}, {700, 80}), "", 56, kGold);
  const std::string_view signs = engine::net::kRoomCodeAlphabet;
  for (std::size_t i = 0; i < signs.size(); ++i) {
    const char sign = signs[i];
    const int column = static_cast<int>(i) % kKeysPerRow, row = static_cast<int>(i) / kKeysPerRow;
    const Vector2 at{(column - (kKeysPerRow - 1) / 2.0f) * kKeyPitch.x, kFirstKeyRow + row * kKeyPitch.y};
    AddButton(
        c, panel, std::string("Key") + sign, std::string(1, sign), at, [&online, sign] { online.Type(sign); },
        Style::Secondary, kKeySize);
  }
  AddButton(c, panel, "Erase", "ERASE", {-200, 255}, [&online] { online.Erase(); }, Style::Danger, {300, 90});
  AddButton(c, panel, "Send", "JOIN", {200, 255}, [&online] { online.Join(); }, Style::Go, {300, 90});
  online.TypingPanel = &panel;
}

void BuildSession(SceneContext& c, GameObject& root, OnlineScreen& online) {
  GameObject& panel = Panel(root, "Session");
  online.CodeText = &Title(panel, "Code", UiLayout::At(kCentre, {0, -110}, {1100, 130}), "", 104, kGold);
  online.StateText = &Title(panel, "State", UiLayout::At(kCentre, {0, 20}, {1200, 60}), "", 40);
  online.DetailText = &Title(panel, "Detail", UiLayout::At(kCentre, {0, 90}, {1200, 44}), "", 28, kSoft);
  online.HomeButton =
      &AddButton(c, panel, "Home", "HOME", {0, 220}, [&online] { online.Back(); }, Style::Go, {400, 110}).gameObject();
  // The two fighters flank the code and the state, the room maker's on the left as on the court.
  constexpr float kSide = 460;
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -kSide : kSide;
    const std::string name = side == 0 ? "Left" : "Right";
    auto& fighter = Fighter(c, panel, name + "Fighter", {640 + x, 600}, 0.9f, side == 1);
    online.Fighters[static_cast<std::size_t>(side)] = &AddPreview(c, fighter, side == 0 ? Kit::Home : Kit::Away);
    online.FighterNames[static_cast<std::size_t>(side)] =
        &Title(panel, name + "Name", UiLayout::At(kCentre, {x, -150}, {340, 40}), "", 28, kGold);
    fighter.gameObject().SetActive(false);
    online.FighterNames[static_cast<std::size_t>(side)]->gameObject().SetActive(false);
  }
  online.SessionPanel = &panel;
}

// Over the match, which goes on underneath: the other player does not wait.
void BuildMenu(SceneContext& c, GameObject& root, OnlineScreen& online) {
  GameObject& panel = Panel(root, "Menu");
  Dim(panel);
  Card(c, panel, {0, 0}, {760, 440});
  Title(panel, "Caption", UiLayout::At(kCentre, {0, -140}, {700, 50}), "THE MATCH GOES ON", 36, kGold);
  AddButton(c, panel, "Resume", "RESUME", {0, -30}, [&online] { online.Resume(); }, Style::Go, {460, 110});
  AddButton(c, panel, "Leave", "LEAVE: YOU LOSE", {0, 110}, [&online] { online.LeaveMatch(); }, Style::Danger,
            {460, 110});
  online.MenuPanel = &panel;
}

void BuildOnlineContent(SceneContext& c, OnlineScreen& online) {
  GameObject& root = online.gameObject();
  GameObject& backdrop = Backdrop(c, root);
  engine::Text& title = Title(root, "Title", UiLayout::At(kCentre, {0, -300}, {700, 90}), "ONLINE", 72, kGold);
  engine::Button& back =
      AddButton(c, root, "Back", "BACK", {-520, -300}, [&online] { online.Back(); }, Style::Secondary, {200, 80});
  online.ServerText = &Title(root, "Server", UiLayout::At(kCentre, {0, 330}, {1000, 36}), "", 22, kSoft);
  online.Surroundings = {&backdrop, &title.gameObject(), &back.gameObject(), &online.ServerText->gameObject()};
  BuildChoice(c, root, online);
  BuildKeypad(c, root, online);
  BuildSession(c, root, online);
  BuildMenu(c, root, online);
  online.TypingPanel->SetActive(false);
  online.SessionPanel->SetActive(false);
  online.MenuPanel->SetActive(false);
}

}  // namespace

void BuildOnline(SceneContext& c) {
  const engine::Scene::FingerprintEraScope era(c.scene, kOnlineEra);
  auto& online = AddScreen<OnlineScreen>(c, ScreenId::Online);
  online.gameObject().BuildBeforeShown([&c, &online] { BuildOnlineContent(c, online); });
}

}  // namespace hoopduel::app
