// What a run of the program does about replays: nothing, record every step to a file (--record), or play a
// recorded run back in the window or headless (--replay). The program's loop asks it around every frame.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_host.hpp"
#include "app/options.hpp"
#include "app/replay/replay_file.hpp"

namespace hoopduel::app {

// A replay that cannot be read, was made by another game or data, or cannot be written: the message says which.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reason a replay cannot be played or checked with these data; empty when it can.
std::string ReplayMismatch(const ReplayStart& recorded, const std::filesystem::path& assets);
// Reads a replay made by this game with these data; throws ReplayError otherwise.
Replay LoadMatchingReplay(const std::string& path, const std::filesystem::path& assets);
// The profile a replay starts from, in memory: playing it back changes no saved profile.
std::unique_ptr<engine::KeyValueStore> ProfileOf(const Replay& replay);
// Seeds the game, pins the date and sets the development keys as the recorded run had them.
void StartAsRecorded(GameHost& host, const ReplayStart& start);
// Hands the step's events to the input, to be taken in at the next frame.
void InjectStep(engine::Input& input, const ReplayStep& step);

class ReplayRun {
 public:
  // Playing back: reads the replay (checked against these data) and gives `options` its ads and, unless --frames
  // said less, its length; its seed, date and development keys come in Begin. Throws ReplayError.
  void Prepare(Options& options, const std::filesystem::path& assets);
  bool Replaying() const { return replay_.has_value(); }
  // Recording or playing back (after Begin): the steps are told apart by fingerprints of every object.
  bool TakesFingerprints() const { return replay_.has_value() || writer_ != nullptr; }
  // The profile to play back with; only while replaying.
  std::unique_ptr<engine::KeyValueStore> RecordedProfile() const { return ProfileOf(*replay_); }
  // Before the scene is built: starts the game as recorded, or, recording, writes the first line from the
  // profile as it is now (throws ReplayError when the file cannot be written).
  void Begin(GameHost& host, const Options& options, const engine::KeyValueStore& profile);
  // The window's input for this run: while replaying only its close request counts.
  engine::InputEventSource& WindowInput(engine::InputEventSource& window);

  // Around each frame: the frame time to play (replaying: the recorded one, with its events handed over) and,
  // after it, the step written down when recording.
  float BeforeFrame(engine::Input& input, float delta);
  void AfterFrame(GameHost& host, float delta);
  bool Over() const { return replay_ && next_ >= replay_->steps.size(); }

 private:
  // The window's events with everything but a close request dropped.
  class CloseOnly final : public engine::InputEventSource {
   public:
    explicit CloseOnly(engine::InputEventSource& window) : window_(window) {}
    void Poll(std::vector<engine::InputEvent>& out) override;

   private:
    engine::InputEventSource& window_;
    std::vector<engine::InputEvent> seen_;
  };

  std::optional<Replay> replay_;
  std::size_t next_ = 0;
  std::unique_ptr<ReplayWriter> writer_;
  std::unique_ptr<CloseOnly> closeOnly_;
};

}  // namespace hoopduel::app
