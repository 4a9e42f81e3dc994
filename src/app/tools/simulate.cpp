#include "app/tools/simulate.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/game_host.hpp"
#include "app/tools/player_bot.hpp"
#include "cpu/ai.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/store/key_value_store.hpp"
#include "match/ctrl_game_play.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel::app {
namespace {

using Json = nlohmann::ordered_json;
using WallClock = std::chrono::steady_clock;

// A match that never settles (an endless run of tied extra periods) is cut off after this many of them.
constexpr int kMaxExtraPeriods = 6;
constexpr float kHomeScreenLimit = 20;

// What the trace told about one match.
struct MatchLog {
  std::map<std::string, std::map<std::string, int>> baskets;  // scorer -> badge -> count
  int extraPeriods = 0;
  bool homeOpen = false;
  bool ended = false;
};

void Listen(MatchLog& log, const engine::Trace::Json& line) {
  if (!line.contains("event")) return;
  const std::string kind = line["event"];
  if (kind == "basket") {
    // The hoop of board 0 is the one the player defends: a basket there is the CPU's.
    const std::string scorer = line.value("board", 0) == 0 ? "cpu" : "player";
    ++log.baskets[scorer][line.value("badge", std::string("?"))];
  } else if (kind == "extra_period") {
    ++log.extraPeriods;
  } else if (kind == "match_end") {
    log.ended = true;
  } else if (kind == "screen_open" && line.value("screen", std::string()) == "Home") {
    log.homeOpen = true;
  }
}

int LevelIndex(const GameHost& host, const std::string& level) {
  const auto& levels = host.config().match.AI_CPU;
  const auto found = std::find(levels.begin(), levels.end(), level);
  return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

class MatchRun {
 public:
  MatchRun(const SimulateOptions& options, int index)
      : options_(options), index_(index), seed_(options.seed + static_cast<unsigned long long>(index)),
        host_(options.assets), bot_(*PlayerBot::Parse(options.bot), seed_) {
    host_.scene().random().Seed(seed_);
    host_.Install({renderer_, audio_, ads_, store_});
    host_.TraceTo([this](const engine::Trace::Json& line) { Listen(log_, line); }, TraceContent::EventsOnly);
    host_.ShowFrames(false);
    host_.Build();
    step_ = host_.config().match.fixedDeltaTime;
  }

  // The match as JSON; `fault` is set instead when the level could not play.
  Json Play(std::string* fault) {
    const auto wallStart = WallClock::now();
    CtrlGamePlay& match = *CtrlGamePlay::Ins;
    for (float t = 0; !log_.homeOpen && t < kHomeScreenLimit; t += step_) host_.Frame(step_);
    if (options_.matchSeconds > 0) match.timeGamePlay = options_.matchSeconds;
    const int level = LevelIndex(host_, options_.level);
    if (level < 0) {
      *fault = "match.json's AI_CPU does not list it";
      return {};
    }
    match.SelectAI(std::vector<int>{level});
    if (const auto* cpu = dynamic_cast<const AI*>(match.GetCPU()); !cpu || !cpu->CreationFault().empty()) {
      *fault = cpu ? cpu->CreationFault() : "the level made no CPU";
      return {};
    }
    GameMananger::Ins->OpenScreen(TypeScreen::Play);
    const float limit = 10 + match.timeGamePlay + kMaxExtraPeriods * (match.timeOut + 5);
    float seconds = 0;
    for (; !log_.ended && seconds < limit; seconds += step_) {
      bot_.Think(match, host_.input(), step_);
      host_.Frame(step_);
    }
    return Result(match, seconds, std::chrono::duration<double>(WallClock::now() - wallStart).count());
  }

 private:
  Json Result(const CtrlGamePlay& match, float seconds, double wall) const {
    Json baskets = Json::object();
    for (const char* scorer : {"cpu", "player"}) {
      baskets[scorer] = Json::object();
      if (auto it = log_.baskets.find(scorer); it != log_.baskets.end())
        for (const auto& [badge, count] : it->second) baskets[scorer][badge] = count;
    }
    // ScorePlayer holds the CPU's points and ScoreAI the player's.
    return {{"index", index_},          {"seed", seed_},
            {"cpu", match.ScorePlayer}, {"player", match.ScoreAI},
            {"baskets", baskets},       {"extra_periods", log_.extraPeriods},
            {"ended", log_.ended ? "result" : "cut_off"},
            {"game_seconds", std::round(static_cast<double>(seconds) * 100) / 100}, {"wall_seconds", wall}};
  }

  const SimulateOptions& options_;
  int index_;
  unsigned long long seed_;
  engine::NullRenderer renderer_;
  engine::NullAudioDevice audio_;
  engine::AdvertsOff ads_;
  engine::MemoryStore store_;
  MatchLog log_;
  GameHost host_;
  PlayerBot bot_;
  float step_ = 0.02f;
};

Json Summary(const Json& matches, double wall) {
  int cpuWins = 0, playerWins = 0, ties = 0, cpuPoints = 0, playerPoints = 0;
  Json baskets = {{"cpu", Json::object()}, {"player", Json::object()}};
  for (const Json& m : matches) {
    const int cpu = m["cpu"], player = m["player"];
    cpuPoints += cpu;
    playerPoints += player;
    cpuWins += cpu > player;
    playerWins += player > cpu;
    ties += cpu == player;
    for (const char* scorer : {"cpu", "player"})
      for (const auto& [badge, count] : m["baskets"][scorer].items())
        baskets[scorer][badge] = baskets[scorer].value(badge, 0) + count.get<int>();
  }
  const double n = std::max<std::size_t>(matches.size(), 1);
  return {{"matches", matches.size()}, {"cpu_wins", cpuWins},         {"player_wins", playerWins},
          {"ties", ties},              {"cpu_points", cpuPoints},     {"player_points", playerPoints},
          {"cpu_mean", cpuPoints / n}, {"player_mean", playerPoints / n}, {"baskets", baskets},
          {"wall_seconds", wall}};
}

bool CheckOptions(const SimulateOptions& options, std::ostream& err) {
  if (!PlayerBot::Parse(options.bot)) {
    err << "hoopduel simulate: no bot is called \"" << options.bot << "\" (chaser, idle)\n";
    return false;
  }
  if (options.matches < 1) {
    err << "hoopduel simulate: --matches must be at least 1\n";
    return false;
  }
  return true;
}

}  // namespace

int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
  if (!CheckOptions(options, err)) return 2;
  const engine::log::Level previous = engine::log::GetLevel();
  engine::log::SetLevel(engine::log::Level::Warning);
  const auto wallStart = WallClock::now();
  Json matches = Json::array();
  int status = 0;
  try {
    for (int k = 0; k < options.matches && status == 0; ++k) {
      auto run = std::make_unique<MatchRun>(options, k);
      std::string fault;
      Json result = run->Play(&fault);
      if (!fault.empty()) {
        err << "hoopduel simulate: level " << options.level << " cannot play: " << fault << "\n";
        status = 1;
        break;
      }
      matches.push_back(std::move(result));
    }
  } catch (const ConfigError& e) {
    err << "hoopduel: " << e.what() << "\n";
    status = 2;
  }
  engine::log::SetLevel(previous);
  if (status != 0) return status;
  const double wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  out << Json{{"level", options.level}, {"bot", options.bot}, {"seed", options.seed}, {"matches", matches},
              {"summary", Summary(matches, wall)}}
             .dump(2)
      << "\n";
  return 0;
}

}  // namespace hoopduel::app
