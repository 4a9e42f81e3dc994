#include "app/online/online_session.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/game_host.hpp"
#include "engine/core/fingerprint.hpp"
#include "engine/core/log.hpp"

namespace hoopduel::app {
namespace {

using engine::net::RelayClient;

constexpr int kPongsBeforePlay = 3;  // round trips measured before the input delay is chosen
// Lockstep hides nothing of the trip to the other player: the delay covers all of it, with two ticks for jitter
// and a lost message, up to half a second.
constexpr int kJitterTicks = 2;
constexpr int kMaxInputDelay = 25;
// After the match: how long the server's re-play and verdict may take to come.
constexpr double kVerdictSeconds = 10;
// A session behind its clock (a slow frame) catches up this many ticks a poll at most.
constexpr int kStepsPerPoll = 4;
// The goodbye goes out over a few short polls: a conditioner sends only when it is polled.
constexpr int kGoodbyeSteps = 10;
constexpr double kGoodbyeStepSeconds = 0.01;

// The lockstep input delay for the round trip to the server (the other player is a leg to the server and a leg
// from it away: about one of our round trips).
int LockstepDelay(double roundTrip, double tickSeconds) {
  return std::min(engine::rollback::InputDelayFor(2 * roundTrip, tickSeconds, 0, kMaxInputDelay) + kJitterTicks,
                  kMaxInputDelay);
}

}  // namespace

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<RelayClient> ConnectToRelay(const NetworkOptions& options,
                                            std::optional<engine::net::LinkConditions> conditions,
                                            engine::net::NetworkLoop& loop, const DataFingerprints& data,
                                            const engine::net::PlayerLook& look) {
  // The same way to the server again when the connection drops mid-match.
  auto connect = [url = options.connect, conditions, &loop]() -> std::unique_ptr<engine::net::Connection> {
    auto connection = engine::net::ConnectWebSocket(loop, url);
    if (!conditions) return connection;
    return std::make_unique<engine::net::ConditionedConnection>(std::move(connection), *conditions,
                                                                static_cast<std::uint64_t>(SecondsNow() * 1e6),
                                                                SecondsNow, engine::net::MayBeLost);
  };
  return std::make_unique<RelayClient>(connect(),
                                       engine::net::Hello{engine::net::kRelayProtocol, HOOPDUEL_VERSION, data.config,
                                                          data.scripts, options.room, "", look},
                                       SecondsNow, connect);
}

OnlineSession::OnlineSession(const GameData& data, engine::net::NetworkLoop& loop, RelayClient& client,
                             std::optional<engine::InputScript> script, engine::InputEventSource* window,
                             GameControls controls, const MatchWindow* shown, std::string tracePath,
                             std::int64_t tickCap)
    : data_(data),
      loop_(loop),
      client_(client),
      keys_(std::move(script), window, std::move(controls)),
      shown_(shown),
      tracePath_(std::move(tracePath)),
      tickCap_(tickCap),
      tickSeconds_(data.config.match.fixedDeltaTime),
      next_(SecondsNow()) {}

OnlineSession::~OnlineSession() = default;

double OnlineSession::Poll() {
  for (int steps = 0; steps < kStepsPerPoll && stage_ != Stage::Done && SecondsNow() >= next_; ++steps) {
    loop_.Poll();
    next_ += stage_ == Stage::Closing ? kGoodbyeStepSeconds : tickSeconds_;
    Step();
  }
  return next_;
}

void OnlineSession::Step() {
  switch (stage_) {
    case Stage::Lobby:
    case Stage::Match:
      client_.Update();
      if (client_.GetPhase() == RelayClient::Phase::Playing) {
        if (!match_ && client_.Pongs() >= kPongsBeforePlay) Begin();
        if (match_) Tick();
      }
      if (Finished()) AwaitVerdict();
      break;
    case Stage::Verdict:
      if (client_.Verdict() || SecondsNow() >= verdictBy_ || client_.GetPhase() == RelayClient::Phase::Over) {
        Leave();
        break;
      }
      Exchange();
      break;
    case Stage::Closing:
      client_.Update();
      if (--goodbyeSteps_ <= 0) stage_ = Stage::Done;
      break;
    case Stage::Done: break;
  }
}

bool OnlineSession::Finished() const {
  if (client_.GetPhase() == RelayClient::Phase::Over || client_.Verdict() || keys_.QuitRequested()) return true;
  return match_ && (match_->Result() || (tickCap_ > 0 && match_->Ticks() >= tickCap_));
}

void OnlineSession::Leave() {
  if (stage_ == Stage::Closing || stage_ == Stage::Done) return;
  client_.SayBye();
  stage_ = Stage::Closing;
  goodbyeSteps_ = kGoodbyeSteps;
}

void OnlineSession::Draw(const std::function<void()>& over) {
  if (match_ && stage_ == Stage::Match) match_->Draw(over);
}

void OnlineSession::ListenToKeys(bool listening) {
  if (listening && !listening_) keys_.LetGo();
  listening_ = listening;
}

void OnlineSession::Begin() {
  delay_ = LockstepDelay(client_.RoundTrip(), tickSeconds_);
  match_ = std::make_unique<OnlineMatch>(data_, std::stoull(client_.Seed(), nullptr, 16), client_.Looks(), tracePath_,
                                         shown_);
  matchStart_ = SecondsNow();
  next_ = matchStart_;  // building the game took a while: the ticks start from now
  stage_ = Stage::Match;
  const int second = static_cast<int>(std::lround(1 / tickSeconds_));
  // Lockstep (no rollback): the game cannot save and restore its whole state yet.
  lockstep_ = std::make_unique<engine::rollback::RollbackSession>(
      *match_, engine::rollback::SessionSettings{client_.Side(), delay_, 0, second});
  lockstep_->OnMismatch([this](engine::rollback::Tick tick, std::uint64_t ours, std::uint64_t theirs) {
    engine::log::Error("the two sides of the match differ after tick {}: ours {}, theirs {}", tick,
                       engine::HexWord(ours), engine::HexWord(theirs));
    match_->TraceDesync(tick, ours, theirs);
  });
}

// A tick of the match, or a stall while the other side's input of it has not come: the match stands still.
void OnlineSession::Tick() {
  for (const auto& message : client_.TakeInputs()) lockstep_->Receive(message);
  if (!local_) local_ = listening_ ? ReadLocalSide() : 0;
  if (lockstep_->Advance(*local_)) local_.reset();
  client_.Send(lockstep_->Outgoing());
}

// This tick's keys and fingers on the match's own on-screen buttons, both as the other side will have them.
engine::rollback::Input OnlineSession::ReadLocalSide() {
  const SideButtons keys = UnpackButtons(keys_.ReadNextTick());
  const OnlineMatch::Touched touched = match_->Touch(keys_.TickEvents());
  menuAsked_ |= keys_.PauseAsked() || touched.pause;
  return PackButtons(Either(keys, touched.buttons));
}

// The match is over: the server hears how it ended, and this side's inputs keep going out until the server
// has them all and has told its verdict. A session that never reached its match, or stopped short of the end,
// waits for nothing.
void OnlineSession::AwaitVerdict() {
  const auto result = match_ ? match_->Result() : std::nullopt;
  if (client_.Verdict() || !result || client_.GetPhase() == RelayClient::Phase::Over) return Leave();
  client_.SendOver({match_->Ticks(), match_->Fingerprint(), result->left, result->right});
  verdictBy_ = SecondsNow() + kVerdictSeconds;
  stage_ = Stage::Verdict;
}

void OnlineSession::Exchange() {
  client_.Update();
  for (const auto& message : client_.TakeInputs()) lockstep_->Receive(message);
  client_.Send(lockstep_->Outgoing());
}

}  // namespace hoopduel::app
