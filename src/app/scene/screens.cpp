// Every screen of the game as an object in the game manager's list (the fourth is the tournament screen), the
// shared menu pieces, the in-game texts and buttons, the round-reset cover and the background cover.
#include <optional>

#include "app/scene/scene_context.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/ctrl_game_play.hpp"
#include "shell/game_mananger.hpp"
#include "shell/match_screens.hpp"
#include "shell/screen_home.hpp"
#include "shell/setting_ctrl.hpp"

namespace hoopduel::app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiLayout;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kPanel{0.08f, 0.10f, 0.18f, 0.96f};
constexpr Color kButton{0.95f, 0.52f, 0.16f, 1};
constexpr Color kQuiet{0.22f, 0.30f, 0.52f, 1};
constexpr Vector2 kTop{0.5f, 0};
constexpr Vector2 kCentre{0.5f, 0.5f};

// A screen in the manager's list; with a title it also gets a full panel behind its widgets.
template <class ScreenT = Screens>
ScreenT& AddScreen(SceneContext& c, TypeScreen type, std::optional<std::string> title) {
  GameObject& root = ui::CreateObject(*c.uiRoot, std::string(TypeScreenName(type)), UiLayout::Fill());
  if (title) {
    ui::CreateImage(root, "Panel", UiLayout::Fill(), kPanel);
    ui::CreateText(root, "Title", UiLayout::At(kTop, {0, 90}, {900, 90}), *title, 56).bold = true;
  }
  auto& screen = root.AddComponent<ScreenT>();
  screen.typeSceen = type;
  c.manager->Screens.push_back(&screen);
  root.SetActive(false);  // screens wait, hidden, until the game manager opens them
  return screen;
}

engine::Button& AddButton(GameObject& parent, const char* label, Vector2 position, std::function<void()> onClick,
                          Color color = kButton, Vector2 size = {300, 84}) {
  engine::Button& button = ui::CreateButton(parent, label, UiLayout::At(kCentre, position, size), color, label, 34);
  button.onClick.Add(&button, std::move(onClick));
  return button;
}

// A screen whose own content comes later: a panel with its name.
void AddPlaceholder(SceneContext& c, TypeScreen type) { AddScreen(c, type, std::string(TypeScreenName(type))); }

void BuildLoading(SceneContext& c) {
  auto& loading = AddScreen<SceenLoading>(c, TypeScreen::Loading, std::nullopt);
  GameObject& root = loading.gameObject();
  ui::CreateImage(root, "Panel", UiLayout::Fill(), kPanel);
  ui::CreateText(root, "Title", UiLayout::At(kCentre, {0, -80}, {900, 140}), "HOOP DUEL", 96).bold = true;
  ui::CreateImage(root, "BarBack", UiLayout::At(kCentre, {0, 120}, {620, 28}), {0.2f, 0.24f, 0.36f, 1});
  loading.Img_Loading = &ui::CreateImage(root, "Bar", UiLayout::At(kCentre, {0, 120}, {620, 28}), kButton);
  loading.Time_Loading = c.config.shell.loadingSeconds;
  loading.speed = c.config.shell.loadingSpeed;
}

// Home: a quick match for now; the versus screen, shop and rewards come with their own screens.
void BuildHome(SceneContext& c) {
  auto& home = AddScreen<ScreenHome>(c, TypeScreen::Home, "HOOP DUEL");
  AddButton(home.gameObject(), "PLAY", {0, 40}, [&home] { home.PlayQuickMatch(); });
}

void BuildPlay(SceneContext& c) {
  auto& play = AddScreen<GamePlayWindown>(c, TypeScreen::Play, std::nullopt);
  GameObject& root = play.gameObject();
  CtrlGamePlay& match = *c.match;
  GameObject& panel =
      ui::CreateImage(root, "ScoreBack", UiLayout::At(kTop, {0, 50}, {420, 84}), {0.05f, 0.07f, 0.14f, 0.8f})
          .gameObject();
  auto& scorePanel = panel.AddComponent<engine::Animator>();
  scorePanel.AddTween({"Open", engine::TweenProperty::Scale, {1, 1}, {1.15f, 1.15f}, 0.2f});
  match.Anim_Score = &scorePanel;
  match.TextTime = &ui::CreateText(root, "TextTime", UiLayout::At(kTop, {0, 50}, {120, 70}), "60", 48);
  match.TextTime->bold = true;
  match.TextCPU = &ui::CreateText(root, "TextCPU", UiLayout::At(kTop, {-140, 50}, {120, 70}), "0", 48);
  match.TextPlayer = &ui::CreateText(root, "TextPlayer", UiLayout::At(kTop, {140, 50}, {120, 70}), "0", 48);
  match.TextStatus = &ui::CreateText(root, "TextStatus", UiLayout::At(kCentre, {0, -120}, {1000, 100}), "", 64);
  match.TextStatus->bold = true;
  GameMananger* manager = c.manager;
  AddButton(root, "II", {580, -310}, [manager] { manager->OpenSingle(TypeScreen::Pause); }, kQuiet, {80, 80});
  c.playScreen = &root;
}

void BuildPause(SceneContext& c) {
  auto& pause = AddScreen<PauseWindown>(c, TypeScreen::Pause, "PAUSED");
  AddButton(pause.gameObject(), "RESUME", {0, 0}, [&pause] { pause.ResumeGame(); });
  AddButton(pause.gameObject(), "QUIT", {0, 110}, [&pause] { pause.ShowPopUpQuitGame(); }, kQuiet);
}

// The result screen's own behaviour comes with the match-flow screens; it already leads on.
void BuildResult(SceneContext& c) {
  auto& result = AddScreen(c, TypeScreen::ResultWindown, "FULL TIME");
  CtrlGamePlay* match = c.match;
  GameMananger* manager = c.manager;
  AddButton(result.gameObject(), "PLAY AGAIN", {0, 0}, [match] { match->PlayAgain(); });
  AddButton(result.gameObject(), "HOME", {0, 110}, [manager] { manager->OpenScreen(TypeScreen::Home); }, kQuiet);
}

// The menu bar, the settings panel that slides in and out, and the home character's place.
void BuildMenuPieces(SceneContext& c) {
  GameMananger& manager = *c.manager;
  manager.TrasUIGenrate = &ui::CreateObject(*c.uiRoot, "TrasUIGenrate", UiLayout::At(kTop, {0, 0}, {1280, 0}));
  manager.DemoCharacter = &ui::CreateObject(*c.uiRoot, "DemoCharacter", UiLayout::At(kCentre, {-380, 60}, {300, 400}));

  GameObject& settings = ui::CreateObject(*c.uiRoot, "TransSetting", UiLayout::At({1, 0}, {-60, 60}, {96, 96}));
  manager.TransSetting = &settings;
  AddButton(settings, "SET", {0, 0}, [&manager] { manager.ChangeSetting(); }, kQuiet, {96, 96});
  GameObject& panel = ui::CreateObject(settings, "Panel", UiLayout::At(kCentre, {0, 120}, {96, 200}));
  auto& animator = panel.AddComponent<engine::Animator>();
  // The panel slides in from beyond the right edge of the screen.
  animator.AddTween({"Open", engine::TweenProperty::Position, {200, 160}, {0, 160}, 0.25f});
  animator.useUnscaledTime = true;
  manager.Anim_Setting = &animator;

  auto* settingCtrl = c.scene.FindObjectOfType<SettingCtrl>();
  const auto toggle = [&](const char* label, float y, std::function<void()> action, Color color) {
    return &AddButton(panel, label, {0, y}, std::move(action), color, {96, 80});
  };
  const auto sound = [settingCtrl] { if (settingCtrl) settingCtrl->ChangeSound(); };
  const auto music = [settingCtrl] { if (settingCtrl) settingCtrl->ChangeMucis(); };
  if (!settingCtrl) return;
  settingCtrl->ButtonSound = {toggle("SFX", -50, sound, kButton), toggle("SFX", -50, sound, kQuiet)};
  settingCtrl->ButtonMusic = {toggle("BGM", 50, music, kButton), toggle("BGM", 50, music, kQuiet)};
}

}  // namespace

void BuildScreens(SceneContext& c) {
  GameMananger& manager = *c.manager;
  BuildLoading(c);
  BuildHome(c);
  // The fourth entry must be the tournament screen: the match-flow screens rely on it.
  for (TypeScreen type : {TypeScreen::Shop, TypeScreen::Tourment, TypeScreen::Mission, TypeScreen::Vs})
    AddPlaceholder(c, type);
  BuildPlay(c);
  BuildPause(c);
  BuildResult(c);
  for (TypeScreen type : {TypeScreen::SpinWindown, TypeScreen::ShowReward, TypeScreen::WinTourment,
                          TypeScreen::FreeReward, TypeScreen::QuitGame})
    AddPlaceholder(c, type);
  BuildMenuPieces(c);

  c.match->BlackScreen = &ui::CreateImage(*c.uiRoot, "BlackScreen", UiLayout::Fill(), {0, 0, 0, 0});
  c.match->BlackScreen->raycastTarget = false;
  manager.TrasUI = &ui::CreateObject(*c.uiRoot, "TrasUI", UiLayout::At(kCentre, {0, 200}, {600, 80}));
  manager.BG = &ui::CreateImage(*c.uiRoot, "BG", UiLayout::Fill(), {0.02f, 0.03f, 0.06f, 0});
  manager.BG->raycastTarget = false;
}

}  // namespace hoopduel::app
