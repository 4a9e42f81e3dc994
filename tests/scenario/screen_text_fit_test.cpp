// Every label on the finished menu and match screens, drawn with the game's own fonts, fits the rectangle it
// was laid out in: no title running past its card, no caption under a neighbour.
#include <functional>

#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget_path.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/settings_panel.hpp"

namespace hoopduel::testing {
namespace {

class ScreenTextFitTest : public GameFixture {
 protected:
  void SetUp() override {
    fonts = &rasterizer;
    GameFixture::SetUp();
    ReachHome();
  }
  // "Screen/Object: 'text' is W px in a R px box" for every shown label wider than its box.
  std::vector<std::string> Overflowing() {
    std::vector<std::string> found;
    for (const auto& object : scene().Objects()) {
      const auto* text = object->GetComponent<engine::Text>();
      const auto* rect = object->GetComponent<engine::RectTransform>();
      if (!text || !rect || text->text.empty() || !object->ActiveInHierarchy()) continue;
      const int width = rasterizer.Rasterize(text->text, text->fontSize, text->bold, engine::LineAlign::Center).width;
      const float box = rect->CanvasRect().size.x;
      if (static_cast<float>(width) > box + 2)
        found.push_back(object->Name() + ": '" + text->text + "' is " + std::to_string(width) + " px in a " +
                        std::to_string(static_cast<int>(box)) + " px box");
    }
    return found;
  }
  engine::SdlFontRasterizer rasterizer;
};

TEST_F(ScreenTextFitTest, EveryLabelFitsItsBox) {
  struct Visit {
    const char* screen;
    std::function<void()> reach;
  };
  const Visit visits[] = {
      {"home with the settings column out",
       [&] {
         Click("TransSetting/Setting");
         Seconds(0.5f);
       }},
      {"settings", [&] { Click("TransSetting/Panel/MoreSettings"); }},
      {"missions",
       [&] {
         scene().Service<SettingsPanel>()->Close();
         manager().OpenScreen(ScreenId::Mission);
       }},
      {"lucky spin", [&] { manager().OpenScreen(ScreenId::LuckySpinScreen); }},
      {"daily reward", [&] { manager().OpenScreen(ScreenId::FreeReward); }},
      {"shop", [&] { manager().OpenScreen(ScreenId::Shop); }},
      {"tournament", [&] { manager().OpenScreen(ScreenId::Tournament); }},
      {"versus",
       [&] {
         manager().OpenScreen(ScreenId::Home);
         Frames(1);
         Click("Home/Play");
         Seconds(3.5f);
       }},
      {"pause",
       [&] {
         Click("Vs/TapToStart");
         Seconds(1);
         Click("Play/Pause");
       }},
      {"leave the tournament", [&] { manager().OpenSingle(ScreenId::QuitGame); }},
      {"result, lost",
       [&] {
         manager().OpenScreen(ScreenId::Play);
         EndMatch(0, 3);
       }},
      {"result, won",
       [&] {
         manager().OpenScreen(ScreenId::Play);
         EndMatch(12, 3);
       }},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.screen);
    visit.reach();
    Frames(2);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
  }
}

// The final score keeps clear of both names, whatever the score and the opponent.
TEST_F(ScreenTextFitTest, TheResultScoreNeverTouchesTheNames) {
  constexpr float kGap = 16;
  // The canvas rectangle the drawn letters of the label at `path` cover.
  const auto inked = [&](const std::string& path) {
    const engine::WidgetLookup found = engine::FindWidget(scene(), "ResultWindown/Card/" + path);
    const auto* text = found.widget->GetComponent<engine::Text>();
    const engine::Pixels ink = rasterizer.Rasterize(text->text, text->fontSize, text->bold, engine::LineAlign::Center);
    const engine::Vector2 size{static_cast<float>(ink.width), static_cast<float>(ink.height)};
    return engine::Rect{found.widget->GetComponent<engine::RectTransform>()->CanvasRect().Center() - size * 0.5f, size};
  };
  // How far apart two rectangles are: along the axis that parts them most (negative when they overlap).
  const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    const engine::Vector2 gap{std::max(a.min.x - b.Max().x, b.min.x - a.Max().x),
                              std::max(a.min.y - b.Max().y, b.min.y - a.Max().y)};
    return std::max(gap.x, gap.y);
  };
  const std::pair<int, int> scores[] = {{12, 3}, {4, 17}, {10, 9}, {88, 88}};
  for (int level = 0; level < static_cast<int>(match().CpuLevelPrefabs.size()); ++level) {
    match().PickCpuLevel(std::vector<int>{level});
    for (const auto& [player, cpu] : scores) {
      manager().OpenScreen(ScreenId::Play);
      EndMatch(player, cpu);
      const auto you = inked("NameP1"), score = inked("t_Match"), them = inked("NameP2");
      const std::string seen = "'" + engine::FindWidget(scene(), "ResultWindown/Card/NameP2").widget
                                         ->GetComponent<engine::Text>()->text + "' " + std::to_string(player) + "-" +
                               std::to_string(cpu);
      EXPECT_GE(apart(score, you), kGap) << seen;
      EXPECT_GE(apart(score, them), kGap) << seen;
    }
  }
}

}  // namespace
}  // namespace hoopduel::testing
