/*
 * Re-plays an online match from its seed, looks and both sides' inputs, and compares what comes
 * out with what each side claimed. JudgeMatch does the comparing on a match held in memory.
 * SaveDisputedMatch writes such a match as lines of JSON, and VerifyOnlineMatch reads that file
 * back and judges it again. The re-play only means something with the same program version and the
 * same data, so the file carries both and they are checked before judging.
 */
#include "app/online/match_referee.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_host.hpp"
#include "app/online/online_match.hpp"
#include "engine/core/fingerprint.hpp"
#include "engine/core/text_file.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel::app {
namespace {

using engine::rollback::Tick;
using Json = nlohmann::json;

// A negative tick stands for no difference yet, and only the first one is kept: a side that
// differs at ticks 120 and 180 is noted at 120, where the trouble began.
void NoteDiffering(Judgement& judgement, int side, Tick tick) {
  judgement.verdicts[side].agreed = false;
  if (judgement.firstDiffering[side] < 0) judgement.firstDiffering[side] = tick;
}

}  // namespace

Judgement JudgeMatch(const GameData& data, const engine::net::PlayedMatch& played) {
  Judgement judgement;
  // The match is played up to the later of the reported ends, so a side that stopped early is held
  // against the other's tick. With no report at all the end stays 0 and no tick is played.
  Tick end = 0;
  for (const auto& report : played.reports)
    if (report) end = std::max(end, report->tick);
  // Each side starts as agreed and loses that only through NoteDiffering, so a side that sent
  // neither fingerprints nor a report keeps it unless the inputs run out.
  for (auto& verdict : judgement.verdicts) verdict.agreed = true;
  // The seed is hexadecimal text, so "1f" gives 31. Text that is no number makes std::stoull
  // throw, which the caller has to handle.
  OnlineMatch match(data, std::stoull(played.seed, nullptr, 16), played.looks);
  const auto& inputs = played.inputs;
  for (Tick t = 0; t < end; ++t) {
    // With an end of 600 and only 580 inputs from one side, ticks 0 to 579 are played and both
    // sides are noted at 580. The test must come before the step, which indexes both lists.
    if (t >= static_cast<Tick>(inputs[0].size()) || t >= static_cast<Tick>(inputs[1].size())) {
      // A side left before its inputs reached the end: the match cannot be played that far.
      for (int side = 0; side < 2; ++side) NoteDiffering(judgement, side, t);
      break;
    }
    match.Step(inputs[0][t], inputs[1][t]);
    // Taken after the step, so the value for a tick includes that tick's inputs. It is worked out
    // only if a side sent one for this tick, and at most once for the two of them.
    std::optional<std::uint64_t> fingerprint;
    for (int side = 0; side < 2; ++side) {
      const auto sent = played.fingerprints[side].find(t);
      if (sent == played.fingerprints[side].end()) continue;
      if (!fingerprint) fingerprint = match.Fingerprint();
      if (sent->second != *fingerprint) NoteDiffering(judgement, side, t);
    }
  }
  const auto result = match.Result();
  const std::uint64_t last = match.Fingerprint();
  for (int side = 0; side < 2; ++side) {
    const auto& report = played.reports[side];
    if (!report) continue;
    // The missing result is tested first because the later terms dereference it. Without a result
    // no final report can be right, so each side that sent one is noted. An earlier difference
    // keeps its tick, as NoteDiffering does not overwrite it.
    if (!result || report->tick != end || report->fingerprint != last || report->left != result->left ||
        report->right != result->right)
      NoteDiffering(judgement, side, end);
  }
  for (auto& verdict : judgement.verdicts) {
    // Both sides get the re-play's own score and winner, not the ones they reported. Without a
    // result these fields keep their defaults.
    if (!result) continue;
    verdict.left = result->left;
    verdict.right = result->right;
    verdict.winner = result->Winner();
  }
  return judgement;
}

std::filesystem::path SaveDisputedMatch(const std::filesystem::path& folder, const engine::net::PlayedMatch& played,
                                        const DataFingerprints& data, std::string& error) {
  // The room's code was drawn by the server from letters and digits: a safe file name.
  const std::filesystem::path path = folder / (played.room + ".online.json");
  std::ofstream file(path);
  // The first line holds what identifies the match and its data, and one line for each side
  // follows. ReadPlayedMatch relies on this order.
  file << Json{{"format", kOnlineReplayFormat}, {"version", HOOPDUEL_VERSION}, {"seed", played.seed},
               {"looks", played.looks},         {"configHash", data.config},   {"scriptsHash", data.scripts}}
              .dump()
       << '\n';
  for (int side = 0; side < 2; ++side) {
    Json fingerprints = Json::array();
    for (const auto& [tick, value] : played.fingerprints[side]) fingerprints.push_back({tick, engine::HexWord(value)});
    Json line = {{"side", side}, {"inputs", played.inputs[side]}, {"fingerprints", std::move(fingerprints)}};
    if (const auto& report = played.reports[side])
      line["over"] = {{"tick", report->tick},
                      {"fingerprint", engine::HexWord(report->fingerprint)},
                      {"score", {report->left, report->right}}};
    file << line.dump() << '\n';
  }
  // Writes are buffered, so a full disk may show only on the flush; testing the stream before it
  // could miss that. The same test catches a file that never opened. An empty path tells the
  // caller of the failure.
  file.flush();
  if (!file) {
    error = "cannot write " + path.string();
    return {};
  }
  return path;
}

bool IsOnlineMatchFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::string first;
  std::getline(file, first);
  // Parsing with exceptions off turns damaged text into a discarded value, which is no object. A
  // missing or empty file therefore answers false instead of throwing.
  const Json head = Json::parse(first, nullptr, false);
  return head.is_object() && head.value("format", "") == kOnlineReplayFormat;
}

namespace {

std::uint64_t ReadHex(const Json& text) { return std::stoull(text.get<std::string>(), nullptr, 16); }

// The match of a file written by SaveDisputedMatch; throws what nlohmann or std::stoull throw on damage.
engine::net::PlayedMatch ReadPlayedMatch(std::istream& in, Json& head) {
  std::string line;
  std::getline(in, line);
  head = Json::parse(line);
  engine::net::PlayedMatch played;
  played.seed = head.at("seed").get<std::string>();
  if (const auto looks = head.find("looks"); looks != head.end())
    played.looks = looks->get<std::array<engine::net::PlayerLook, 2>>();
  for (int side = 0; side < 2; ++side) {
    std::getline(in, line);
    const Json entry = Json::parse(line);
    played.inputs[side] = entry.at("inputs").get<std::vector<engine::rollback::Input>>();
    for (const Json& pair : entry.at("fingerprints"))
      played.fingerprints[side][pair.at(0).get<Tick>()] = ReadHex(pair.at(1));
    // A side that never reported an end has no such entry, and its report stays empty, which
    // JudgeMatch takes as nothing to compare.
    if (const auto over = entry.find("over"); over != entry.end())
      played.reports[side] =
          engine::net::MatchReport{over->at("tick").get<Tick>(), ReadHex(over->at("fingerprint")),
                                   over->at("score").at(0).get<int>(), over->at("score").at(1).get<int>()};
  }
  return played;
}

}  // namespace

// Returns 0 when both sides play as they said, 1 when at least one differs, and 2 when the file
// cannot be judged at all.
int VerifyOnlineMatch(const std::filesystem::path& path, const std::filesystem::path& assets, std::ostream& out,
                      std::ostream& err) {
  std::ifstream file(path);
  Json head;
  engine::net::PlayedMatch played;
  try {
    played = ReadPlayedMatch(file, head);
  } catch (const std::exception& e) {
    err << "hoopduel: " << path.string() << " does not read as an online match: " << e.what() << "\n";
    return 2;
  }
  const DataFingerprints data = FingerprintData(assets);
  if (head.value("version", "") != HOOPDUEL_VERSION || head.value("configHash", "") != data.config ||
      head.value("scriptsHash", "") != data.scripts) {
    err << "hoopduel: " << path.string() << " was played by another version or other data\n";
    return 2;
  }
  try {
    const GameData game = GameData::Read(assets);
    const ItemCatalogue catalogue = game.config.catalogue.ToCatalogue();
    // A file kept before the looks went with the hello has none: both players wore a fresh profile's look then.
    if (!head.contains("looks")) played.looks.fill(StoredLook(engine::MemoryStore(engine::KeyValueStore::Entries{}), catalogue));
    // The looks come from the file, so they are held against the catalogue before a match is built
    // with them.
    for (const auto& look : played.looks)
      if (!catalogue.HoldsLook(look)) {
        err << "hoopduel: " << path.string() << " dresses a player in a piece the game does not have\n";
        return 2;
      }
    const Judgement judgement = JudgeMatch(game, played);
    bool agreed = true;
    for (int side = 0; side < 2; ++side) {
      // Both sides are gone through even after one differs, so the output has a line for each. The
      // tick is printed only for a side that differs, as it means nothing for the other.
      agreed &= judgement.verdicts[side].agreed;
      out << path.string() << ": side " << side
          << (judgement.verdicts[side].agreed
                  ? std::string(" plays as it said")
                  : " differs from the re-play after tick " + std::to_string(judgement.firstDiffering[side]))
          << "\n";
    }
    return agreed ? 0 : 1;
  } catch (const std::exception& e) {  // ConfigError, a game that cannot start
    err << "hoopduel: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace hoopduel::app
