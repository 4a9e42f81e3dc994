// The ONLINE screen through the real scene, with a stand-in for the program's online play: a code typed on the
// keyboard and on the keypad, the session's stages and failures as the player reads them, BACK and HOME, the
// match's menu over the match; and the relay client's problems put in the player's words.
#include "app/online/online_lobby.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/audio_controller.hpp"
#include "progression/profile_data.hpp"
#include "shell/online_screen.hpp"

namespace hoopduel::testing {
namespace {

using engine::KeyCode;
using Stage = OnlineStatus::Stage;

// Records what the screen asks, and answers with the status the test sets.
class ScriptedOnlinePlay final : public OnlinePlay {
 public:
  std::string Server() const override { return "ws://example.test:7480"; }
  void CreateRoom() override { asked.push_back("create"); }
  void JoinRoom(const std::string& code) override { asked.push_back("join " + code); }
  void Cancel() override {
    asked.push_back("cancel");
    status = {};
  }
  void CloseMenu() override {
    asked.push_back("close menu");
    status.menuOpen = false;
  }
  void LeaveMatch() override {
    asked.push_back("leave match");
    status.menuOpen = false;
  }
  OnlineStatus Status() const override { return status; }

  std::vector<std::string> asked;
  OnlineStatus status;
};

class OnlineScreenTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene().SetService<OnlinePlay>(&play);
    ReachHome();
    Click("Home/Online");
    Frames(1);
  }
  OnlineScreen& Online() { return Screen<OnlineScreen>(); }
  std::string Said(engine::Text* text) { return text ? text->text : "(no text)"; }

  ScriptedOnlinePlay play;
};

TEST_F(OnlineScreenTest, CreatingShowsTheCodeBigWhileWaitingAndBackGivesTheRoomUp) {
  ASSERT_TRUE(Shown(ScreenId::Online));
  EXPECT_EQ(Said(Online().ServerText), "SERVER ws://example.test:7480");
  Click("Online/Choice/Create");
  play.status = {Stage::Waiting, "7K2M9QXR4B", 23, "", ""};
  Frames(2);
  EXPECT_EQ(play.asked, std::vector<std::string>{"create"});
  EXPECT_EQ(Said(Online().CodeText), "7K2M9QXR4B");
  EXPECT_EQ(Said(Online().StateText), "WAITING FOR THE OTHER PLAYER");
  EXPECT_NE(Said(Online().DetailText).find("PING 23 MS"), std::string::npos);
  EXPECT_FALSE(Online().HomeButton->ActiveSelf());
  Press(KeyCode::Escape);
  EXPECT_EQ(play.asked.back(), "cancel");
  EXPECT_EQ(Online().Shown(), OnlineScreen::Panel::Choice);
  EXPECT_TRUE(Shown(ScreenId::Online));
}

// Keys and keypad type into one code: look-alikes read as the code's own signs, U is no sign, ten at most.
TEST_F(OnlineScreenTest, ACodeTypedOnKeysAndKeypadIsJoinedByItsCanonicalForm) {
  Click("Online/Choice/Join");
  Frames(1);
  for (KeyCode key : {KeyCode::O, KeyCode::L, KeyCode::U, KeyCode::I, KeyCode::Num7, KeyCode::X, KeyCode::Backspace})
    Press(key);
  EXPECT_EQ(Online().Typed(), "0117");
  for (const char* key : {"Online/Typing/KeyA", "Online/Typing/KeyZ", "Online/Typing/Key9"}) {
    Click(key);
    Frames(1);
  }
  Press(KeyCode::Enter);  // seven signs: not a code yet
  EXPECT_TRUE(play.asked.empty());
  for (KeyCode key : {KeyCode::B, KeyCode::C, KeyCode::D, KeyCode::E, KeyCode::F}) Press(key);
  EXPECT_EQ(Online().Typed(), "0117AZ9BCD");  // the eleventh and twelfth are left out
  Click("Online/Typing/Send");
  Frames(1);
  EXPECT_EQ(play.asked, std::vector<std::string>{"join 0117AZ9BCD"});
  EXPECT_EQ(Online().Shown(), OnlineScreen::Panel::Session);
}

// The match brings its own music: the menus' is paused from the pairing to the result.
TEST_F(OnlineScreenTest, TheMenusMusicWaitsWhileTheMatchPlays) {
  engine::AudioSource* music = nullptr;
  for (engine::AudioSource* source : Controller<AudioController>().Sounds)
    if (source->Clip() && source->Clip()->name == "BG") music = source;
  ASSERT_TRUE(music && music->IsPlaying() && !music->IsPaused());
  Click("Online/Choice/Create");
  for (Stage stage : {Stage::Starting, Stage::Playing, Stage::Checking}) {
    play.status.stage = stage;
    Frames(1);
    EXPECT_TRUE(music->IsPaused());
  }
  play.status = {Stage::Over, "7K2M9QXR4B", -1, "DRAW", "1 - 1"};
  Frames(1);
  EXPECT_FALSE(music->IsPaused());
}

// Once both players are in, both fighters stand in the looks the server passed on, the room maker's on the left,
// "YOU" over this player's, through the match to its result; a failure shows none.
TEST_F(OnlineScreenTest, BothFightersWearTheirLooksOnceBothPlayersAreIn) {
  Click("Online/Choice/Create");
  play.status = {Stage::Waiting, "7K2M9QXR4B", 23, "", ""};
  Frames(2);
  for (const auto* fighter : Online().Fighters) EXPECT_FALSE(fighter->gameObject().ActiveSelf());
  const std::array<std::array<int, 5>, 2> looks = {std::array{9, 6, 3, 7, 8}, std::array{11, 12, -1, 13, -1}};
  for (Stage stage : {Stage::Starting, Stage::Over}) {
    play.status = {stage, "7K2M9QXR4B", 23, "", "", looks, 1};
    Frames(2);
    if (stage == Stage::Starting) EXPECT_EQ(Said(Online().DetailText), "PING 23 MS");
    for (int side = 0; side < 2; ++side) {
      const CharacterPreview& fighter = *Online().Fighters[static_cast<std::size_t>(side)];
      ASSERT_TRUE(fighter.gameObject().ActiveSelf()) << side;
      const ProfileData& data = *scene().Service<ProfileData>();
      const auto& look = looks[static_cast<std::size_t>(side)];
      EXPECT_EQ(fighter.HeadSprite, data.Catalogue.PictureOf(data.Catalogue.Heads, look[0])) << side;
      EXPECT_EQ(fighter.LegSprite, data.Catalogue.PictureOf(data.Catalogue.Leg, look[3])) << side;
      EXPECT_EQ(Said(Online().FighterNames[static_cast<std::size_t>(side)]), side == 1 ? "YOU" : "THE OTHER PLAYER");
    }
  }
  play.status = {Stage::Failed, "", -1, "THE CONNECTION TO THE SERVER DROPPED", "", looks, 1};
  Frames(2);
  for (const auto* fighter : Online().Fighters) EXPECT_FALSE(fighter->gameObject().ActiveSelf());
}

TEST_F(OnlineScreenTest, AFailureIsSaidPlainlyAndTheEndLeadsHome) {
  Click("Online/Choice/Create");
  play.status = {Stage::Failed, "", -1, "NO SERVER AT ws://example.test:7480", ""};
  Frames(2);
  EXPECT_EQ(Said(Online().StateText), "NO SERVER AT ws://example.test:7480");
  EXPECT_EQ(Said(Online().CodeText), "");
  Click("Online/Back");
  Frames(1);
  EXPECT_EQ(Online().Shown(), OnlineScreen::Panel::Choice);

  Click("Online/Choice/Create");
  play.status = {Stage::Over, "7K2M9QXR4B", -1, "YOU WIN", "3 - 2"};
  Frames(2);
  EXPECT_EQ(Said(Online().CodeText), "YOU WIN");
  EXPECT_EQ(Said(Online().StateText), "3 - 2");
  ASSERT_TRUE(Online().HomeButton->ActiveSelf());
  Click("Online/Session/Home");
  Frames(1);
  EXPECT_TRUE(Shown(ScreenId::Home));
}

// The pause button opens the menu over the match: only its panel shows, RESUME and the keys that pause close it,
// LEAVE leaves, and a match that ends meanwhile shows its result.
TEST_F(OnlineScreenTest, TheMatchsMenuResumesOnItsButtonOrKeysLeavesAndGivesWayToTheResult) {
  Click("Online/Choice/Create");
  const auto menuShown = [this] {
    play.status = {Stage::Playing, "7K2M9QXR4B", 23, "", "", std::nullopt, 0, true};
    Frames(1);
    bool alone = Online().Shown() == OnlineScreen::Panel::Menu && !Online().Surroundings.empty();
    for (engine::GameObject* piece : Online().Surroundings) alone = alone && !piece->ActiveSelf();
    return alone;
  };
  const auto closedBy = [this](const std::string& asked) {
    return !play.asked.empty() && play.asked.back() == asked && Online().Shown() == OnlineScreen::Panel::Session &&
           Online().Surroundings.front()->ActiveSelf();
  };
  ASSERT_TRUE(menuShown());
  Click("Online/Menu/Resume");
  Frames(1);
  EXPECT_TRUE(closedBy("close menu"));
  for (KeyCode key : {KeyCode::Escape, KeyCode::P}) {
    ASSERT_TRUE(menuShown());
    Press(key);
    EXPECT_TRUE(closedBy("close menu")) << engine::KeyName(key);
  }
  ASSERT_TRUE(menuShown());
  Click("Online/Menu/Leave");
  Frames(1);
  EXPECT_TRUE(closedBy("leave match"));
  ASSERT_TRUE(menuShown());
  play.status = {Stage::Over, "7K2M9QXR4B", -1, "YOU LOSE", "YOU LEFT THE MATCH"};
  Frames(1);
  EXPECT_EQ(Online().Shown(), OnlineScreen::Panel::Session);
  EXPECT_EQ(Said(Online().CodeText), "YOU LOSE");
}

TEST(OnlineProblemWords, TheRelayClientsProblemsReadAsThePlayersWords) {
  const std::string server = "ws://127.0.0.1:7480";
  struct Case {
    std::string problem;
    bool reached;
    std::string words;
  };
  const Case cases[] = {
      {"the connection failed: Connection refused", false, "NO SERVER AT ws://127.0.0.1:7480"},
      {"the server refused: no room with the code 7K2M9QXR4B is waiting for a player", true, "NO ROOM WITH THIS CODE"},
      {"the server refused: the server runs hoopduel 0.9 and the client hoopduel 1.0", false,
       "THE SERVER RUNS ANOTHER VERSION OF THE GAME"},
      {"the server refused: this server speaks relay protocol 2, the client 3", true,
       "THE SERVER RUNS ANOTHER VERSION OF THE GAME"},
      {"the server refused: the client's configuration differs from the server's (fingerprint 1, the server's 2)", true,
       "THE SERVER RUNS ANOTHER VERSION OF THE GAME"},
      {"lost the connection to the server: the server closed the connection", true,
       "THE CONNECTION TO THE SERVER DROPPED"},
      {"the other player left", true, "THE OTHER PLAYER LEFT"},
      {"the server did not answer within 10 s", true, "THE SERVER AT ws://127.0.0.1:7480 DOES NOT ANSWER"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ProblemInPlayersWords(c.problem, server, c.reached), c.words) << c.problem;
}

}  // namespace
}  // namespace hoopduel::testing
