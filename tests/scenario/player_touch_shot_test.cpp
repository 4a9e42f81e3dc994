// A person's match through the on-screen buttons, held with the mouse: walk to the ball, pick it up, jump
// and shoot it in an arc at the CPU's hoop; and a thumb sliding from one move button to the other.
#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

// Canvas centres of the buttons (bottom corners of the 1280×720 screen).
constexpr engine::Vector2 kLeftButton{115, 605};
constexpr engine::Vector2 kRightButton{295, 605};
constexpr engine::Vector2 kJumpButton{985, 605};
constexpr engine::Vector2 kThrowButton{1165, 605};

class PlayerTouchShotTest : public GameFixture {
 protected:
  void Pointer(engine::InputEvent::Type type, engine::Vector2 at) {
    host->input().Inject({type, engine::KeyCode::None, at});
  }
};

TEST_F(PlayerTouchShotTest, WalkPickUpJumpAndShootAtTheCpusHoop) {
  using Type = engine::InputEvent::Type;
  StartPlaying();
  match().AI->gameObject().SetActive(false);  // the court to ourselves
  Player& player = *match().GetPlayer();
  Ball& ball = *match().GetBall();
  const float startX = player.transform().Position().x;

  Pointer(Type::PointerDown, kRightButton);
  ASSERT_TRUE(RunUntil([&] { return player.isBall; }, 4))
      << "never reached the ball: player at " << player.transform().Position().x << " ball at "
      << ball.transform().Position().x << ", " << ball.transform().Position().y << " walking " << player.isMoveRight;
  Pointer(Type::PointerUp, kRightButton);
  Frames(2);
  EXPECT_GT(player.transform().Position().x, startX + 1);
  EXPECT_FLOAT_EQ(player.Body->Velocity().x, 0) << "the walk lasts as long as the hold";

  Tap(kJumpButton);
  Frames(3);
  Tap(kThrowButton);
  ASSERT_TRUE(RunUntil([&] { return CountEvents("throw") == 1; }, 1)) << "the in-air shot never left";
  const float releaseX = ball.transform().Position().x;
  float apex = ball.transform().Position().y;
  ASSERT_TRUE(RunUntil([&] {
    apex = std::max(apex, ball.transform().Position().y);
    return ball.transform().Position().x > player.TargetHoop.x - 1.5f;
  }, 3)) << "the shot never got near the hoop";
  EXPECT_GT(ball.transform().Position().x, releaseX);
  EXPECT_GT(apex, player.TargetHoop.y + 1) << "an arc, not a line";
}

// A thumb rocks between the move buttons without lifting: the player runs the way of the button under it.
TEST_F(PlayerTouchShotTest, AThumbSlidingBetweenTheMoveButtonsTurnsThePlayer) {
  using Type = engine::InputEvent::Type;
  StartPlaying();
  match().AI->gameObject().SetActive(false);
  Player& player = *match().GetPlayer();
  Pointer(Type::PointerDown, kRightButton);
  Frames(20);
  EXPECT_GT(player.Body->Velocity().x, 0);
  Pointer(Type::PointerMove, kLeftButton);
  Frames(20);
  EXPECT_LT(player.Body->Velocity().x, 0) << "still running right after sliding onto the left button";
  Pointer(Type::PointerMove, kRightButton);
  Frames(20);
  EXPECT_GT(player.Body->Velocity().x, 0);
  Pointer(Type::PointerUp, kRightButton);
  Frames(2);
  EXPECT_FLOAT_EQ(player.Body->Velocity().x, 0);
}

}  // namespace
}  // namespace hoopduel::testing
