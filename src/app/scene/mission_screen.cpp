// The mission screen: a scrolling list of mission cards, each with its title, progress bar and count, the coin
// reward, and the claim and doubled-claim buttons that appear when the bar is full. Rows come from missions.json.
#include "app/scene/menu_screens.hpp"
#include "app/scene/screen_kit.hpp"
#include "progression/mission_controller.hpp"
#include "progression/mission_screen.hpp"

namespace hoopduel::app {
namespace {

using namespace kit;
namespace ui = engine::ui;

constexpr Vector2 kRowSize{1000, 100};

// A title read from its left edge; its shadow follows the alignment.
engine::Text& LeftTitle(GameObject& parent, const std::string& name, const UiLayout& layout, int size) {
  engine::Text& label = Title(parent, name, layout, "", size);
  // The text is created empty and re-aligned afterwards. TextShadow copies text and alignment on
  // every late update, so the shadow needs no second change here.
  label.alignment = engine::TextAnchor::MiddleLeft;
  return label;
}

MissionRow& BuildRow(SceneContext& c, GameObject& list, int id, const MissionRowConfig& config) {
  GameObject& row = Picture(c, list, "Mission" + std::to_string(id), "ui_panel.svg",
                            UiLayout::At(kTop, {0, 0}, kRowSize)).gameObject();
  // The pivot is the middle of the top edge, so a row's y is where its top starts. Every row is
  // built at {0, 0}; the spacing comes from the pitch handed to the screen.
  row.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
  auto& mission = row.AddComponent<MissionRow>();
  mission.id = id;
  mission.Title = config.Title;
  mission.reward = config.reward;
  mission.StageUses = config.StageUses;
  // One counter per entry of StageUses, all at zero, so the two lists can be walked with the same
  // index.
  mission.StageUsesGiven.assign(config.StageUses.size(), 0);

  mission.text_Mission = &LeftTitle(row, "text_Mission", UiLayout::At(kCentre, {-220, -20}, {520, 44}), 24);
  Picture(c, row, "BarBack", "ui_pill.svg", UiLayout::At(kCentre, {-280, 24}, {400, 30}));
  // The fill is smaller than its 400 by 30 track: 376 by 14 leaves 12 pixels at each end and 8
  // above and below.
  mission.ProgressBar =
      &ui::CreateImage(row, "Img_Process", UiLayout::At(kCentre, {-280, 24}, {376, 14}), {1, 0.62f, 0.16f, 1});
  mission.ProgressBar->fillAmount = 0;
  mission.progressText =
      &Title(row, "textProcessMission", UiLayout::At(kCentre, {-20, 24}, {110, 36}), "0/1", 26, kSoft);

  // The reward and both claim buttons stay inside the row's border.
  Picture(c, row, "CoinIcon", "coin.svg", UiLayout::At(kCentre, {70, 0}, {50, 50}));
  mission.text_Reward = &Title(row, "text_Reward", UiLayout::At(kCentre, {135, 0}, {80, 50}), "0", 34, kGold);
  // From the coin rightwards the pieces span 45 to 95, 95 to 175, 185 to 315 and 330 to 470,
  // inside the half width of 500. Widening one means moving its neighbours.
  mission.ClaimButton =
      &AddButton(c, row, "Claim", "CLAIM", {250, 0}, [&mission] { mission.Claim(); }, Style::Go, {130, 72});
  mission.VideoClaimButton = &AddButton(c, row, "ClaimX2", "x2 VIDEO", {400, 0}, [&mission] { mission.ClaimReward(); },
                                        Style::Primary, {140, 72});
  return mission;
}

}  // namespace

void BuildMissions(SceneContext& c) {
  auto& screen = AddScreen<MissionScreen>(c, ScreenId::Mission);
  GameObject& root = screen.gameObject();
  Backdrop(c, root);
  Title(root, "Title", UiLayout::At(kTop, {0, 62}, {600, 80}), "MISSIONS", 64, kGold);
  GameManager& manager = *c.manager;
  AddButton(c, root, "Home", "HOME", {540, -300}, [&manager] { manager.OpenScreen(ScreenId::Home); }, Style::Secondary,
            {170, 76});

  const MissionsConfig& config = c.config.missions;
  // The content is as tall as all rows together: with a pitch of 110, ten missions give 1100
  // pixels behind a window of 570.
  const float listHeight = config.rowPitch * static_cast<float>(config.missions.size());
  screen.Content = &ui::CreateScrollView(root, "List", UiLayout::At(kTop, {0, 138}, {1040, 570}),
                                         {0, 0, 0, 0}, {1040, listHeight});
  screen.RowPitch = config.rowPitch;
  GameObject& list = screen.Content->content->gameObject();
  // Without a controller in the scene the rows are still built, but nothing is registered.
  auto* missions = c.scene.FindObjectOfType<MissionController>();
  // The id is the mission's index in the configuration, and rows are appended in that same order,
  // so reordering the configuration changes the ids.
  for (std::size_t id = 0; id < config.missions.size(); ++id) {
    MissionRow& row = BuildRow(c, list, static_cast<int>(id), config.missions[id]);
    if (missions) missions->ListItemMission.push_back(&row);
  }
}

}  // namespace hoopduel::app
