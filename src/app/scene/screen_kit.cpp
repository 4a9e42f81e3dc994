/*
 * Builds the widgets that the screens are composed of, mostly by layering calls to the UI factory.
 * Picture and Title are the base: buttons, cards, backdrops and the coin pill are put together
 * from them, with textures taken from the cache in SceneContext. Each helper attaches its object
 * to the given parent and returns a reference to it or to its main component, except Dim, which
 * returns nothing. Call order matters to callers, since a background has to be made before the
 * pieces that lie on it.
 */
#include "app/scene/screen_kit.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "shell/coin_counter.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel::app::kit {
namespace ui = engine::ui;

engine::Image& Picture(SceneContext& c, GameObject& parent, const std::string& name, const char* art,
                       const UiLayout& layout, Color color) {
  engine::Image& image = ui::CreateImage(parent, name, layout, color, c.Picture(art));
  // Decoration must not take touches meant for a button under it. Backdrop switches this back on
  // for itself.
  image.raycastTarget = false;
  return image;
}

namespace {

// A label's shadow repeats whatever the label says, its size and how it is aligned, also when the game changes them.
class TextShadow : public engine::Component {
 public:
  explicit TextShadow(const engine::Text& source) : source_(source) {}
  void LateUpdate() override {
    auto* shadow = GetComponent<engine::Text>();
    shadow->text = source_.text;
    shadow->alignment = source_.alignment;
    shadow->fontSize = source_.fontSize;  // a label that pops takes its shadow along
    // The shadow is a sibling of the label, so hiding the label's object does not hide it. Only
    // the shadow's text is disabled, not its object, so this update goes on running and can show
    // it again.
    shadow->SetEnabled(source_.IsActiveAndEnabled());
  }

 private:
  // Held by reference: the label must live as long as its shadow, which Title arranges by giving
  // both the same parent.
  const engine::Text& source_;
};

}  // namespace

engine::Text& Title(GameObject& parent, const std::string& name, const UiLayout& layout, const std::string& text,
                    int size, Color color) {
  UiLayout shadowLayout = layout;
  // The drop grows with the font: size 28 gives 4 pixels, size 56 gives 6.
  shadowLayout.position = shadowLayout.position + Vector2{0, static_cast<float>(size) / 14 + 2};
  engine::Text& shadow = ui::CreateText(parent, name + "Shadow", shadowLayout, text, size, {0, 0, 0, 0.55f});
  shadow.bold = true;
  engine::Text& label = ui::CreateText(parent, name, layout, text, size, color);
  label.bold = true;
  shadow.gameObject().AddComponent<TextShadow>(label);
  return label;
}

namespace {
const char* ButtonArt(Style style) {
  switch (style) {
    case Style::Secondary: return "ui_button_secondary.svg";
    case Style::Go: return "ui_button_green.svg";
    case Style::Round: return "ui_round_button.svg";
    case Style::Danger: return "ui_button_danger.svg";
    // Primary leaves the switch and shares the final return, which also answers for a value
    // outside the enum.
    case Style::Primary: break;
  }
  return "ui_button_primary.svg";
}
}  // namespace

engine::Button& AddButton(SceneContext& c, GameObject& parent, const std::string& name, const std::string& label,
                          Vector2 position, std::function<void()> onClick, Style style, Vector2 size) {
  // Long labels shrink to fit the button's width with a margin at both ends (wide capitals like M and W included).
  const float fitWidth = size.x * 1.3f / static_cast<float>(label.size() + 1);
  // The smaller limit wins and is cut to a whole number. "CLAIM" at 130 by 72 gets min(30.24, 169
  // / 6 = 28.17), so 28. The added 1 also keeps an empty label from dividing by zero.
  const int fontSize = static_cast<int>(std::min(size.y * 0.42f, fitWidth));
  // The factory's own label stays empty, because Title below supplies one with a shadow.
  engine::Button& button = ui::CreateButton(parent, name, UiLayout::At(kCentre, position, size), Color::White(), "", 0);
  button.GetComponent<engine::Image>()->sprite = c.Picture(ButtonArt(style));
  // The label sits a little high: the art's lower lip is the button's edge.
  Title(button.gameObject(), "Label", UiLayout::At(kCentre, {0, -size.y * 0.04f}, size), label, fontSize);
  button.onClick.Add(&button, std::move(onClick));
  button.gameObject().AddComponent<SoundButton>();
  return button;
}

GameObject& Backdrop(SceneContext& c, GameObject& parent) {
  engine::Image& backdrop = Picture(c, parent, "Backdrop", "bg_menu.svg", UiLayout::Fill());
  backdrop.raycastTarget = true;
  return backdrop.gameObject();
}

// Made with the factory directly, since Picture would turn touches off.
void Dim(GameObject& parent) { ui::CreateImage(parent, "Dim", UiLayout::Fill(), kDim); }

GameObject& Card(SceneContext& c, GameObject& parent, Vector2 position, Vector2 size) {
  return Picture(c, parent, "Card", "ui_panel.svg", UiLayout::At(kCentre, position, size)).gameObject();
}

engine::SkeletonGraphic& Fighter(SceneContext& c, GameObject& parent, const std::string& name, Vector2 feet,
                                 float scale, bool facingLeft) {
  GameObject& holder = ui::CreateObject(parent, name, UiLayout::At(kTopLeft, feet, {0, 0}));
  auto& rig = holder.AddComponent<engine::SkeletonGraphic>(c.rig);
  // The feet are given to the rig in canvas pixels, so the parent's own position is not added: a
  // fighter on a centred card still counts from the canvas corner.
  rig.canvasPosition = feet;
  rig.scale = scale;
  rig.flipX = facingLeft;
  rig.GetAnimationState().SetAnimation(0, "idle", true);
  return rig;
}

engine::Text& CoinPill(SceneContext& c, GameObject& parent, const UiLayout& layout) {
  GameObject& pill = Picture(c, parent, "Coins", "ui_pill.svg", layout).gameObject();
  Picture(c, pill, "CoinIcon", "coin.svg", UiLayout::At({0, 0.5f}, {38, 0}, {52, 52}));
  engine::Text& amount = Title(pill, "TextCoins", UiLayout::At(kCentre, {24, 0}, {160, 56}), "0", 34, kGold);
  amount.gameObject().AddComponent<CoinCounter>();
  return amount;
}

}  // namespace hoopduel::app::kit
