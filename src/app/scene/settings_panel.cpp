// The settings panel over everything but the adverts, its reset question, and the buttons that open it from
// home and pause.
#include <algorithm>
#include <cctype>

#include "app/scene/scene_context.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "app/scene/screen_kit.hpp"
#include "engine/ui/ui_factory.hpp"
#include "actors/game_controls.hpp"
#include "shell/game_manager.hpp"
#include "shell/settings_panel.hpp"

namespace hoopduel::app {
namespace {

using namespace kit;
namespace ui = engine::ui;

// Builds the settings panel once, hidden, and wires each widget to a SettingsPanel component.
// Control runs from a button to a method of that component. Values run the other way, through the
// Text pointers stored in it, because the texts made for values start empty. The row helpers
// therefore return the value text, and BuildSettingsPanel or AddControlRows stores its address.
// The openers are added last and reach the panel through the scene instead of holding a pointer to
// it.
constexpr int kSettingsOrder = 700;  // above the pause screen and the first-match help, below the adverts
constexpr Vector2 kStep{72, 60};
// Shared by the volume rows, the toggles and the second line of REDUCE MOTION, so the left column
// stays aligned.
constexpr float kLabelX = -390;

// Starts empty, and the caller hands the address to the panel, which needs it to show a value.
// With a button as parent, {0, 0} puts the text in the button's middle.
engine::Text& Value(GameObject& parent, const std::string& name, Vector2 at, float width) {
  return Title(parent, name, UiLayout::At(kCentre, at, {width, 50}), "", 26);
}

// The "Label" suffix keeps the caption's object name apart from the control's: ToggleRow passes
// "Fullscreen" for both, giving "FullscreenLabel" beside the button "Fullscreen".
engine::Text& Label(GameObject& card, const std::string& name, const std::string& text, Vector2 at,
                    float width = 200, int size = 26) {
  return Title(card, name + "Label", UiLayout::At(kCentre, at, {width, 50}), text, size, kSoft);
}

// "MUSIC  [-] 80% [+]": a label, the value between two step buttons.
engine::Text& StepRow(SceneContext& c, GameObject& card, const std::string& name, float y,
                      std::function<void(float)> step) {
  Label(card, name, name, {kLabelX, y});
  // Both callbacks hold their own copy of step, since they run long after this function has
  // returned. They differ only in the sign they pass, and no limit is applied here.
  AddButton(
      c, card, name + "Down", "-", {-230, y}, [step] { step(-SettingsPanel::kVolumeStep); }, Style::Secondary, kStep);
  AddButton(
      c, card, name + "Up", "+", {-50, y}, [step] { step(SettingsPanel::kVolumeStep); }, Style::Secondary, kStep);
  return Value(card, name + "Value", {-140, y}, 100);
}

// "FULLSCREEN  [ON]": a label and a button that shows the value and switches it.
engine::Text& ToggleRow(SceneContext& c, GameObject& card, const std::string& name, const std::string& caption,
                        float y, std::function<void()> toggle, int size = 26) {
  Label(card, name, caption, {kLabelX, y}, 220, size);
  // The button fills the same span as a whole volume row: 252 wide around -140 runs from -266 to
  // -14, the outer edges of the minus and plus buttons.
  engine::Button& button = AddButton(c, card, name, "", {-140, y}, std::move(toggle), Style::Secondary, {252, 60});
  return Value(button.gameObject(), "Value", {0, 0}, 140);
}

// One page of key rows under `parent`; each row's widgets go on the page's list.
void AddControlPage(SceneContext& c, GameObject& parent, SettingsPanel& panel,
                    const std::vector<std::string_view>& names, std::vector<GameObject*>& page) {
  float y = -110;
  for (std::string_view name : names) {
    // An owned copy, because the remap callback and the panel's Controls list both keep the name
    // after the loop ends.
    const std::string control(name);
    // "P2_Jump" reads "JUMP" on its player's page.
    std::string caption = control.substr(control.find('_') == std::string::npos ? 0 : control.find('_') + 1);
    // The character is taken as unsigned because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(caption.begin(), caption.end(), caption.begin(), [](unsigned char ch) { return std::toupper(ch); });
    // The label and the button are listed separately because the first page sits straight on the
    // card, with no object of its own that could be hidden as a whole.
    page.push_back(&Label(parent, control, caption, {110, y}, 150).gameObject());
    engine::Button& change = AddButton(c, parent, "Keys" + control, "", {330, y},
                                       [&panel, control] { panel.StartRemap(control); }, Style::Secondary, {280, 56});
    page.push_back(&change.gameObject());
    // Stored under the full control name, not the caption: both players' pages can show the same
    // caption. The text is a child of the button, so it needs no entry on the page's list.
    panel.Controls.push_back({control, &Value(change.gameObject(), "Value", {0, 0}, 270)});
    y += 66;
  }
}

void AddControlRows(SceneContext& c, GameObject& card, SettingsPanel& panel) {
  // The heading and the page button belong to no single page, so they go in KeyWidgets instead of
  // KeyPages.
  panel.KeyWidgets.push_back(&Title(card, "ControlsTitle", UiLayout::At(kCentre, {270, -170}, {440, 50}),
                                    "KEYS: PICK ONE, PRESS A KEY", 24, kSoft)
                                  .gameObject());
  AddControlPage(c, card, panel, GameControls::RemappableNames(), panel.KeyPages[0]);
  // The couch players' pages, and the button that turns the pages, on the heading's row.
  const engine::Scene::FingerprintEraScope era(c.scene, kTwoPlayerEra);
  // The era object above lives until the function returns, so the two couch pages and the page
  // button are created under it, but the heading and the first page are not. The name list must
  // hold at least eight entries: player 0 takes 0 to 3 and player 1 takes 4 to 7.
  const std::vector<std::string_view>& couch = GameControls::TwoPlayerNames();
  for (std::size_t player = 0; player < 2; ++player) {
    GameObject& page = ui::CreateObject(card, player == 0 ? "KeysP1" : "KeysP2", UiLayout::Fill());
    AddControlPage(c, page, panel, {couch.begin() + 4 * player, couch.begin() + 4 * (player + 1)},
                   panel.KeyPages[player + 1]);
  }
  engine::Button& turn =
      AddButton(c, card, "KeysPage", "", {330, -225}, [&panel] { panel.NextKeyPage(); }, Style::Go, {280, 50});
  panel.KeyPageValue = &Value(turn.gameObject(), "Value", {0, 0}, 270);
  panel.KeyWidgets.push_back(&turn.gameObject());
}

// "Reset progress?" over the panel: coins, pieces and the tournament start over, the settings stay.
void AddResetQuestion(SceneContext& c, GameObject& root, SettingsPanel& panel) {
  // Parented to the root, not the card, so its dimming covers the whole panel and it is hidden
  // whenever the root is.
  GameObject& question = ui::CreateObject(root, "ResetQuestion", UiLayout::Fill());
  Dim(question);
  GameObject& card = Card(c, question, {0, 0}, {660, 400});
  Title(card, "Title", UiLayout::At(kCentre, {0, -120}, {600, 70}), "RESET PROGRESS?", 48, kGold);
  Title(card, "Text", UiLayout::At(kCentre, {0, -50}, {600, 44}), "Coins, pieces, tournament and missions", 26,
        kSoft);
  Title(card, "Text2", UiLayout::At(kCentre, {0, -12}, {600, 44}), "start over. Sound and keys stay.", 26, kSoft);
  AddButton(c, card, "Confirm", "RESET", {-150, 100}, [&panel] { panel.ResetProgress(); }, Style::Danger,
            {250, 92});
  AddButton(c, card, "Cancel", "KEEP", {150, 100}, [&panel] { panel.CancelReset(); }, Style::Primary, {250, 92});
  question.SetActive(false);
  panel.ResetQuestion = &question;
}

// Opened from the home screen's slide-out panel and from the pause screen, on its card under QUIT.
void AddOpeners(SceneContext& c) {
  GameManager& manager = *c.manager;
  engine::Scene& scene = c.scene;
  const auto open = [&scene] { SettingsPanel::OpenIn(scene); };
  // Without the slide-out panel the MORE button is simply left out.
  if (manager.Anim_Setting)
    AddButton(c, manager.Anim_Setting->gameObject(), "MoreSettings", "MORE", {0, 150}, open, Style::Secondary,
              {110, 80});
  // Looks only at screens already registered, so the pause screen must be built before the
  // settings panel. Its button is made later, in the callback, which keeps a reference to c, so
  // the context must still be alive then.
  for (hoopduel::GameScreen* screen : manager.Screens)
    if (screen->typeScreen == ScreenId::Pause)
      screen->gameObject().BuildBeforeShown([&c, screen, open] {
        AddButton(c, screen->gameObject(), "Settings", "SETTINGS", {0, 95}, open, Style::Secondary, {360, 90});
      });
}

}  // namespace

void BuildSettingsPanel(SceneContext& c) {
  GameObject& canvas = ui::CreateCanvas(c.scene, "SettingsCanvas", kSettingsOrder).gameObject();
  // The component sits on the canvas and not on the root it controls, so switching the root off
  // does not switch off the component's own object.
  auto& panel = canvas.AddComponent<SettingsPanel>();
  GameObject& root = ui::CreateObject(canvas, "Settings", UiLayout::Fill());
  panel.Panel = &root;
  Dim(root);
  GameObject& card = Card(c, root, {0, 0}, {1040, 600});
  Title(card, "Title", UiLayout::At(kCentre, {0, -240}, {600, 80}), "SETTINGS", 60, kGold);
  panel.MusicValue = &StepRow(c, card, "MUSIC", -130, [&panel](float d) { panel.StepMusic(d); });
  panel.SoundValue = &StepRow(c, card, "SOUND", -60, [&panel](float d) { panel.StepSound(d); });
  panel.FullscreenValue = &ToggleRow(c, card, "Fullscreen", "FULLSCREEN", 10, [&panel] { panel.ToggleFullscreen(); });
  panel.ReduceMotionValue =
      &ToggleRow(c, card, "ReduceMotion", "REDUCE MOTION", 70, [&panel] { panel.ToggleReduceMotion(); }, 22);
  Title(card, "ReduceMotionLabel2", UiLayout::At(kCentre, {kLabelX, 94}, {220, 30}), "AND FLASHES", 20, kSoft);
  AddButton(c, card, "Reset", "RESET PROGRESS", {-250, 160}, [&panel] { panel.AskResetProgress(); },
            Style::Danger, {420, 70});
  AddControlRows(c, card, panel);
  AddButton(c, card, "Back", "BACK", {0, 235}, [&panel] { panel.Close(); }, Style::Primary, {300, 80});
  AddResetQuestion(c, root, panel);
  root.SetActive(false);
  AddOpeners(c);
}

}  // namespace hoopduel::app
