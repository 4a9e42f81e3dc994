// The free-reward pop-up over the home screen: a glowing coin with the amount already paid, and the collect
// button that pays as much again.
#include "app/scene/menu_screens.hpp"
#include "app/scene/screen_kit.hpp"
#include "progression/free_reward_screen.hpp"

namespace hoopduel::app {

using namespace kit;

namespace {

void BuildFreeRewardContent(SceneContext& c, FreeRewardScreen& screen) {
  GameObject& root = screen.gameObject();
  Dim(root);
  GameObject& card = Card(c, root, {0, 10}, {600, 520});
  Title(card, "Title", UiLayout::At(kCentre, {0, -200}, {540, 80}), "DAILY REWARD", 60, kGold);
  Picture(c, card, "Glow", "glow_win.svg", UiLayout::At(kCentre, {0, -40}, {380, 300}));
  Picture(c, card, "Coin", "coin.svg", UiLayout::At(kCentre, {0, -50}, {170, 170}));
  const std::string amount = "+" + std::to_string(FreeRewardScreen::kCoins);
  Title(card, "Amount", UiLayout::At(kCentre, {0, 70}, {400, 80}), amount, 64, kGold);
  Title(card, "Caption", UiLayout::At(kCentre, {0, 125}, {540, 40}), "ADDED TO YOUR COINS. COLLECT FOR MORE!", 21,
        kSoft);  // the largest size whose line stays inside the card
  AddButton(c, card, "Collect", "COLLECT " + amount, {0, 205}, [&screen] { screen.GetReward(); }, Style::Go,
            {340, 92});
}

}  // namespace

void BuildFreeReward(SceneContext& c) {
  auto& screen = AddScreen<FreeRewardScreen>(c, ScreenId::FreeReward);
  screen.gameObject().BuildBeforeShown([&c, &screen] { BuildFreeRewardContent(c, screen); });
}

}  // namespace hoopduel::app
