// The result screen over the court: the win or loss banner on its glow, the final score with both names,
// the pieces both fighters wore, the coins won with the button that doubles them, and the ways on.
#include "app/replay/game_fingerprint.hpp"
#include "app/scene/screen_kit.hpp"
#include "shell/result_screen.hpp"

namespace hoopduel::app::kit {

namespace {

void BuildResultContent(SceneContext& c, ResultScreen& result) {
  GameObject& root = result.gameObject();
  Dim(root);
  CoinPill(c, root, UiLayout::At(kTopLeft, {20, 44}, {240, 64}));  // left of the card, not over it
  GameObject& card = Card(c, root, {0, 20}, {740, 600});

  const UiLayout glow = UiLayout::At(kCentre, {0, -250}, {520, 420});
  result.VictoryBanners = {&Picture(c, card, "GlowWin", "glow_win.svg", glow),
                           &Picture(c, card, "GlowLose", "glow_lose.svg", glow)};
  const UiLayout banner = UiLayout::At(kCentre, {0, -290}, {560, 130});
  result.Win = &Picture(c, card, "Win", "banner_win.svg", banner);
  result.WinLabel =
      &Title(result.Win->gameObject(), "Label", UiLayout::At(kCentre, {0, -10}, {460, 96}), "VICTORY!", 62);
  result.Lose = &Picture(c, card, "Lose", "banner_lose.svg", banner);
  Title(result.Lose->gameObject(), "Label", UiLayout::At(kCentre, {0, -10}, {460, 96}), "DEFEAT", 62);

  // The names have a row of their own over the score, which sits between the fighters: a wide score ("88-88")
  // and a long name ("CPU Final Boss") never meet.
  result.TextPlayer = &Title(card, "NameP1", UiLayout::At(kCentre, {-200, -175}, {300, 50}), "YOU", 34, kGold);
  result.TextOpponent = &Title(card, "NameP2", UiLayout::At(kCentre, {200, -175}, {300, 50}), "CPU", 34);
  result.ScoreText = &Title(card, "t_Match", UiLayout::At(kCentre, {0, -80}, {360, 110}), "0-0", 96);
  result.P1 = &AddPreview(c, Fighter(c, card, "P1", {340, 470}, 0.62f, false));
  result.P2 = &AddPreview(c, Fighter(c, card, "P2", {940, 470}, 0.62f, true), Kit::Away);

  GameObject& coins = engine::ui::CreateObject(card, "Coins", UiLayout::At(kCentre, {0, 55}, {360, 80}));
  Title(coins, "Caption", UiLayout::At(kCentre, {-110, 0}, {160, 60}), "REWARD", 30, kSoft);
  Picture(c, coins, "CoinIcon", "coin.svg", UiLayout::At(kCentre, {10, 0}, {60, 60}));
  result.RewardText = &Title(coins, "t_Reward", UiLayout::At(kCentre, {110, 0}, {150, 70}), "0", 56, kGold);
  result.Coins = &coins;
  result.X2_Coins = &AddButton(c, card, "X2_Coins", "x2  WATCH VIDEO", {0, 145}, [&result] { result.X2_Reward_Ads(); },
                               Style::Go, {360, 84});

  result.Home = &AddButton(c, card, "Home", "HOME", {-230, 232}, [&result] { result.BackHomeAfterAdvert(); },
                           Style::Secondary, {200, 84});
  result.PlayAgainButton = &AddButton(c, card, "PlayAgain", "REPLAY", {0, 232}, [&result] { result.PlayAgain(); },
                                      Style::Secondary, {200, 84});
  result.Next =
      &AddButton(c, card, "Next", "NEXT", {230, 232}, [&result] { result.NextMatch(); }, Style::Primary, {200, 84});
  const engine::Scene::FingerprintEraScope era(c.scene, kTwoPlayerEra);
  result.NoReward = &Title(card, "NoReward", UiLayout::At(kCentre, {0, 90}, {440, 80}),
                           "NO COINS AND NO MISSIONS\nIN A 2 PLAYERS MATCH", 26, kSoft);
  result.NoReward->gameObject().SetActive(false);
}

}  // namespace

void BuildResult(SceneContext& c) {
  auto& result = AddScreen<ResultScreen>(c, ScreenId::ResultScreen);
  result.gameObject().BuildBeforeShown([&c, &result] { BuildResultContent(c, result); });
}

}  // namespace hoopduel::app::kit
