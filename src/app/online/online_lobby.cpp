/*
 * Carries one online session at a time from its start to a final status. Start builds the relay
 * client and then the session that refers to it; Advance polls that session and, once it is done,
 * Finish turns what the two hold into ended_ and destroys both. Status reads the live objects
 * while an uncancelled session runs and returns ended_ otherwise. The network loop and the data's
 * fingerprints are made on the first start that needs them and kept for later ones.
 */
#include "app/online/online_lobby.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/fingerprint.hpp"
#include "engine/core/log.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel::app {
namespace {

using Stage = OnlineStatus::Stage;
using Phase = engine::net::RelayClient::Phase;

constexpr std::string_view kServerKey = "OnlineServer";
// Caps PlayFrame's wait at about 16.7 ms, so the window is drawn again even when the next tick is
// further off.
constexpr double kLongestFrame = 1.0 / 60;

// A session's end: where it ended, in which room, and what the player is told.
OnlineStatus Ended(Stage stage, std::string room, std::string message, std::string score = "") {
  OnlineStatus status;
  status.stage = stage;
  status.room = std::move(room);
  status.message = std::move(message);
  status.score = std::move(score);
  return status;
}

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string Upper(std::string text) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

std::string DefaultServer(std::string_view host) {
  return "ws://" + std::string(host) + ":" + std::to_string(kDefaultServerPort);
}

// Matches by substring and takes the first hit, so the order of the tests matters. A text none of
// them knows is only upper-cased: with `reached` true, "the match did not start" becomes "THE
// MATCH DID NOT START".
std::string ProblemInPlayersWords(const std::string& problem, const std::string& server, bool reached) {
  struct Words {
    std::string_view said, meant;
  };
  // The server's refusals and the relay client's own words, from the most telling down.
  static constexpr Words kKnown[] = {
      {"no room with the code", "NO ROOM WITH THIS CODE"},
      {"the server runs hoopduel", "THE SERVER RUNS ANOTHER VERSION OF THE GAME"},
      {"relay protocol", "THE SERVER RUNS ANOTHER VERSION OF THE GAME"},
      {"differs from the server's", "THE SERVER RUNS ANOTHER VERSION OF THE GAME"},
      {"nobody joined the room in time", "NOBODY JOINED THE ROOM IN TIME"},
      {"draining", "THE SERVER IS CLOSING: TRY ANOTHER ONE"},
      {"the other player left", "THE OTHER PLAYER LEFT"},
  };
  for (const Words& words : kKnown)
    if (Has(problem, words.said)) return std::string(words.meant);
  if (Has(problem, "did not answer")) return "THE SERVER AT " + server + " DOES NOT ANSWER";
  // Tested before "connection", so that a connection that never opened reads as no server there
  // and not as one that dropped.
  if (!reached) return "NO SERVER AT " + server;
  if (Has(problem, "connection")) return "THE CONNECTION TO THE SERVER DROPPED";
  return Upper(problem);
}

OnlineLobby::OnlineLobby(Setup setup) : setup_(std::move(setup)) {
  // Reads setup_ and not the parameter, which has been moved from by now.
  if (!setup_.server.empty()) setup_.store.SetString(kServerKey, setup_.server);
}

OnlineLobby::~OnlineLobby() = default;

std::string OnlineLobby::Server() const {
  if (!setup_.server.empty()) return setup_.server;
  return setup_.store.GetString(kServerKey, DefaultServer(setup_.defaultHost));
}

void OnlineLobby::CreateRoom() { Start(""); }

void OnlineLobby::JoinRoom(const std::string& code) { Start(code); }

void OnlineLobby::Start(std::string room) {
  // The session goes before the client, because it was built on a reference to it.
  session_.reset();
  client_.reset();
  server_ = Server();
  reached_ = roomTold_ = cancelled_ = menuOpen_ = left_ = false;
  ended_ = {};
  // A malformed address makes no session, so Status returns this failure at once.
  if (!engine::net::ParseWebSocketUrl(server_)) {
    ended_ = Ended(Stage::Failed, "", "THE SERVER ADDRESS " + server_ + " IS NOT ws://HOST:PORT");
    return;
  }
  if (!fingerprints_) fingerprints_ = FingerprintData(setup_.data.assets);
  if (!loop_) loop_ = engine::net::CreateNetworkLoop();
  NetworkOptions network;
  network.connect = server_;
  network.room = std::move(room);
  client_ = ConnectToRelay(network, std::nullopt, *loop_, *fingerprints_,
                           StoredLook(setup_.store, setup_.data.config.catalogue.ToCatalogue()));
  // The session is given references to the loop and the client, and a pointer into setup_.shown;
  // all of them must stay in place until it is reset.
  session_ = std::make_unique<OnlineSession>(setup_.data, *loop_, *client_, std::nullopt, setup_.keys,
                                             GameControls::Of(setup_.game), setup_.shown ? &*setup_.shown : nullptr, "",
                                             setup_.tickCap);
}

// Does not destroy the session: Leave starts its goodbye, ten steps of 0.01 s, and the lobby must
// still be polled until it is done. Meanwhile cancelled_ makes Status return the blank ended_, and
// Finish later leaves that untouched.
void OnlineLobby::Cancel() {
  if (session_) session_->Leave();
  cancelled_ = true;
  ended_ = {};
}

void OnlineLobby::CloseMenu() {
  menuOpen_ = false;
  if (session_) session_->ListenToKeys(true);
}

void OnlineLobby::LeaveMatch() {
  CloseMenu();
  if (!session_ || !session_->Match()) return;
  // Makes Outcome report a loss whatever verdict or score is there when the goodbye ends.
  left_ = true;
  session_->Leave();
}

OnlineStatus OnlineLobby::Status() const {
  if (!session_ || cancelled_) return ended_;
  OnlineStatus status;
  status.room = client_->RoomCode();
  // Rounds to the nearest millisecond: 0.0426 s gives 43.1, cut to 43. A negative round trip
  // leaves the default.
  if (client_->RoundTrip() >= 0) status.pingMs = static_cast<int>(client_->RoundTrip() * 1000 + 0.5);
  if (client_->GetPhase() == Phase::Playing || session_->Match()) status.looks = client_->Looks();
  status.side = client_->Side();
  switch (session_->GetStage()) {
    case OnlineSession::Stage::Lobby:
      // The client can be Playing while the session is still in its lobby, waiting for enough
      // measured round trips to build the match; that shows as Starting.
      status.stage = client_->GetPhase() == Phase::Connecting ? Stage::Connecting
                     : client_->GetPhase() == Phase::Playing  ? Stage::Starting
                                                              : Stage::Waiting;
      break;
    case OnlineSession::Stage::Match:
      status.stage = Stage::Playing;
      status.menuOpen = menuOpen_;
      break;
    default: status.stage = session_->Match() ? Stage::Checking : Stage::Connecting; break;
  }
  return status;
}

void OnlineLobby::Poll() { Advance(); }

// May end in Finish, which destroys the session, so callers test session_ again before using it.
double OnlineLobby::Advance() {
  if (!session_) return SecondsNow();
  const double next = session_->Poll();
  // The pause button or key: the menu opens over the match, which goes on.
  if (session_->TakeMenuRequest() && InMatch()) {
    menuOpen_ = true;
    // With its keys off the session sends an empty input each tick, so the other side is not held
    // up by the menu.
    session_->ListenToKeys(false);
  }
  // Stays true once set: the phase moves on when the session ends, but the error text still needs
  // to know that the server was reached.
  reached_ |= client_->GetPhase() == Phase::Waiting || client_->GetPhase() == Phase::Playing;
  if (!roomTold_ && !client_->RoomCode().empty() && !cancelled_) {
    setup_.out << "room " << client_->RoomCode() << std::endl;
    roomTold_ = true;
  }
  if (session_->GetStage() == OnlineSession::Stage::Done) Finish();
  return next;
}

bool OnlineLobby::InMatch() const {
  return session_ && !cancelled_ && session_->GetStage() == OnlineSession::Stage::Match;
}

void OnlineLobby::PlayFrame(const std::function<void()>& drawMenu) {
  const double next = Advance();
  if (!session_) return;
  session_->Draw(menuOpen_ && InMatch() ? drawMenu : std::function<void()>());
  // A tick already overdue gives a negative difference, which is clamped to no wait at all.
  loop_->Wait(std::clamp(next - SecondsNow(), 0.0, kLongestFrame));
}

void OnlineLobby::PlayOut() {
  // Ends when Advance has let the session go; returns at once when Start failed and made none.
  while (session_) {
    const double next = Advance();
    if (session_) loop_->Wait(std::max(0.0, next - SecondsNow()));
  }
}

void OnlineLobby::Finish() {
  if (!cancelled_) {
    // Outcome reads the client and the session, so it has to run before they are reset below.
    ended_ = Outcome();
    setup_.out << "online: " << ended_.message << (ended_.score.empty() ? "" : " " + ended_.score) << std::endl;
    // What the other side and the server's re-play can be held against.
    if (const OnlineMatch* match = session_->Match())
      setup_.out << "online match: ticks " << match->Ticks() << " fingerprint " << engine::HexWord(match->Fingerprint())
                 << std::endl;
  }
  session_.reset();
  client_.reset();
}

// The server's verdict when it came, else the match's own end; else what stopped the session.
OnlineStatus OnlineLobby::Outcome() const {
  if (left_) return Ended(Stage::Over, client_->RoomCode(), "YOU LOSE", "YOU LEFT THE MATCH");
  const int side = client_->Side();
  std::optional<std::pair<int, int>> points;  // this side's, the other's
  int winner = -1;
  if (const auto& verdict = client_->Verdict()) {
    if (!verdict->agreed) engine::log::Warn("the server's re-play of the online match differs from this side's");
    // Turns left and right into own and other: a verdict of 7 to 5 reads as 5 - 7 for side 1, and
    // with winner 0 that side is told it lost.
    points = side == 0 ? std::pair{verdict->left, verdict->right} : std::pair{verdict->right, verdict->left};
    winner = verdict->winner;
  } else if (const OnlineMatch* match = session_->Match(); match && match->Result()) {
    const OnlineScore score = *match->Result();
    points = side == 0 ? std::pair{score.left, score.right} : std::pair{score.right, score.left};
    winner = score.Winner();
  }
  // Neither a verdict nor a finished match of its own: the session failed, and the client's
  // problem, if it has one, says why.
  if (!points) {
    const std::string& problem = client_->Problem();
    return Ended(Stage::Failed, client_->RoomCode(),
                 ProblemInPlayersWords(!problem.empty()    ? problem
                                       : session_->Match() ? "the match stopped before its end"
                                                           : "the match did not start",
                                       server_, reached_));
  }
  const std::string message = winner < 0 ? "DRAW" : winner == side ? "YOU WIN" : "YOU LOSE";
  const std::string score = std::to_string(points->first) + " - " + std::to_string(points->second);
  OnlineStatus status = Ended(Stage::Over, client_->RoomCode(), message,
                              client_->OtherLeft() ? score + ": THE OTHER PLAYER LEFT" : score);
  status.looks = client_->Looks();
  status.side = side;
  return status;
}

}  // namespace hoopduel::app
