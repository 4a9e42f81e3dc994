// The server's re-play of an online match: the room's seed and input log played headless to the tick the players
// said the match ended, each side's fingerprints checked against it, the result told; and the file a disputed
// match is kept in, which `--verify-replay` plays again.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/replay/game_fingerprint.hpp"
#include "engine/net/relay_server.hpp"

namespace hoopduel::app {

struct GameData;

// The verdict for each side, and the first tick whose fingerprint a side sent that the re-play does not have
// (-1 when none; the end tick when only the end differs).
struct Judgement {
  std::array<engine::net::MatchVerdict, 2> verdicts;
  std::array<engine::rollback::Tick, 2> firstDiffering = {-1, -1};
};

Judgement JudgeMatch(const GameData& data, const engine::net::PlayedMatch& match);

// The first line of a disputed match's file.
inline constexpr const char* kOnlineReplayFormat = "hoopduel online match 1";

// Writes the match (the room's seed, both sides' inputs, fingerprints and reports) to DIR/ROOM.online.json; the
// file's path, or empty with `error` set.
std::filesystem::path SaveDisputedMatch(const std::filesystem::path& folder, const engine::net::PlayedMatch& match,
                                        const DataFingerprints& data, std::string& error);
// Whether the file is such a match (its first line names the format).
bool IsOnlineMatchFile(const std::filesystem::path& path);
// Plays a disputed match again and says which side's fingerprints differ from where; 0 when both agree, 1 when a
// side differs, 2 for a file that cannot be read or was made by other data.
int VerifyOnlineMatch(const std::filesystem::path& path, const std::filesystem::path& assets, std::ostream& out,
                      std::ostream& err);

}  // namespace hoopduel::app
