#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {

void GameFixture::SetUp() {
  host = std::make_unique<app::GameHost>(Assets());
  host->scene().random().Seed(1234);
  ads.AnswerAtOnce(true);
  host->Install({renderer, audio, ads, store});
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
  ASSERT_TRUE(RunUntil([&] { return CountEvents("screen_open") >= 2; }, 10)) << "home never opened";
  match().SelectAI();
  manager().OpenScreen(TypeScreen::Play);
}

void GameFixture::StartPlaying() {
  StartQuickMatch();
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 10)) << "play was never released";
}

int GameFixture::CountEvents(const std::string& kind) const {
  int n = 0;
  for (const auto& e : events) n += e["event"] == kind;
  return n;
}

}  // namespace hoopduel::testing
