/*
 * Builds a whole game for one test and drives it by stepped frames, injected input and direct
 * calls to its controllers. SetUp wires the fixture's members into a new host and then builds the
 * scene; the other methods work on that host, so they need SetUp first. Time passes only as frames
 * are stepped, so limits given in seconds are game time, not wall time.
 */
#include "scenario/game_fixture.hpp"

#include "match/match_host.hpp"

#include <optional>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widget_path.hpp"

namespace hoopduel::testing {

void GameFixture::SetUp() {
  host = std::make_unique<app::GameHost>(Assets());
  // A fixed seed, set before Build, makes random draws repeat from run to run.
  host->scene().random().Seed(1234);
  // Video requests are answered at once as watched; a test that passes std::nullopt instead leaves
  // them waiting for FinishVideo.
  ads.AnswerAtOnce(true);
  host->Install({renderer, audio, ads, store, fonts});
  if (devices) host->scene().SetService<engine::InputDevices>(devices);
  // Attached before Build so that lines traced while the scene is built are kept too. Lines with
  // an "event" key stay parsed for CountEvents to look into.
  host->TraceTo([this](const engine::Trace::Json& line) {
    if (line.contains("event")) events.push_back(line);
    else samples.push_back(line.dump());
  });
  host->Build();
}

void GameFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) host->Frame(kFrame);
}

void GameFixture::Tap(engine::Vector2 canvasPoint) {
  using Type = engine::InputEvent::Type;
  // Press and release fall on separate frames, so a tap takes two frames.
  host->input().Inject({Type::PointerDown, engine::KeyCode::None, canvasPoint});
  Frames(1);
  host->input().Inject({Type::PointerUp, engine::KeyCode::None, canvasPoint});
  Frames(1);
}

void GameFixture::Press(engine::KeyCode key) {
  host->input().Inject({engine::InputEvent::Type::KeyDown, key, {}});
  Frames(1);
  host->input().Inject({engine::InputEvent::Type::KeyUp, key, {}});
  Frames(1);
}

void GameFixture::StartQuickMatch() {
  // The loading screen's opening is the first event, home's the second.
  ASSERT_TRUE(RunUntil([&] { return CountEvents("screen_open") >= 2; }, 10)) << "home never opened";
  match().PickCpuLevel();
  manager().OpenScreen(ScreenId::Play);
}

void GameFixture::StartPlaying() {
  StartQuickMatch();
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 10)) << "play was never released";
}

void GameFixture::Click(const char* path) {
  std::string error;
  const auto centre = engine::WidgetCentre(scene(), path, &error);
  // A failed ASSERT leaves only this method: the tap is skipped, but the calling test runs on.
  ASSERT_TRUE(centre) << error;
  Tap(*centre);
}

std::vector<std::string> GameFixture::Covering(const std::vector<std::string>& over,
                                               const std::vector<std::string>& under, float clearance) {
  const auto shownRect = [this](const std::string& path) -> std::optional<engine::Rect> {
    const engine::WidgetLookup found = engine::FindWidget(scene(), path);
    if (!found.shown) return std::nullopt;
    return found.widget->GetComponent<engine::RectTransform>()->CanvasRect();
  };
  std::vector<std::string> covering;
  for (const std::string& top : over)
    for (const std::string& bottom : under) {
      const auto a = shownRect(top);
      const auto b = shownRect(bottom);
      if (!a || !b) continue;
      // With clearance 5, a rectangle at (100, 100) sized 50 by 20 becomes one at (95, 95) sized
      // 60 by 30.
      const engine::Rect grown{a->min - engine::Vector2{clearance, clearance},
                               a->size + engine::Vector2{2 * clearance, 2 * clearance}};
      const engine::Rect overlap = grown.Intersect(*b);
      // Rectangles that merely share an edge overlap in no area and are not reported.
      if (overlap.size.x * overlap.size.y > 0) covering.push_back(top + " covers " + bottom);
    }
  return covering;
}

bool GameFixture::Shown(ScreenId type) const {
  for (const GameScreen* screen : manager().Screens)
    if (screen->typeScreen == type && screen->IsShown()) return true;
  return false;
}

void GameFixture::EndMatch(int playerPoints, int cpuPoints) {
  // The points go both on the controller and into the result, so the two agree.
  match().PlayerPoints = playerPoints;
  match().CpuPoints = cpuPoints;
  HostOf(scene())->MatchOver({playerPoints, cpuPoints});
  Frames(1);
}

int GameFixture::CountEvents(const std::string& kind) const {
  int n = 0;
  for (const auto& e : events) n += e["event"] == kind;
  return n;
}

}  // namespace hoopduel::testing
