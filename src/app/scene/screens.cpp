// Every screen of the game as an object in the game manager's list (the fourth is the tournament screen), the
// shared menu pieces with the coin balance, the in-game scoreboard and buttons, the round-reset cover and the
// background cover.
#include "app/scene/menu_screens.hpp"
#include "app/scene/screen_kit.hpp"
#include "engine/ui/animator.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "shell/match_screens.hpp"
#include "shell/player_marker.hpp"
#include "shell/home_screen.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel::app {
namespace {

using namespace kit;
namespace ui = engine::ui;

// The bar follows the loading work: the catalogue's pictures are read while it fills.
void BuildLoading(SceneContext& c) {
  auto& loading = AddScreen<LoadingScreen>(c, ScreenId::Loading);
  GameObject& root = loading.gameObject();
  Backdrop(c, root);
  Picture(c, root, "Ball", "ball.svg", UiLayout::At(kCentre, {0, -200}, {130, 130}));
  Title(root, "Title", UiLayout::At(kCentre, {0, -50}, {1000, 150}), "HOOP DUEL", 120, kGold);
  Picture(c, root, "BarBack", "ui_pill.svg", UiLayout::At(kCentre, {0, 110}, {680, 52}));
  // Made after its track so that it lies on top; 630 by 22 inside 680 by 52 leaves 25 pixels at
  // the ends and 15 above and below.
  loading.LoadingBar = &ui::CreateImage(root, "Bar", UiLayout::At(kCentre, {0, 110}, {630, 22}), {1, 0.6f, 0.15f, 1});
  Title(root, "Caption", UiLayout::At(kCentre, {0, 60}, {600, 50}), "LOADING...", 30, kSoft);
  loading.LoadingSeconds = c.config.shell.loadingSeconds;
  loading.speed = c.config.shell.loadingSpeed;
  ProfileData* data = c.data;
  // One piece of work per catalogue picture, so the reading is spread over the steps of the
  // loading screen. The name is captured by value because the loop variable is gone when the work
  // runs; the context is captured by reference and must outlive it.
  for (const std::string& picture : data->Catalogue.Pictures())
    loading.Work.push_back([&c, data, picture] { data->Catalogue.SetTexture(picture, c.Picture(picture)); });
}

// Fills label pointers on two owners: the match controller gets the clock, scores and status, the
// play screen gets the two names. The match controller must therefore exist before the screens are
// built.
void BuildScoreboard(SceneContext& c, PlayScreen& play) {
  GameObject& root = play.gameObject();
  MatchController& match = *c.match;
  GameObject& board = Picture(c, root, "ScoreBack", "ui_pill.svg", UiLayout::At(kTop, {0, 56}, {520, 92})).gameObject();
  auto& scorePanel = board.AddComponent<engine::Animator>();
  // The tween scales only the pill. The clock and the scores are children of the screen root, not
  // of the board, so they keep their size while it grows to 1.15.
  scorePanel.AddTween({"Open", engine::TweenProperty::Scale, {1, 1}, {1.15f, 1.15f}, 0.2f});
  match.ScorePanelAnimator = &scorePanel;
  match.TextTime = &Title(root, "TextTime", UiLayout::At(kTop, {0, 56}, {120, 70}), "60", 50);
  // PlayerScoreText holds the player's points (PlayerPoints), on the left where the player starts.
  match.PlayerScoreText = &Title(root, "TextCPU", UiLayout::At(kTop, {-150, 56}, {120, 70}), "0", 54, kGold);
  // Go by the field, not by the object's name: the object called TextPlayer shows the CPU's
  // points, at 150 on the right against -150 for the player.
  match.CpuScoreText = &Title(root, "TextPlayer", UiLayout::At(kTop, {150, 56}, {120, 70}), "0", 54);
  play.TextPlayer = &Title(root, "NameP1", UiLayout::At(kTop, {-150, 124}, {240, 40}), "YOU", 26, kGold);
  play.TextOpponent = &Title(root, "NameP2", UiLayout::At(kTop, {150, 124}, {240, 40}), "CPU", 26);
  match.TextStatus = &Title(root, "TextStatus", UiLayout::At(kCentre, {0, -120}, {1000, 100}), "", 68);
}

void BuildPlayerMarker(SceneContext& c, GameObject& root) {
  GameObject& arrow = ui::CreateObject(root, "PlayerMarker", UiLayout::At(kTopLeft, {0, 0}, {80, 100}));
  // The pivot is the middle of the bottom edge, so placing the marker at a point puts the whole
  // arrow and its label above that point.
  arrow.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
  engine::Text& label = Title(arrow, "Label", UiLayout::At(kTop, {0, 20}, {120, 40}), "YOU", 30, kGold);
  Picture(c, arrow, "Arrow", "marker_you.svg", UiLayout::At(kTop, {0, 70}, {56, 42}));
  // The component sits on the screen root and not on the arrow, so switching the arrow off does
  // not switch off the component that controls it.
  auto& marker = root.AddComponent<PlayerMarker>();
  marker.Arrow = &arrow;
  marker.Label = &label;
}

void BuildPlay(SceneContext& c) {
  auto& play = AddScreen<PlayScreen>(c, ScreenId::Play);
  BuildScoreboard(c, play);
  AddButton(c, play.gameObject(), "Pause", "II", {570, -300}, [&play] { play.PauseMatch(); }, Style::Round, {92, 92});
  BuildPlayerMarker(c, play.gameObject());
  // Kept in the context for builders that run later and add to the in-game screen, such as the
  // on-screen buttons.
  c.playScreen = &play.gameObject();
}

// A setting shown as two buttons, one for on and one for off, in the same place.
std::array<engine::Button*, 2> Toggle(SceneContext& c, GameObject& parent, const std::string& name,
                                      const std::string& caption, Vector2 at, std::function<void()> flip) {
  Title(parent, name + "Caption", UiLayout::At(kCentre, at + Vector2{0, -62}, {200, 40}), caption, 26, kSoft);
  // Both buttons get their own copy of the same flip action, so it must not be moved into the
  // first. They overlap exactly, and it is for the owner of the returned pair to show one and hide
  // the other.
  engine::Button& on = AddButton(c, parent, name + "On", "ON", at, flip, Style::Go, {150, 70});
  engine::Button& off = AddButton(c, parent, name + "Off", "OFF", at, flip, Style::Secondary, {150, 70});
  // The order is on, then off; the settings panel fills its pairs the same way.
  return {&on, &off};
}

void BuildPauseContent(SceneContext& c, PauseScreen& pause) {
  GameObject& root = pause.gameObject();
  Dim(root);
  // Room between QUIT and the switches for the settings button the settings panel adds.
  GameObject& card = Card(c, root, {0, 10}, {560, 640});
  Title(card, "Title", UiLayout::At(kCentre, {0, -245}, {500, 90}), "PAUSED", 72, kGold);
  AddButton(c, card, "Resume", "RESUME", {0, -135}, [&pause] { pause.ResumeGame(); }, Style::Primary, {360, 96});
  // QUIT ends at y 23 and the switch captions begin at 153 (235 - 62 - 20), which leaves a band of
  // 130 pixels for the added button.
  AddButton(c, card, "Quit", "QUIT", {0, -25}, [&pause] { pause.ShowQuitConfirm(); }, Style::Secondary, {360, 96});
  pause.Music = Toggle(c, card, "Music", "MUSIC", {-100, 235}, [&pause] { pause.ChangeMusic(); });
  pause.Sound = Toggle(c, card, "Sound", "SOUND", {100, 235}, [&pause] { pause.ChangeSound(); });
}

void BuildPause(SceneContext& c) {
  auto& pause = AddScreen<PauseScreen>(c, ScreenId::Pause);
  // Only the empty screen exists at first; the content is made by this callback. Until it has run,
  // pause.Music and pause.Sound hold no buttons from here. The context is captured by reference
  // and has to live until then.
  pause.gameObject().BuildBeforeShown([&c, &pause] { BuildPauseContent(c, pause); });
}

void BuildQuitGameContent(SceneContext& c, QuitConfirmScreen& quit) {
  GameObject& root = quit.gameObject();
  Dim(root);
  GameObject& card = Card(c, root, {0, 0}, {640, 400});
  Title(card, "Title", UiLayout::At(kCentre, {0, -110}, {580, 70}), "LEAVE THE TOURNAMENT?", 38, kGold);
  Title(card, "Text", UiLayout::At(kCentre, {0, -40}, {580, 50}), "Your bracket starts over.", 30, kSoft);
  AddButton(c, card, "Confirm", "LEAVE", {-140, 90}, [&quit] { quit.QuitGame(); }, Style::Secondary, {240, 92});
  AddButton(c, card, "Cancel", "PLAY ON", {140, 90}, [&quit] { quit.BackToGame(); }, Style::Primary, {240, 92});
}

void BuildQuitGame(SceneContext& c) {
  auto& quit = AddScreen<QuitConfirmScreen>(c, ScreenId::QuitGame);
  // Deferred like the pause screen: registering the screen now keeps its place in the list, while
  // its widgets wait for the callback.
  quit.gameObject().BuildBeforeShown([&c, &quit] { BuildQuitGameContent(c, quit); });
}

// The menu bar with the coin balance, the settings panel that slides in and out, and the home character.
void BuildMenuPieces(SceneContext& c) {
  GameManager& manager = *c.manager;
  // The menu pieces hang on the canvas and not on a screen, so that several screens can share them
  // and the manager can show or hide them on its own.
  manager.MenuBar = &ui::CreateObject(*c.uiRoot, "TrasUIGenrate", UiLayout::At(kTop, {0, 0}, {1280, 0}));
  c.data->TextCoins = &CoinPill(c, *manager.MenuBar, UiLayout::At(kTopLeft, {150, 50}, {240, 64}));

  manager.DemoCharacter = &ui::CreateObject(*c.uiRoot, "DemoCharacter", UiLayout::At(kCentre, {-380, 60}, {300, 400}));
  // The feet are in canvas pixels: on the 1280 wide canvas the holder's centre is 640 - 380 = 260,
  // the x used here. Moving the holder's layout means changing this number too.
  engine::SkeletonGraphic& homeFighter = Fighter(c, *manager.DemoCharacter, "Rig", {260, 560}, 1.3f, false);
  // The home screen is found by its type in the manager's list, so it has to be registered before
  // this runs. If none is found, the fighter stays a plain idling rig without a preview.
  for (hoopduel::GameScreen* screen : manager.Screens)
    if (auto* home = dynamic_cast<HomeScreen*>(screen)) home->HomeCharacter = &AddPreview(c, homeFighter);

  GameObject& settings = ui::CreateObject(*c.uiRoot, "TransSetting", UiLayout::At({1, 0}, {-60, 60}, {96, 96}));
  manager.SettingsButton = &settings;
  AddButton(c, settings, "Setting", "SET", {0, 0}, [&manager] { manager.ChangeSetting(); }, Style::Round, {92, 92});
  GameObject& panel = ui::CreateObject(settings, "Panel", UiLayout::At(kCentre, {0, 120}, {96, 200}));
  // The tween starts 200 pixels to the right of the button, which itself sits 60 from the screen's
  // edge, so the 110 wide buttons begin out of sight.
  auto& animator = panel.AddComponent<engine::Animator>();
  // The panel slides in from beyond the right edge of the screen.
  animator.AddTween({"Open", engine::TweenProperty::Position, {200, 160}, {0, 160}, 0.25f});
  // Unscaled time keeps the slide moving when game time is slowed or stopped.
  animator.useUnscaledTime = true;
  manager.Anim_Setting = &animator;

  auto* settingsController = c.scene.FindObjectOfType<SettingsController>();
  // Without a settings controller the panel stays empty. Anything added below this line is skipped
  // in that case, so pieces that do not need the controller belong above it.
  if (!settingsController) return;
  // This helper captures locals by reference and may only be used inside this function. The two
  // actions below outlive it, so they capture the controller pointer by value.
  const auto toggle = [&](const char* name, const char* label, float y, std::function<void()> action, Style style) {
    return &AddButton(c, panel, name, label, {0, y}, std::move(action), style, {110, 80});
  };
  const auto sound = [settingsController] { settingsController->ChangeSound(); };
  const auto music = [settingsController] { settingsController->ChangeMusic(); };
  // Both buttons of a pair share one place and one action. At y -50 and 50 with a height of 80,
  // the pairs span -90 to -10 and 10 to 90 and do not touch.
  settingsController->ButtonSound = {toggle("SoundOn", "SOUND", -50, sound, Style::Go),
                                     toggle("SoundOff", "SOUND", -50, sound, Style::Secondary)};
  settingsController->ButtonMusic = {toggle("MusicOn", "MUSIC", 50, music, Style::Go),
                                     toggle("MusicOff", "MUSIC", 50, music, Style::Secondary)};
}

}  // namespace

// The call order is the order of the manager's list, because each screen is appended as it is
// built: loading, home, shop and tournament take indices 0 to 3. A new screen must go after the
// tournament to leave those in place.
void BuildScreens(SceneContext& c) {
  GameManager& manager = *c.manager;
  BuildLoading(c);
  BuildHome(c);
  // The fourth entry must be the tournament screen: the match-flow screens rely on it.
  BuildShop(c);
  BuildTournament(c);
  BuildMissions(c);
  BuildVersus(c);
  BuildPlay(c);
  BuildPause(c);
  BuildResult(c);
  BuildSpin(c);
  BuildWinTournament(c);
  BuildFreeReward(c);
  BuildOnline(c);
  BuildQuitGame(c);
  // Runs after the screens because it searches the list for the home screen, and because its
  // pieces have to lie over them.
  BuildMenuPieces(c);

  c.match->FadeCover = &ui::CreateImage(*c.uiRoot, "BlackScreen", UiLayout::Fill(), {0, 0, 0, 0});
  // The cover fills the canvas even while its alpha is 0, so as a touch target it would swallow
  // presses meant for the buttons beneath.
  c.match->FadeCover->raycastTarget = false;
  manager.PopUpParent = &ui::CreateObject(*c.uiRoot, "TrasUI", UiLayout::At(kCentre, {0, 200}, {600, 80}));
  // Created last, so it lies over the screens, the fade cover and the pop-ups. It also starts at
  // alpha 0 and lets touches through.
  manager.BackgroundCover = &ui::CreateImage(*c.uiRoot, "BG", UiLayout::Fill(), {0.02f, 0.03f, 0.06f, 0});
  manager.BackgroundCover->raycastTarget = false;
}

}  // namespace hoopduel::app
