// The home screen: the title, PLAY with its own highlight, the way to every other menu screen under a row of
// highlights, and the daily-reward buttons at the top while the reward is due; red dots where something waits.
#include "app/scene/menu_screens.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "app/scene/screen_kit.hpp"
#include "shell/home_screen.hpp"
#include "shell/waiting_badge.hpp"

namespace hoopduel::app {
namespace {

using namespace kit;

constexpr float kColumn = 100;  // the menu column's centre, right of the screen's centre

// The band stays inside the button's rounded face: its square corners would show past the art's curve.
engine::Shine& AddShine(GameObject& button) {
  const UiLayout face{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {-36, -24}};
  auto& shine = engine::ui::CreateObject(button, "Shine", face).AddComponent<engine::Shine>();
  shine.color.a = 0.45f;
  return shine;
}

// On a button's top right corner.
GameObject& WaitingDot(SceneContext& c, GameObject& button) {
  engine::Image& dot = Picture(c, button, "Waiting", "badge_waiting.svg", UiLayout::At({1, 0}, {4, -10}, {36, 36}));
  dot.raycastTarget = false;
  return dot.gameObject();
}

void BuildRewardDay(SceneContext& c, GameObject& root, HomeScreen& home) {
  GameObject& reward = Picture(c, root, "RewardDay", "ui_pill.svg", UiLayout::At(kCentre, {kColumn - 40, -300}, {580, 96}))
                          .gameObject();
  Picture(c, reward, "Gift", "coin.svg", UiLayout::At(kCentre, {-238, 0}, {64, 64}));
  WaitingDot(c, AddButton(c, reward, "Claim", "DAILY REWARD", {-45, 0}, [&home] { home.ClaimDailyReward(); },
                          Style::Go, {300, 80})
                    .gameObject());
  AddButton(c, reward, "Video", "VIDEO", {195, 0}, [&home] { home.ClaimDailyRewardAfterVideo(); }, Style::Primary,
            {150, 80});
  home.DailyRewardButton = &reward;
}

void BuildHomeContent(SceneContext& c, HomeScreen& home) {
  GameObject& root = home.gameObject();
  Backdrop(c, root);
  // The menu column stands between the home fighter on the left and the settings column on the right edge.
  Title(root, "Title", UiLayout::At(kCentre, {kColumn, -170}, {700, 140}), "HOOP DUEL", 106, kGold);
  Title(root, "Tagline", UiLayout::At(kCentre, {kColumn, -80}, {700, 50}), "ONE ON ONE. FIRST TO THE BUZZER.", 28,
        kSoft);
  engine::Button& play = AddButton(c, root, "Play", "PLAY", {kColumn, 30}, [&home] { home.Play(); }, Style::Primary,
                                   {400, 120});
  {
    const engine::Scene::FingerprintEraScope era(c.scene, kTwoPlayerEra);
    AddButton(c, root, "TwoPlayers", "2 PLAYERS", {kColumn + 300, 30}, [&home] { home.PlayTwoPlayers(); }, Style::Go,
              {180, 120});
  }
  {
    const engine::Scene::FingerprintEraScope era(c.scene, kOnlineEra);
    GameManager& manager = *c.manager;
    AddButton(c, root, "Online", "ONLINE", {kColumn - 300, 30}, [&manager] { manager.OpenScreen(ScreenId::Online); },
              Style::Go, {180, 120});
  }
  home.SingleShiny = &AddShine(play.gameObject());

  struct Way {
    const char* name;
    const char* label;
    ScreenId screen;
    Vector2 at;
    Style style;
  };
  const Way ways[] = {{"Tournament", "TOURNAMENT", ScreenId::Tournament, {kColumn - 155, 160}, Style::Go},
                      {"Shop", "SHOP", ScreenId::Shop, {kColumn + 155, 160}, Style::Secondary},
                      {"Missions", "MISSIONS", ScreenId::Mission, {kColumn - 155, 265}, Style::Secondary},
                      {"Spin", "LUCKY SPIN", ScreenId::LuckySpinScreen, {kColumn + 155, 265}, Style::Go}};
  GameManager& manager = *c.manager;
  for (const Way& way : ways) {
    const ScreenId screen = way.screen;
    engine::Button& button = AddButton(
        c, root, way.name, way.label, way.at, [&manager, screen] { manager.OpenScreen(screen); }, way.style,
        {290, 90});
    home.Shiny.push_back(&AddShine(button.gameObject()));
    if (screen == ScreenId::Mission)
      button.gameObject().AddComponent<MissionBadge>().dot = &WaitingDot(c, button.gameObject());
  }
  BuildRewardDay(c, root, home);
}

}  // namespace

void BuildHome(SceneContext& c) {
  auto& home = AddScreen<HomeScreen>(c, ScreenId::Home);
  home.gameObject().BuildBeforeShown([&c, &home] { BuildHomeContent(c, home); });
}

}  // namespace hoopduel::app
