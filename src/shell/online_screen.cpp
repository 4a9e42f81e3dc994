/*
 * Runs the online panels by polling: each Update reads the keys, takes one status from the
 * OnlinePlay service and derives the texts, the fighters and the music hold from it. The methods
 * behind the keys pass a request to the service and switch the panel at once; how the request
 * fared is seen only in later statuses. The panel is this screen's own state and the stage is the
 * service's, and Update brings them together when the match's menu opens or closes. Which way a
 * session began is remembered for its wording and for the way back.
 */
#include "shell/online_screen.hpp"

#include "actors/game_controls.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/net/room_code.hpp"
#include "shell/audio_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {
namespace {

using Stage = OnlineStatus::Stage;

// The keyboard's letters and digits, with the sign each types.
char SignOf(engine::KeyCode key) {
  const int index = static_cast<int>(key);
  // Relies on the letters, and likewise the digits, being an unbroken run in KeyCode: C lies two
  // past A, so it gives 'A' + 2, which is 'C'. Other keys give 0, which the caller takes as "types
  // nothing".
  if (key >= engine::KeyCode::A && key <= engine::KeyCode::Z)
    return static_cast<char>('A' + index - static_cast<int>(engine::KeyCode::A));
  if (key >= engine::KeyCode::Num0 && key <= engine::KeyCode::Num9)
    return static_cast<char>('0' + index - static_cast<int>(engine::KeyCode::Num0));
  return 0;
}

// A negative ping means not measured yet and gives no words; 48 gives "PING 48 MS".
std::string PingWords(int pingMs) { return pingMs < 0 ? "" : "PING " + std::to_string(pingMs) + " MS"; }

// The status is shown anew every frame, so the label is written only when its words really change.
void SetText(engine::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

OnlinePlay* OnlineScreen::Play() const { return scene().Service<OnlinePlay>(); }

void OnlineScreen::EventOpen() {
  if (GameManager* manager = scene().Service<GameManager>()) {
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
  OnlinePlay* play = Play();
  // The screen opens on the choice unless a session is under way.
  if (!play || play->Status().stage == Stage::Idle) Show(Panel::Choice);
  SetText(ServerText, play ? "SERVER " + play->Server() : "THIS RUN OF THE GAME OFFERS NO ONLINE PLAY");
}

void OnlineScreen::Show(Panel panel) {
  // Changed nowhere else, which keeps panel_ in step with the panel on show.
  panel_ = panel;
  if (ChoicePanel) ChoicePanel->SetActive(panel == Panel::Choice);
  if (TypingPanel) TypingPanel->SetActive(panel == Panel::Typing);
  if (SessionPanel) SessionPanel->SetActive(panel == Panel::Session);
  if (MenuPanel) MenuPanel->SetActive(panel == Panel::Menu);
  for (engine::GameObject* piece : Surroundings) piece->SetActive(panel != Panel::Menu);
}

void OnlineScreen::CreateRoom() {
  OnlinePlay* play = Play();
  if (!play) return;
  // Set before the session panel shows, as the words for the Waiting stage and the step Back takes
  // depend on it.
  joining_ = false;
  play->CreateRoom();
  Show(Panel::Session);
}

void OnlineScreen::StartTyping() {
  typed_.clear();
  SetText(TypedText, "");
  Show(Panel::Typing);
}

void OnlineScreen::Type(char sign) {
  // Only the normalized sign is stored, and none past the full length, so Join needs to check
  // nothing but the length.
  const auto canonical = engine::net::NormalizeRoomCodeSign(sign);
  if (!canonical || typed_.size() >= engine::net::kRoomCodeLength) return;
  typed_ += *canonical;
  SetText(TypedText, typed_);
}

void OnlineScreen::Erase() {
  if (!typed_.empty()) typed_.pop_back();
  SetText(TypedText, typed_);
}

void OnlineScreen::Join() {
  OnlinePlay* play = Play();
  if (!play || typed_.size() != engine::net::kRoomCodeLength) return;
  joining_ = true;
  play->JoinRoom(typed_);
  Show(Panel::Session);
}

void OnlineScreen::Resume() {
  // The service has to be told as well: while the status still says menuOpen, the next Update
  // would bring the menu panel back.
  if (OnlinePlay* play = Play()) play->CloseMenu();
  Show(Panel::Session);
}

void OnlineScreen::LeaveMatch() {
  if (OnlinePlay* play = Play()) play->LeaveMatch();
  Show(Panel::Session);
}

void OnlineScreen::Back() {
  GameManager* manager = scene().Service<GameManager>();
  // Comes before the session case, so that going back from the menu returns to the match instead
  // of cancelling it.
  if (panel_ == Panel::Menu) return Resume();
  if (panel_ == Panel::Typing) return Show(Panel::Choice);
  if (panel_ == Panel::Session) {
    OnlinePlay* play = Play();
    // Read before Cancel, which returns the status to Idle and would hide that the match had
    // ended.
    const bool ended = play && play->Status().stage == Stage::Over;
    if (play) play->Cancel();
    // A session given up early leads back to where it began. A joiner finds the typed code still
    // there to correct, since only StartTyping clears it.
    if (!ended) return Show(joining_ ? Panel::Typing : Panel::Choice);
  }
  Show(Panel::Choice);
  if (manager) manager->OpenScreen(ScreenId::Home);
}

void OnlineScreen::Update() {
  // Keys come first, so the status below is taken after whatever they asked of the service.
  ReadKeys();
  OnlinePlay* play = Play();
  if (!play) return;
  const OnlineStatus status = play->Status();
  HoldMusic(status.stage == Stage::Starting || status.stage == Stage::Playing || status.stage == Stage::Checking);
  // The menu over the match goes with the match (which may end while it is open).
  const bool menu = status.stage == Stage::Playing && status.menuOpen;
  // Acts only on a mismatch, which leaves the choice and the keypad alone. If the match ends with
  // the menu open, menu is false while panel_ is still Menu, so the session panel returns.
  if (menu != (panel_ == Panel::Menu)) Show(menu ? Panel::Menu : Panel::Session);
  if (panel_ == Panel::Session) ShowStatus(status);
}

// The match online brings its own music: the menus' waits while it plays.
void OnlineScreen::HoldMusic(bool held) {
  // Update passes the wanted state every frame; stopping here when nothing changed gives one Pause
  // at the start and one Resume at the end.
  if (held == musicHeld_) return;
  musicHeld_ = held;
  auto* audio = scene().Service<AudioController>();
  if (!audio) return;
  if (held) audio->Pause("BG");
  else audio->Resume("BG");
}

void OnlineScreen::ReadKeys() {
  const auto* input = scene().Service<engine::Input>();
  if (!input) return;
  const GameControls& controls = GameControls::Of(scene());
  // The menu over the match closes on the key that opened it, as the pause screen does.
  if (controls.Back.Down(*input) || (panel_ == Panel::Menu && controls.Pause.Down(*input))) return Back();
  if (panel_ != Panel::Typing) return;
  // Signs are taken before Backspace and Enter, so the last sign and Enter pressed in the same
  // frame still join with the full code.
  for (int key = 0; key < static_cast<int>(engine::KeyCode::Count); ++key)
    if (const char sign = SignOf(static_cast<engine::KeyCode>(key));
        sign && input->GetKeyDown(static_cast<engine::KeyCode>(key)))
      Type(sign);
  if (input->GetKeyDown(engine::KeyCode::Backspace)) Erase();
  if (input->GetKeyDown(engine::KeyCode::Enter)) Join();
}

void OnlineScreen::ShowStatus(const OnlineStatus& status) {
  std::string code = status.room, state, detail = PingWords(status.pingMs);
  switch (status.stage) {
    // The panel shows as soon as a request is made, so a stage still at Idle reads as connecting.
    case Stage::Idle:
    case Stage::Connecting: state = "CONNECTING TO THE SERVER"; break;
    case Stage::Waiting:
      state = joining_ ? "JOINING THE ROOM" : "WAITING FOR THE OTHER PLAYER";
      // The ping follows the request, as in "GIVE THE OTHER PLAYER THIS CODE   PING 48 MS"; a
      // joiner sees the ping alone.
      if (!joining_) detail = "GIVE THE OTHER PLAYER THIS CODE   " + detail;
      break;
    case Stage::Starting: state = "THE OTHER PLAYER IS IN: THE MATCH STARTS"; break;
    case Stage::Playing: state = "THE MATCH IS ON"; break;
    case Stage::Checking: state = "THE SERVER CHECKS THE MATCH"; break;
    case Stage::Over:
      code = status.message;
      state = status.score;
      detail = "";
      break;
    case Stage::Failed:
      code = "";
      state = status.message;
      detail = "";
      break;
  }
  SetText(CodeText, code);
  SetText(StateText, state);
  SetText(DetailText, detail);
  if (HomeButton) HomeButton->SetActive(status.stage == Stage::Over);
  ShowLooks(status);
}

void OnlineScreen::ShowLooks(const OnlineStatus& status) {
  const bool shown = status.looks && status.stage != Stage::Failed;
  for (std::size_t side = 0; side < Fighters.size(); ++side) {
    if (Fighters[side]) Fighters[side]->gameObject().SetActive(shown);
    if (FighterNames[side]) {
      FighterNames[side]->gameObject().SetActive(shown);
      // Index 0 is the room maker on the left. With side 1 the left name reads "THE OTHER PLAYER"
      // and the right one "YOU".
      SetText(FighterNames[side], static_cast<int>(side) == status.side ? "YOU" : "THE OTHER PLAYER");
    }
  }
  // Past this line looks holds a value, so it can be dereferenced. shownLooks_ outlives hiding, so
  // the same pair shown again is not dressed twice.
  if (!shown || status.looks == shownLooks_) return;
  // Dressing repacks the fighter's pictures: once for each new pair of looks, not every frame.
  shownLooks_ = status.looks;
  for (std::size_t side = 0; side < Fighters.size(); ++side)
    if (Fighters[side]) Fighters[side]->ApplySkin((*status.looks)[side]);
}

}  // namespace hoopduel
