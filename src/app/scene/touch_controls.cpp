// The four on-screen buttons of the in-game screen (walk left, walk right, jump, swing or throw), held with a
// finger or the mouse and shown only while fingers play, and the icon that shows whether the player has the ball.
#include "actors/button_control.hpp"
#include "actors/player.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "shell/touch_buttons_view.hpp"

namespace hoopduel::app {
namespace {

constexpr engine::Vector2 kButtonSize{150, 150};
constexpr engine::Vector2 kBottomLeft{0, 1};
constexpr engine::Vector2 kBottomRight{1, 1};
constexpr engine::Vector2 kTop{0.5f, 0};
// Hidden until a finger touches the screen: the view fades them in and out.
constexpr engine::Color kHidden{1, 1, 1, 0};

ButtonControl* TouchButton(SceneContext& c, TouchButtonsView& view, const char* name, const char* picture,
                           engine::Vector2 anchor, engine::Vector2 position) {
  engine::Image& image = engine::ui::CreateImage(*c.playScreen, name, engine::UiLayout::At(anchor, position, kButtonSize),
                                                 kHidden, c.Picture(picture));
  view.buttons.push_back(&image);
  return &image.gameObject().AddComponent<ButtonControl>();
}

}  // namespace

void BuildTouchControls(SceneContext& c) {
  Player* player = c.match->GetPlayer();
  if (!player || !c.playScreen) return;
  // Each button's outer corner sits this far in from its corner of the screen.
  auto& view = c.playScreen->AddComponent<TouchButtonsView>();
  player->btn_Left = TouchButton(c, view, "btn_Left", "btn_left.svg", kBottomLeft, {40, -40});
  player->btn_Right = TouchButton(c, view, "btn_Right", "btn_right.svg", kBottomLeft, {220, -40});
  player->btn_Jump = TouchButton(c, view, "btn_Jump", "btn_jump.svg", kBottomRight, {-220, -40});
  player->btn_Swing = TouchButton(c, view, "btn_Swing", "btn_throw.svg", kBottomRight, {-40, -40});

  player->PossessionPictures = {c.Picture("possession_on.svg"), c.Picture("possession_off.svg")};
  player->PossessionIcon =
      &engine::ui::CreateImage(*c.playScreen, "ChangeStatus", engine::UiLayout::At(kTop, {-260, 60}, {64, 64}),
                               engine::Color::White(), player->PossessionPictures[1]);
}

}  // namespace hoopduel::app
