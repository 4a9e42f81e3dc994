// A level whose behaviour script is broken cannot start a match: the player is told why, and the game goes on.
#include <fstream>

#include <unistd.h>

#include "engine/core/log.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {
namespace fs = std::filesystem;

class BrokenScriptTest : public GameFixture {
 protected:
  fs::path copy_ = fs::temp_directory_path() / ("hoopduel_broken_script_" + std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(copy_);
    fs::copy(HOOPDUEL_ASSET_DIR, copy_, fs::copy_options::recursive);
    // Whichever level the quick match draws, its script is broken.
    for (const auto& script : fs::directory_iterator(copy_ / "cpu"))
      std::ofstream(script.path(), std::ios::app) << "\nthis line has no equals sign\n";
    GameFixture::SetUp();
  }
  void TearDown() override {
    GameFixture::TearDown();
    fs::remove_all(copy_);
  }
  fs::path Assets() const override { return copy_; }
};

TEST_F(BrokenScriptTest, TheMatchIsRefusedWithTheFaultOnScreen) {
  engine::log::Capture log;
  StartQuickMatch();
  Seconds(1);
  ASSERT_EQ(CountEvents("opponent_refused"), 1);
  EXPECT_FALSE(match().isWaitingStart);
  EXPECT_FALSE(match().isPlaying);
  const auto& shown = manager().Screens;
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [](const GameScreen* s) { return s->typeScreen == ScreenId::Home && s->IsShown(); }));
  ASSERT_GT(manager().PopUpParent->transform().ChildCount(), 0u);
  EXPECT_TRUE(log.Contains(".txt:")) << "the developer gets file:line";
}

}  // namespace
}  // namespace hoopduel::testing
