// The four on-screen buttons of the in-game screen (walk left, walk right, jump, swing or throw), held with a
// finger or the mouse and shown only while fingers play, and the icon that shows whether the player has the ball;
// and for a couch match on one tablet, four smaller buttons for each player on his own half of the screen.
#include "actors/button_control.hpp"
#include "actors/player.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "shell/match_screens.hpp"
#include "shell/touch_buttons_view.hpp"

namespace hoopduel::app {
namespace {

constexpr engine::Vector2 kButtonSize{150, 150};
constexpr engine::Vector2 kBottomLeft{0, 1};
constexpr engine::Vector2 kBottomRight{1, 1};
constexpr engine::Vector2 kTop{0.5f, 0};
// Hidden until a finger touches the screen: the view fades them in and out.
constexpr engine::Color kHidden{1, 1, 1, 0};

ButtonControl* TouchButton(SceneContext& c, engine::GameObject& parent, TouchButtonsView& view, const char* name,
                           const char* picture, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size = kButtonSize) {
  engine::Image& image =
      engine::ui::CreateImage(parent, name, engine::UiLayout::At(anchor, position, size), kHidden, c.Picture(picture));
  view.buttons.push_back(&image);
  return &image.gameObject().AddComponent<ButtonControl>();
}

// The second player's buttons are made with the scene, he only with his match: they reach whoever plays him.
struct SecondPlayerHands : engine::Component {
  Player* Current() const {
    const MatchController* match = scene().Service<MatchController>();
    return match && match->TwoPlayers() ? dynamic_cast<Player*>(match->SecondPlayer) : nullptr;
  }
  template <void (Player::*act)()>
  void Forward() {
    if (Player* p = Current()) (p->*act)();
  }
  void MoveLeft() { Forward<&Player::MoveLeft>(); }
  void MoveRight() { Forward<&Player::MoveRight>(); }
  void UnMoveLeft() { Forward<&Player::UnMoveLeft>(); }
  void UnMoveRight() { Forward<&Player::UnMoveRight>(); }
  void Jump() { Forward<&Player::Jump>(); }
  void Swing() { Forward<&Player::Swing>(); }
};

// One player's four buttons in a row along the bottom of his half, walking buttons at the outer edge.
template <class Hands>
void CouchButtons(SceneContext& c, engine::GameObject& parent, TouchButtonsView& view, Hands& player,
                  const char* prefix, bool rightHalf) {
  constexpr engine::Vector2 kSize{120, 120};
  constexpr float kStep = 135;
  const engine::Vector2 anchor = rightHalf ? kBottomRight : kBottomLeft;
  const float out = rightHalf ? -1.0f : 1.0f;  // from the screen's edge inwards
  struct Spot {
    const char* name;
    const char* picture;
    int place;  // 0 at the edge
  };
  const Spot spots[] = {{"Left", "btn_left.svg", rightHalf ? 1 : 0},
                        {"Right", "btn_right.svg", rightHalf ? 0 : 1},
                        {"Jump", "btn_jump.svg", rightHalf ? 3 : 2},
                        {"Swing", "btn_throw.svg", rightHalf ? 2 : 3}};
  ButtonControl* made[4]{};
  for (std::size_t i = 0; i < std::size(spots); ++i)
    made[i] = TouchButton(c, parent, view, (std::string(prefix) + spots[i].name).c_str(), spots[i].picture, anchor,
                          {out * (20 + kStep * static_cast<float>(spots[i].place)), -30}, kSize);
  made[0]->AddDown(&player, &Hands::MoveLeft);
  made[0]->AddUp(&player, &Hands::UnMoveLeft);
  made[1]->AddDown(&player, &Hands::MoveRight);
  made[1]->AddUp(&player, &Hands::UnMoveRight);
  made[2]->AddDown(&player, &Hands::Jump);
  made[3]->AddDown(&player, &Hands::Swing);
}

}  // namespace

void BuildTouchControls(SceneContext& c) {
  Player* player = c.match->GetPlayer();
  if (!player || !c.playScreen) return;
  // Each button's outer corner sits this far in from its corner of the screen.
  auto& view = c.playScreen->AddComponent<TouchButtonsView>();
  engine::GameObject& screen = *c.playScreen;
  player->btn_Left = TouchButton(c, screen, view, "btn_Left", "btn_left.svg", kBottomLeft, {40, -40});
  player->btn_Right = TouchButton(c, screen, view, "btn_Right", "btn_right.svg", kBottomLeft, {220, -40});
  player->btn_Jump = TouchButton(c, screen, view, "btn_Jump", "btn_jump.svg", kBottomRight, {-220, -40});
  player->btn_Swing = TouchButton(c, screen, view, "btn_Swing", "btn_throw.svg", kBottomRight, {-40, -40});

  player->PossessionPictures = {c.Picture("possession_on.svg"), c.Picture("possession_off.svg")};
  player->PossessionIcon =
      &engine::ui::CreateImage(*c.playScreen, "ChangeStatus", engine::UiLayout::At(kTop, {-260, 60}, {64, 64}),
                               engine::Color::White(), player->PossessionPictures[1]);
}

void BuildCouchTouchControls(SceneContext& c) {
  Player* first = c.match->GetPlayer();
  auto* view = c.playScreen ? c.playScreen->GetComponent<TouchButtonsView>() : nullptr;
  auto* play = c.playScreen ? c.playScreen->GetComponent<PlayScreen>() : nullptr;
  if (!first || !view || !play) return;
  const engine::Scene::FingerprintEraScope era(c.scene, kTwoPlayerEra);
  engine::GameObject& couch = engine::ui::CreateObject(*c.playScreen, "Couch", engine::UiLayout::Fill());
  CouchButtons(c, couch, *view, *first, "P1_", false);
  CouchButtons(c, couch, *view, couch.AddComponent<SecondPlayerHands>(), "P2_", true);
  couch.SetActive(false);
  play->CouchButtons = &couch;
  for (ButtonControl* single : {first->btn_Left, first->btn_Right, first->btn_Jump, first->btn_Swing})
    if (single) play->SingleButtons.push_back(&single->gameObject());
}

}  // namespace hoopduel::app
