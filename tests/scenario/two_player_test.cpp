// A couch match for two players, through the real scene: the second player's seat and keys, his baskets and
// swings, the result that pays nothing, REPLAY, the way back to the CPU, and his stored look.
#include <algorithm>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "progression/mission_controller.hpp"
#include "progression/profile_data.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/match_screens.hpp"
#include "shell/result_screen.hpp"
#include "shell/settings_panel.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel::testing {
namespace {

using engine::KeyCode;

class TwoPlayerTest : public GameFixture {
 protected:
  Player& First() { return *match().GetPlayer(); }
  Player& Second() { return *dynamic_cast<Player*>(match().SecondPlayer); }
  float X(const Character& c) { return c.transform().Position().x; }

  void OpenVersus() {
    ReachHome();
    Click("Home/TwoPlayers");
    Frames(1);
    ASSERT_TRUE(Shown(ScreenId::Vs));
  }
  void StartTwoPlayerMatch() {
    OpenVersus();
    manager().OpenScreen(ScreenId::Play);
    ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 10)) << "play was never released";
  }
  void Hold(KeyCode key, bool down) {
    host->input().Inject({down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp, key, {}});
  }
  int Coins() { return Controller<ProfileData>().GetCoin(); }
};

TEST_F(TwoPlayerTest, TheSecondPlayerTakesTheRightHalfInTheAwayKitAndTheScreensNameBoth) {
  OpenVersus();
  EXPECT_TRUE(match().TwoPlayers());
  EXPECT_EQ(match().AI, match().SecondPlayer);
  EXPECT_EQ(Second().side, CourtSide::Right);
  const VsScreen& vs = Screen<VsScreen>();
  EXPECT_EQ(vs.TextHeader->text, "2 PLAYERS");
  EXPECT_EQ(vs.TextPlayer->text, "P1");
  EXPECT_EQ(vs.TextOpponent->text, "P2");
  EXPECT_EQ(vs.TextDevices[0]->text, "KEYS A D W S\nPAD: PRESS A BUTTON TO JOIN");
  EXPECT_EQ(vs.TextDevices[1]->text, "KEYS Left Right Up Down\nPAD: PRESS A BUTTON TO JOIN");
  manager().OpenScreen(ScreenId::Play);
  Frames(2);
  EXPECT_EQ(Screen<PlayScreen>().TextPlayer->text, "P1");
  EXPECT_EQ(Screen<PlayScreen>().TextOpponent->text, "P2");
}

// Each player has his own hand on the keyboard; both hold their keys at once and neither blocks the other.
TEST_F(TwoPlayerTest, EachPlayerWalksOnHisOwnKeysAndBothAtOnce) {
  StartTwoPlayerMatch();
  const float first = X(First()), second = X(Second());
  Hold(KeyCode::D, true);
  Hold(KeyCode::Left, true);
  Frames(20);
  EXPECT_GT(X(First()), first + 0.5f);
  EXPECT_LT(X(Second()), second - 0.5f);
  Hold(KeyCode::D, false);
  Hold(KeyCode::Left, false);
  Frames(2);
  const float stoodFirst = X(First()), stoodSecond = X(Second());
  // The single player's J and arrows steer nobody in a couch match.
  Hold(KeyCode::Right, true);
  Frames(10);
  EXPECT_FLOAT_EQ(X(First()), stoodFirst);
  EXPECT_GT(X(Second()), stoodSecond + 0.2f);
  Hold(KeyCode::Right, false);
  Press(KeyCode::Up);
  EXPECT_TRUE(CountEvents("player_jump") == 1 && !Second().isGround);
  EXPECT_TRUE(First().isGround);
}

// The first pad pressed joins the first free player, whichever number it has; each then steers only his own.
TEST_F(TwoPlayerTest, PadsJoinInTheOrderTheyArePressedAndEachSteersItsOwnPlayer) {
  const auto pad = [&](engine::InputEvent::Type type, int number, engine::PadButton button = engine::PadButton::None) {
    engine::InputEvent e{type};
    e.pad = number;
    e.button = button;
    host->input().Inject(e);
  };
  pad(engine::InputEvent::Type::PadConnected, 0);
  pad(engine::InputEvent::Type::PadConnected, 1);
  OpenVersus();
  pad(engine::InputEvent::Type::PadButtonDown, 1, engine::PadButton::East);
  Frames(1);
  pad(engine::InputEvent::Type::PadButtonDown, 0, engine::PadButton::East);
  Frames(1);
  const VsScreen& vs = Screen<VsScreen>();
  EXPECT_EQ(vs.TextDevices[0]->text, "KEYS A D W S\nPAD 2");
  EXPECT_EQ(vs.TextDevices[1]->text, "KEYS Left Right Up Down\nPAD 1");
  manager().OpenScreen(ScreenId::Play);
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 10));
  const float first = X(First()), second = X(Second());
  pad(engine::InputEvent::Type::PadButtonDown, 1, engine::PadButton::DpadRight);
  Frames(10);
  EXPECT_GT(X(First()), first + 0.2f);
  EXPECT_FLOAT_EQ(X(Second()), second);
  EXPECT_EQ(Second().controls->Device(), "keyboard, pad 1");

  // Pulled out mid-match: the match pauses, and the pad keeps its player when it comes back.
  pad(engine::InputEvent::Type::PadDisconnected, 1);
  Frames(2);
  EXPECT_TRUE(Shown(ScreenId::Pause));
  EXPECT_EQ(First().controls->Device(), "keyboard, pad 2");
}

TEST_F(TwoPlayerTest, ABasketInTheLeftHoopIsTheSecondPlayersAndHisSwingStunsTheFirst) {
  StartTwoPlayerMatch();
  // His shot drops straight through the left ring.
  Ball& ball = *match().GetBall();
  ball.LastHand = &Second();
  Second().type = BasketKind::Point_2;
  ball.transform().SetPosition(Second().TargetHoop + engine::Vector2{0, 1.2f});
  ball.Body->SetVelocity({});
  ASSERT_TRUE(RunUntil([&] { return CountEvents("basket") == 1; }, 3)) << "the ball found no ring";
  EXPECT_EQ(match().CpuPoints, 2);
  EXPECT_EQ(match().PlayerPoints, 0);

  ASSERT_TRUE(RunUntil([&] { return match().isPlaying && !match().roundScored; }, 10));
  Frames(30);
  // Face to face, the second player swings at the first.
  Second().transform().SetPosition({X(First()) + 0.6f, First().transform().Position().y});
  Frames(2);
  Press(KeyCode::Down);
  ASSERT_TRUE(RunUntil([&] { return CountEvents("swing_hit") == 1; }, 1)) << "the swing did not reach him";
  const auto hit = std::find_if(events.begin(), events.end(), [](const auto& e) { return e["event"] == "swing_hit"; });
  EXPECT_EQ((*hit)["key"], Player::Key_Stun);
}

// Both hands on a free ball in the same step: one of them holds it, and not always the one that comes later.
TEST_F(TwoPlayerTest, ABallBothPlayersReachInOneStepGoesToOneOfThemByACoinFlip) {
  StartTwoPlayerMatch();
  int second = 0;
  for (int round = 0; round < 40; ++round) {
    First().isBall = Second().isBall = false;
    First().CatchBall();
    Second().CatchBall();
    ASSERT_NE(First().isBall, Second().isBall) << "round " << round;
    second += Second().isBall;
    Frames(1);  // the next step: a catch then is no tie
  }
  EXPECT_GT(second, 5);
  EXPECT_LT(second, 35);
  First().isBall = false;
  Second().CatchBall();
  Frames(1);
  First().CatchBall();
  EXPECT_TRUE(First().isBall && !Second().isBall) << "a catch in a later step did not take the ball";
}

TEST_F(TwoPlayerTest, TheResultNamesTheWinnerPaysNothingCountsNoMissionAndReplaysTheCouchMatch) {
  StartTwoPlayerMatch();
  const int coins = Coins();
  const int missionEvents = CountEvents("mission");
  EndMatch(3, 7);
  ASSERT_TRUE(Shown(ScreenId::ResultScreen));
  const ResultScreen& result = Screen<ResultScreen>();
  EXPECT_EQ(result.WinLabel->text, "P2 WINS!");
  EXPECT_TRUE(result.NoReward->gameObject().ActiveInHierarchy());
  EXPECT_FALSE(result.Next->gameObject().ActiveInHierarchy());
  EXPECT_FALSE(result.Coins->ActiveInHierarchy());
  Frames(30);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(CountEvents("mission"), missionEvents);
  EXPECT_EQ(CountEvents("tournament"), 0);

  Click("ResultWindown/Card/PlayAgain");
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 10));
  EXPECT_TRUE(match().TwoPlayers());
  EXPECT_EQ(match().PlayerPoints + match().CpuPoints, 0);
}

// Back to a quick match: a CPU takes the right half again, and the single player's keys (arrows too) are his.
TEST_F(TwoPlayerTest, AQuickMatchAfterACouchMatchBringsBackTheCpuAndTheSinglePlayersKeys) {
  StartTwoPlayerMatch();
  manager().OpenScreen(ScreenId::Home);
  Frames(1);
  Click("Home/Play");
  Frames(1);
  EXPECT_FALSE(match().TwoPlayers());
  EXPECT_EQ(match().SecondPlayer, nullptr) << "the second player stays on court";
  EXPECT_EQ(First().controls, nullptr);
  manager().OpenScreen(ScreenId::Play);
  ASSERT_TRUE(RunUntil([&] { return CountEvents("play_released") == 2; }, 10));
  const float first = X(First());
  Hold(KeyCode::Right, true);
  Frames(10);
  EXPECT_GT(X(First()), first + 0.2f);
}

// A key taken for one couch player leaves the other (he gets the key it replaced), and steers at once.
TEST_F(TwoPlayerTest, RemappingOnePlayersKeyNeverSharesItWithTheOther) {
  ReachHome();
  SettingsPanel& panel = Controller<SettingsPanel>();
  panel.Open();
  panel.StartRemap("P2_Jump");
  Press(KeyCode::W);
  EXPECT_EQ(store.GetString("Keys_P2_Jump"), "W");
  EXPECT_EQ(store.GetString("Keys_P1_Jump"), "Up");
  panel.StartRemap("P1_Swing");
  Press(KeyCode::P);  // the pause key is nobody's move: pausing keeps Escape
  EXPECT_EQ(store.GetString("Keys_P1_Swing"), "P");
  EXPECT_EQ(store.GetString("Keys_Pause"), "Escape start");
  panel.Close();

  manager().OpenScreen(ScreenId::Home);
  Frames(1);
  Click("Home/TwoPlayers");
  Frames(1);
  manager().OpenScreen(ScreenId::Play);
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 10));
  Press(KeyCode::W);
  EXPECT_FALSE(Second().isGround) << "player 2's new key does not jump";
  EXPECT_TRUE(First().isGround);
}

TEST_F(TwoPlayerTest, TheSecondPlayersLookStepsThroughOwnedPiecesAndIsKeptInTheProfile) {
  OpenVersus();
  ProfileData& data = Controller<ProfileData>();
  EXPECT_EQ(data.SecondPlayerLook(), (CharacterDresser::Look{0, 1, -1, 1, -1}));
  VsScreen& vs = Screen<VsScreen>();
  vs.StepSecondPlayerPiece(1);  // a first run owns hands 0, 1 and 2
  vs.StepSecondPlayerPiece(3);
  vs.StepSecondPlayerPiece(3);
  vs.StepSecondPlayerPiece(0);  // and head 0 only: the step stays there
  EXPECT_EQ(data.SecondPlayerLook(), (CharacterDresser::Look{0, 2, -1, 0, -1}));
  EXPECT_EQ(store.GetString(std::string(ProfileData::Key_Player2_Look)), "0 2 -1 0 -1");
  EXPECT_EQ(data.OpponentLook, data.SecondPlayerLook()) << "the versus fighter shows another look";

  // A tap on one of his buttons, once the screen waits for a tap to start, picks and does not start the match.
  ASSERT_TRUE(RunUntil([&] { return vs.TapToStart->ActiveSelf(); }, 10));
  Click("Vs/P2Look/Hand");
  Frames(2);
  EXPECT_EQ(data.SecondPlayerLook().at(1), 0) << "the tap did not step the hand";
  EXPECT_TRUE(Shown(ScreenId::Vs)) << "the tap on HAND started the match";
  Click("Vs/TapToStart");
  Frames(2);
  EXPECT_TRUE(Shown(ScreenId::Play));

  // A record that does not read, or names a piece the catalogue lacks, gives the default look.
  for (const char* damaged : {"0 2", "0 2 -1 0 -1 7", "zero", "0 999 -1 0 -1"}) {
    store.SetString(std::string(ProfileData::Key_Player2_Look), damaged);
    EXPECT_EQ(data.SecondPlayerLook(), (CharacterDresser::Look{0, 1, -1, 1, -1})) << damaged;
  }
}

}  // namespace
}  // namespace hoopduel::testing
