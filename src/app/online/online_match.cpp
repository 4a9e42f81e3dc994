/*
 * Plays a two-player match by running the whole game scene, one fixed frame a tick, from a seed
 * and a pair of inputs. The constructor runs the game to its home screen, seats the second player
 * and puts both players on set buttons; Step then fills those buttons and runs one frame. The
 * scene answers through its trace events, which Game::Listen watches for the home screen and the
 * final score. The local side's keys and fingers are read outside the scene and become bits, which
 * have to come back through Step to move a player.
 */
#include "app/online/online_match.hpp"

#include <fstream>
#include <stdexcept>

#include "actors/game_controls.hpp"
#include "actors/player.hpp"
#include "app/game_host.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/fingerprint.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/ui/pointer_feed.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widget_path.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "shell/controls_help.hpp"
#include "shell/game_manager.hpp"
#include "shell/match_screens.hpp"
#include "shell/touch_buttons_view.hpp"

namespace hoopduel::app {
namespace {

using engine::rollback::Input;

// Flags that are or-ed together. Both sides must give each bit the same meaning, since the input
// travels as this number: starting to walk left while jumping is 1 + 4 + 16 = 21.
enum ButtonBit : Input { LeftHeld = 1, RightHeld = 2, LeftDown = 4, RightDown = 8, JumpDown = 16, SwingDown = 32 };

// The loading screen fills its bar in a few seconds of game time; one that never opens the home screen is broken.
constexpr float kHomeScreenLimit = 20;

// The left player wears his look as the profile would, the right one his as a two-player match's second player.
void Wear(ProfileData& profile, const std::array<engine::net::PlayerLook, 2>& looks) {
  const engine::net::PlayerLook& left = looks[0];
  profile.SetHead(left[0]);
  profile.SetHand(left[1]);
  profile.SetItemHand(left[2]);
  profile.SetLeg(left[3]);
  profile.SetItemLeg(left[4]);
  profile.OpponentLook = looks[1];
}

// The single player's on-screen buttons, which the local player's fingers press online whichever side he plays.
enum OnScreen { WalkLeft, WalkRight, JumpButton, SwingButton, PauseButton, OnScreenCount };
// Indexed by OnScreen, so the paths must keep that enum's order.
constexpr const char* kOnScreenPaths[OnScreenCount] = {"Play/btn_Left", "Play/btn_Right", "Play/btn_Jump",
                                                       "Play/btn_Swing", "Play/Pause"};

// Online each side plays on its own screen: the single player's buttons, not a couch match's two sets.
void ShowSinglePlayersButtons(engine::Scene& scene) {
  // Run once the play screen is open and before the buttons' rectangles are read from it.
  for (GameScreen* screen : scene.Service<GameManager>()->Screens)
    if (auto* play = dynamic_cast<PlayScreen*>(screen)) {
      if (play->CouchButtons) play->CouchButtons->SetActive(false);
      for (engine::GameObject* single : play->SingleButtons) single->SetActive(true);
    }
}

}  // namespace

Input PackButtons(const SideButtons& b) {
  return (b.leftHeld ? LeftHeld : 0) | (b.rightHeld ? RightHeld : 0) | (b.leftDown ? LeftDown : 0) |
         (b.rightDown ? RightDown : 0) | (b.jumpDown ? JumpDown : 0) | (b.swingDown ? SwingDown : 0);
}

SideButtons UnpackButtons(Input input) {
  // The values fill SideButtons by position, so their order must follow its fields. Bits outside
  // the six are ignored, and 0 means nothing held or pressed.
  return {(input & LeftHeld) != 0,  (input & RightHeld) != 0, (input & LeftDown) != 0,
          (input & RightDown) != 0, (input & JumpDown) != 0,  (input & SwingDown) != 0};
}

// The game and what it runs on, in the order they must go: the backends outlive the host.
struct OnlineMatch::Game {
  engine::NullRenderer renderer;
  engine::NullAudioDevice audio;
  engine::AdvertsOff ads;
  engine::MemoryStore store;
  std::ofstream traceFile;
  GameHost host;
  // Stays null for a headless match, which is how Draw knows that it has nothing to do.
  engine::Renderer* shownOn = nullptr;
  SetButtons left{"online"}, right{"online"};
  bool homeOpen = false;
  std::optional<OnlineScore> ended;
  // The local player's pointers on the on-screen buttons (never part of the match's state).
  engine::PointerFeed pointers;
  // Read once, when the match is built; Touch compares the pointers with these rectangles.
  std::array<engine::Rect, OnScreenCount> onScreen{};
  // What was pressed at the previous Touch, so that a finger resting on a button counts as one
  // press only.
  std::array<bool, OnScreenCount> pressedBefore{};
  TouchButtonsView* touchView = nullptr;

  explicit Game(const GameData& data) : host(data) {}

  // Called by the host for each trace line, also when no trace file is open, because homeOpen and
  // ended are set nowhere else. In the closing event "player" is the left side's score and "cpu"
  // the right side's.
  void Listen(const engine::Trace::Json& line) {
    if (traceFile.is_open()) traceFile << line.dump() << '\n';
    const std::string event = line.value("event", "");
    if (event == "screen_open" && line.value("screen", "") == "Home") homeOpen = true;
    if (event == "match_end") ended = OnlineScore{line.value("player", 0), line.value("cpu", 0)};
  }
};

OnlineMatch::OnlineMatch(const GameData& data, std::uint64_t seed, const std::array<engine::net::PlayerLook, 2>& looks,
                         const std::string& tracePath, const MatchWindow* shown)
    : game_(std::make_unique<Game>(data)) {
  GameHost& host = game_->host;
  // Seeded before the scene is built, so that random numbers drawn while building and on the way
  // to the home screen are the same for everyone who plays this seed.
  host.scene().random().Seed(seed);
  // Both sides know their keys: no first-match overlay holds one side's countdown.
  game_->store.SetInt(ControlsHelp::Key_ControlsShown, 1);
  if (shown) {
    host.Install({shown->renderer, shown->audio, game_->ads, game_->store, &shown->fonts, &shown->pictures});
    game_->shownOn = &shown->renderer;
  } else {
    host.Install({game_->renderer, game_->audio, game_->ads, game_->store});
  }
  if (!tracePath.empty()) game_->traceFile.open(tracePath);
  // Attached before Build, so that the opening of the home screen cannot go by unheard. Events
  // alone are enough for Listen; the states are added only for a trace that is kept.
  host.TraceTo([this](const engine::Trace::Json& line) { game_->Listen(line); },
               tracePath.empty() ? TraceContent::EventsOnly : TraceContent::StatesAndEvents);
  // Frames are drawn by Draw, once a window frame, never by the ticks: a window's match steps as the server's
  // headless re-play does.
  host.ShowFrames(false);
  host.Build();
  const float step = host.config().match.fixedDeltaTime;
  // Counts game time in fixed steps and not by the wall clock, so a slow machine runs the same
  // number of frames as a fast one. With a step of 0.02 s the limit is about 1000 frames. None of
  // them count in ticks_.
  for (float t = 0; !game_->homeOpen && t < kHomeScreenLimit; t += step) host.Frame(step);
  auto* match = host.scene().Service<MatchController>();
  auto* manager = host.scene().Service<GameManager>();
  auto* profile = host.scene().Service<ProfileData>();
  if (!game_->homeOpen || !match || !manager || !profile)
    throw std::runtime_error("the game did not reach its home screen");
  Wear(*profile, looks);
  match->SeatSecondPlayer();
  // The CPU's seat must hold a Player once the second one is seated; anything else ends the
  // construction here.
  auto* second = dynamic_cast<Player*>(match->GetCPU());
  if (!second || !match->GetPlayer()) throw std::runtime_error("the scene has no second player");
  // From here both players read buttons that Step sets: `left` is side 0 and `right` is side 1, on
  // both machines.
  match->GetPlayer()->controls = &game_->left;
  second->controls = &game_->right;
  manager->OpenScreen(ScreenId::Play);
  ShowSinglePlayersButtons(host.scene());
  // A button whose widget or rectangle is not found is passed over and keeps its default
  // rectangle.
  for (int button = 0; button < OnScreenCount; ++button)
    if (const engine::GameObject* widget = engine::FindWidget(host.scene(), kOnScreenPaths[button]).widget)
      if (const auto* rect = widget->GetComponent<engine::RectTransform>())
        game_->onScreen[button] = rect->CanvasRect();
  if (const engine::GameObject* play = engine::FindWidget(host.scene(), "Play").widget)
    game_->touchView = play->GetComponent<TouchButtonsView>();
}

OnlineMatch::~OnlineMatch() = default;

std::string OnlineMatch::Save() const {
  throw std::logic_error("the online match cannot save its state: it plays in lockstep only");
}

void OnlineMatch::Load(const std::string&) {
  throw std::logic_error("the online match cannot load a state: it plays in lockstep only");
}

// Both inputs are in place before the frame runs, and the frame is one fixed step however much
// real time has passed. The same seed, looks and inputs are thus stepped in the same way on each
// side.
void OnlineMatch::Step(Input left, Input right) {
  game_->left.Set(UnpackButtons(left));
  game_->right.Set(UnpackButtons(right));
  game_->host.Frame(game_->host.config().match.fixedDeltaTime);
  ++ticks_;
  // Keeps the first score: further steps, or another match_end event, do not change the result
  // once it is set.
  if (!result_) result_ = game_->ended;
}

// Comparable only between matches that have been stepped the same number of ticks.
std::uint64_t OnlineMatch::Fingerprint() const { return GameStateFingerprint(game_->host.scene()); }

void OnlineMatch::TraceDesync(std::int64_t tick, std::uint64_t ours, std::uint64_t theirs) {
  engine::TraceEvent(game_->host.scene(), "desync",
                     {{"tick", tick}, {"ours", engine::HexWord(ours)}, {"theirs", engine::HexWord(theirs)}});
}

// Does not step the match, so a window may draw the same tick twice or pass over some.
void OnlineMatch::Draw(const std::function<void()>& over) {
  if (!game_->shownOn) return;
  game_->shownOn->BeginFrame();
  game_->host.engine().Draw();
  if (over) over();
  game_->shownOn->EndFrame();
}

// Call once for each tick read: presses are found by comparing with the previous call. All events
// are applied before the pointers are read, so the answer is the state after the tick's last
// event.
OnlineMatch::Touched OnlineMatch::Touch(const std::vector<engine::InputEvent>& events) {
  for (const engine::InputEvent& event : events) {
    game_->pointers.Apply(event);
    if (game_->touchView) game_->touchView->Notice(event);
  }
  std::array<bool, OnScreenCount> pressed{};
  for (const engine::PointerState& pointer : game_->pointers.ReadPointers())
    if (pointer.held || pointer.pressed)  // a tap within one tick counts as a press
      for (int button = 0; button < OnScreenCount; ++button)
        pressed[button] = pressed[button] || game_->onScreen[button].Contains(pointer.position);
  // A finger that lands on a button, or slides onto it, presses it.
  const auto now = [&](int button) { return pressed[button] && !game_->pressedBefore[button]; };
  // Walking reports both the hold and the press; jump, swing and pause report the press alone. A
  // finger kept on jump for three ticks gives one jump, and one sliding from left to right gives
  // right held and right down.
  const Touched touched{
      {pressed[WalkLeft], pressed[WalkRight], now(WalkLeft), now(WalkRight), now(JumpButton), now(SwingButton)},
      now(PauseButton)};
  // Stored only now, because `now` above still needed the previous state.
  game_->pressedBefore = pressed;
  return touched;
}

bool OnlineMatch::FinishTrace() {
  if (!game_->traceFile.is_open()) return true;
  // Flushed before the check, since a failed write of buffered lines would not show in the
  // stream's state until then.
  game_->traceFile.flush();
  return game_->traceFile.good();
}

// This scene is not the match's: here it serves the input as its clock, so key events never enter
// the state that is fingerprinted.
struct LocalKeys::Keys {
  engine::Scene scene;
  engine::Input input{scene};
  std::optional<engine::InputScript> script;
  GameControls controls;
};

const std::vector<engine::InputEvent>& LocalKeys::TickEvents() const { return keys_->input.FrameEvents(); }

bool LocalKeys::PauseAsked() const { return keys_->controls.Pause.Down(keys_->input); }

void LocalKeys::LetGo() { keys_->input.Inject({engine::InputEvent::Type::FocusLost}); }

LocalKeys::LocalKeys(std::optional<engine::InputScript> script, engine::InputEventSource* window, GameControls controls)
    : keys_(std::make_unique<Keys>()) {
  keys_->controls = std::move(controls);
  if (window) keys_->input.AddSource(*window);
  // Moved to its lasting place before it is played and added as a source, because the parameter is
  // gone when the constructor returns.
  keys_->script = std::move(script);
  if (!keys_->script) return;
  keys_->script->Play(keys_->scene.time());
  keys_->input.AddSource(*keys_->script);
}

LocalKeys::~LocalKeys() = default;

// Each call moves the script's clock one frame, so it must run once for each tick and not once for
// each poll. OnlineSession keeps the result while a tick stalls, and does not call this while the
// menu has the keys, so the script stands still meanwhile.
Input LocalKeys::ReadNextTick() {
  // Advanced before the events are taken in, which makes the first call read the script's frame 1.
  ++keys_->scene.time().frameCount;
  keys_->input.BeginFrame(keys_->scene);
  const GameControls& controls = keys_->controls;
  return PackButtons(SideBindings{controls.Left, controls.Right, controls.Jump, controls.Swing}.Read(keys_->input));
}

bool LocalKeys::QuitRequested() const { return keys_->input.QuitRequested(); }

}  // namespace hoopduel::app
