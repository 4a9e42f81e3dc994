// The lucky-spin screen: the wheel with its six segments (four coin amounts, a free spin, the offered piece),
// the ring of lights that blink while it turns, the spin and video buttons; and the prize pop-up over it.
#include "app/scene/menu_screens.hpp"
#include "app/scene/screen_kit.hpp"
#include "progression/lucky_spin_controller.hpp"
#include "progression/lucky_spin_screen.hpp"
#include "progression/wheel_graphic.hpp"
#include "engine/core/trig.hpp"

namespace hoopduel::app {
namespace {

using namespace kit;
namespace ui = engine::ui;

// Builds the lucky-spin screen and its prize pop-up, and gives the LuckySpinController the wheel,
// the segments, the lights and the spin button to drive. Segments are added in id order, so an id
// is also the index in the controller's list and in the wheel's marks and colours. Buttons on the
// main screen call the controller, while the pop-up is a screen of its own, whose button calls its
// own Collect.
constexpr float kWheel = 500;
// Also the centre of the ring of lights, so moving the wheel moves both.
constexpr Vector2 kWheelAt{-230, 40};
constexpr int kLights = 16;

// Indexed by segment id, so a seventh segment needs a seventh colour here first.
const Color kSegmentColors[] = {{0.20f, 0.42f, 0.90f, 1}, {0.55f, 0.22f, 0.78f, 1}, {0.10f, 0.62f, 0.55f, 1},
                                {0.90f, 0.36f, 0.18f, 1}, {0.12f, 0.56f, 0.92f, 1}, {0.86f, 0.18f, 0.45f, 1}};

// One segment's picture and label, carried round the wheel.
template <class FragmentT>
FragmentT& AddSegment(SceneContext& c, GameObject& wheel, WheelGraphic& graphic, int id, const char* art,
                      const std::string& label) {
  // Every mark starts at the wheel's centre; the graphic receives it through Marks to place it in
  // its segment.
  GameObject& mark = ui::CreateObject(wheel, "Segment" + std::to_string(id), UiLayout::At(kCentre, {0, 0}, {120, 120}));
  auto& fragment = mark.AddComponent<FragmentT>();
  fragment.id = id;
  fragment.Skin = &Picture(c, mark, "Skin", art, UiLayout::At(kCentre, {0, -14}, {76, 76}));
  Title(mark, "Label", UiLayout::At(kCentre, {0, 40}, {160, 40}), label, 26);
  // Marks and colours are added in pairs, which keeps the two lists in step. A segment added out
  // of id order would break the match between id and index.
  graphic.Marks.push_back(mark.GetComponent<engine::RectTransform>());
  graphic.SegmentColors.push_back(kSegmentColors[id]);
  return fragment;
}

void BuildWheel(SceneContext& c, GameObject& root, LuckySpinController& spin) {
  GameObject& wheel = ui::CreateObject(root, "Spin", UiLayout::At(kCentre, kWheelAt, {kWheel, kWheel}));
  auto& graphic = wheel.AddComponent<WheelGraphic>();
  spin.Spin = &wheel;
  const SpinConfig& config = c.config.spin;
  for (int id = 0; id < 4; ++id) {
    // The label and the reward come from the same number, so the wheel cannot show one amount and
    // carry another. The config must list at least four.
    const int coins = config.coins[static_cast<std::size_t>(id)];
    auto& fragment = AddSegment<WheelSegment>(c, wheel, graphic, id, "coin.svg", std::to_string(coins));
    fragment.reward = coins;
    spin.Segments.push_back(&fragment);
  }
  spin.Segments.push_back(&AddSegment<FreeRollSegment>(c, wheel, graphic, 4, "spin_free.svg", "FREE SPIN"));
  auto& item = AddSegment<PieceSegment>(c, wheel, graphic, 5, "coin.svg", "NEW!");
  // This segment carries a coin amount as well as a piece, and starts with the coin picture until
  // it is given another.
  item.reward = config.itemCoins;
  item.CoinPicture = c.Picture("coin.svg");
  // Looked up by the name AddSegment gives the text, because only the fragment is returned.
  // Renaming the label there means changing it here.
  item.Label = item.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  spin.Segments.push_back(&item);

  // Every other light starts lit, so toggling them all makes the ring chase.
  for (int k = 0; k < kLights; ++k) {
    // Sixteen lights stand 22.5 degrees apart. Being an even number, they also alternate across
    // the join, with light 15 off beside light 0 lit.
    const float degrees = 360.0f * static_cast<float>(k) / kLights;
    const float a = degrees * engine::mathf::kDeg2Rad;
    // Angle zero is the top and angles run clockwise, as y grows downwards. The radius is 250 + 30
    // = 280, so light 0 is at {-230, -240} and light 4, at 90 degrees, is at {50, 40}.
    const Vector2 at = kWheelAt + Vector2{engine::trig::Sin(a), -engine::trig::Cos(a)} * (kWheel * 0.5f + 30);
    // Hung on the screen and not on the wheel, so the lights stay still while it turns.
    GameObject& light = Picture(c, root, "Light" + std::to_string(k), "spin_light.svg",
                                UiLayout::At(kCentre, at, {42, 42})).gameObject();
    light.SetActive(k % 2 == 0);
    spin.Lights.push_back(&light);
  }
}

void BuildPrize(SceneContext& c) {
  auto& prize = AddScreen<PrizePopup>(c, ScreenId::ShowReward);
  GameObject& root = prize.gameObject();
  Dim(root);
  GameObject& card = Card(c, root, {0, 10}, {560, 500});
  Title(card, "Title", UiLayout::At(kCentre, {0, -180}, {500, 80}), "YOU WON!", 64, kGold);
  Picture(c, card, "Glow", "glow_win.svg", UiLayout::At(kCentre, {0, -10}, {380, 300}));
  // The coins, the piece picture and the free-spin picture overlap in the middle of the card, so
  // only one should show at a time. The coins are the one left on at the start.
  GameObject& coins = ui::CreateObject(card, "TransCoin", UiLayout::At(kCentre, {0, -30}, {200, 160}));
  Picture(c, coins, "Coin", "coin.svg", UiLayout::At(kCentre, {0, 0}, {150, 150}));
  prize.TransCoin = &coins;
  prize.reward = &Title(card, "reward", UiLayout::At(kCentre, {0, 95}, {400, 80}), "0", 64, kGold);
  prize.imgReward = &Picture(c, card, "imgReward", "item_null.svg", UiLayout::At(kCentre, {0, -10}, {190, 190}));
  GameObject& plush = ui::CreateObject(card, "PlushSpin", UiLayout::At(kCentre, {0, -10}, {300, 220}));
  Picture(c, plush, "Token", "spin_free.svg", UiLayout::At(kCentre, {0, -20}, {150, 150}));
  Title(plush, "Label", UiLayout::At(kCentre, {0, 90}, {300, 50}), "FREE SPIN", 40, kGold);
  prize.FreeRollPicture = &plush;
  // Nothing is left over from an item prize before the first spin.
  prize.imgReward->gameObject().SetActive(false);
  plush.SetActive(false);
  AddButton(c, card, "Collect", "COLLECT", {0, 180}, [&prize] { prize.Collect(); }, Style::Go, {300, 90});
}

}  // namespace

void BuildSpin(SceneContext& c) {
  auto* spin = c.scene.FindObjectOfType<LuckySpinController>();
  auto& screen = AddScreen<LuckySpinScreen>(c, ScreenId::LuckySpinScreen);
  GameObject& root = screen.gameObject();
  Backdrop(c, root);
  // Without a controller the screen keeps its backdrop only, and the prize pop-up is not built
  // either.
  if (!spin) return;
  BuildWheel(c, root, *spin);

  // The title starts under the HOME button in the top-right corner.
  Title(root, "Title", UiLayout::At(kCentre, {330, -215}, {560, 90}), "LUCKY SPIN", 76, kGold);
  Title(root, "Caption", UiLayout::At(kCentre, {330, -150}, {560, 40}), "COINS, FREE SPINS AND NEW PIECES", 26, kSoft);
  // The controller keeps this button, unlike the video and home buttons, which only call into it.
  spin->ButtonRoll = &AddButton(c, root, "Roll", "SPIN!", {330, -40}, [spin] { spin->Started(); }, Style::Go,
                                {360, 120});
  AddButton(c, root, "FreeRoll", "FREE SPIN: WATCH VIDEO", {330, 100}, [spin] { spin->WatchVideoForRoll(); },
            Style::Primary, {420, 96});
  Title(root, "Hint", UiLayout::At(kCentre, {330, 175}, {560, 40}), "ONE FREE SPIN AT A TIME", 24, kSoft);
  AddButton(c, root, "Home", "HOME", {540, -300}, [spin] { spin->BackToHome(); }, Style::Secondary, {170, 76});
  BuildPrize(c);
}

}  // namespace hoopduel::app
