#include "app/tools/simulated_match.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "app/game_host.hpp"
#include "app/tools/match_pool.hpp"
#include "app/tools/player_bot.hpp"
#include "actors/character.hpp"
#include "actors/player.hpp"
#include "cpu/ai.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/render/null_renderer.hpp"
#include "match/match_controller.hpp"
#include "shell/controls_help.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel::app {
namespace {

using Json = nlohmann::ordered_json;
using WallClock = std::chrono::steady_clock;

// A match that never settles (an endless run of tied extra periods) is given up after this many of them.
constexpr int kMaxExtraPeriods = 6;
constexpr float kHomeScreenLimit = 20;
// From the in-game screen's opening: the start countdown and a round reset, with room to spare.
constexpr float kStartAllowance = 10;
constexpr float kResetAllowance = 5;
// Court units a character may move in one step and still count as hanging still.
constexpr float kStillDistance = 0.01f;

// What the trace told about one match.
struct MatchLog {
  std::map<std::string, std::map<std::string, int>> baskets;  // scorer -> badge -> count
  int extraPeriods = 0;
  bool homeOpen = false;
  bool ended = false;
  std::string trace;  // the lines themselves, when kept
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
  MatchRun(const MatchSetup& setup, const GameData& data)
      : setup_(setup), host_(data), bot_(*PlayerBot::Parse(setup.bot), setup.seed) {
    if (!setup.bot2.empty()) bot2_.emplace(*PlayerBot::Parse(setup.bot2), SecondBotSeed(setup.seed), secondHands_);
    host_.scene().random().Seed(setup.seed);
    // The bots know the keys: no first-match overlay holds their countdown.
    store_.SetInt(ControlsHelp::Key_ControlsShown, 1);
    host_.Install({renderer_, audio_, ads_, store_});
    host_.TraceTo(
        [this](const engine::Trace::Json& line) {
          Listen(log_, line);
          if (setup_.trace) log_.trace.append(line.dump()).push_back('\n');
        },
        setup.trace ? TraceContent::StatesAndEvents : TraceContent::EventsOnly);
    host_.ShowFrames(false);
    host_.Build();
    step_ = host_.config().match.fixedDeltaTime;
  }

  MatchRecord Play() {
    const auto wallStart = WallClock::now();
    MatchController& match = *host_.scene().Service<MatchController>();
    for (float t = 0; !log_.homeOpen && t < kHomeScreenLimit; t += step_) host_.Frame(step_);
    if (setup_.matchSeconds) match.timeGamePlay = *setup_.matchSeconds;
    MatchRecord record;
    record.fault = OpenMatch(match);
    if (!record.fault.empty()) return record;
    const float limit = setup_.cutOffSeconds.value_or(kStartAllowance + match.timeGamePlay +
                                                      kMaxExtraPeriods * (match.timeOut + kResetAllowance));
    float seconds = 0;
    for (; !log_.ended && seconds < limit; seconds += step_) {
      bot_.Think(match, host_.input(), step_);
      if (bot2_) bot2_->Think(match, host_.input(), step_);
      host_.Frame(step_);
      TimeStillInAir(match);
    }
    record.result = Result(match, seconds, std::chrono::duration<double>(WallClock::now() - wallStart).count());
    record.trace = std::move(log_.trace);
    return record;
  }

 private:
  // Draws the level and opens the in-game screen, as the home screen's play button does; the fault when the
  // level cannot play.
  std::string OpenMatch(MatchController& match) {
    if (bot2_) return OpenTwoPlayerMatch(match);
    const int level = LevelIndex(host_, setup_.level);
    if (level < 0) return "match.json's AI_CPU does not list it";
    match.PickCpuLevel(std::vector<int>{level});
    const auto* cpu = dynamic_cast<const AI*>(match.GetCPU());
    if (!cpu) return "the level made no CPU";
    if (!cpu->CreationFault().empty()) return cpu->CreationFault();
    host_.scene().Service<GameManager>()->OpenScreen(ScreenId::Play);
    return "";
  }

  // The second bot takes the right half as the second player; the first keeps the single player's keys.
  std::string OpenTwoPlayerMatch(MatchController& match) {
    match.SeatSecondPlayer();
    auto* second = dynamic_cast<Player*>(match.GetCPU());
    if (!second || !match.GetPlayer()) return "the scene has no second player";
    second->controls = &secondHands_;
    match.GetPlayer()->controls = nullptr;
    host_.scene().Service<GameManager>()->OpenScreen(ScreenId::Play);
    return "";
  }

  // The second bot draws from its own generator, not the first one's sequence.
  static unsigned long long SecondBotSeed(unsigned long long seed) { return seed ^ 0x9E3779B97F4A7C15ull; }

  // How long each character has hung still in the air without a break, and the longest such spell: a
  // character held up there (perched on a rim, left on a waypoint) shows here. A jump passes its top in a few
  // steps; a slam dunk holds the dunker at the rim for the rest of its two seconds. Through the countdown the
  // characters stand where they were placed, their ground probes idle.
  void TimeStillInAir(const MatchController& match) {
    const Character* characters[] = {match.Player, match.AI};
    for (std::size_t i = 0; i < stillInAir_.size(); ++i) {
      const engine::Vector2 at = characters[i] ? characters[i]->transform().Position() : engine::Vector2{};
      const bool still = engine::Vector2::Distance(at, lastPlace_[i]) < kStillDistance;
      const bool hanging = !match.isWaitingStart && characters[i] && !characters[i]->isGround && still;
      stillInAir_[i] = hanging ? stillInAir_[i] + step_ : 0;
      longestStillInAir_ = std::max(longestStillInAir_, stillInAir_[i]);
      lastPlace_[i] = at;
    }
  }

  Json Result(const MatchController& match, float seconds, double wall) const {
    Json baskets = Json::object();
    for (const char* scorer : {"cpu", "player"}) {
      baskets[scorer] = Json::object();
      if (auto it = log_.baskets.find(scorer); it != log_.baskets.end())
        for (const auto& [badge, count] : it->second) baskets[scorer][badge] = count;
    }
    // CpuPoints holds the CPU's points and PlayerPoints the player's.
    return {{"index", setup_.index},
            {"seed", setup_.seed},
            {"cpu", match.CpuPoints},
            {"player", match.PlayerPoints},
            {"baskets", baskets},
            {"extra_periods", log_.extraPeriods},
            {"ended", log_.ended ? "result" : "unfinished"},
            {"game_seconds", std::round(static_cast<double>(seconds) * 100) / 100},
            {"longest_still_in_air_seconds", std::round(static_cast<double>(longestStillInAir_) * 100) / 100},
            {"wall_seconds", wall}};
  }

  const MatchSetup& setup_;
  engine::NullRenderer renderer_;
  engine::NullAudioDevice audio_;
  engine::AdvertsOff ads_;
  engine::MemoryStore store_;
  MatchLog log_;
  GameHost host_;
  PlayerBot bot_;
  SetButtons secondHands_{"bot"};
  std::optional<PlayerBot> bot2_;
  float step_ = 0.02f;
  // The player's and the CPU's: where each stood at the last step, and how long each has hung still in the air.
  std::array<engine::Vector2, 2> lastPlace_{};
  std::array<float, 2> stillInAir_{};
  float longestStillInAir_ = 0;
};

}  // namespace

std::string MatchRecord::Pack() const {
  std::string text = fault.empty() ? result.dump() : Json{{"fault", fault}}.dump();
  text.push_back('\n');
  return text + trace;
}

MatchRecord MatchRecord::Unpack(const std::string& text) {
  const std::size_t end = text.find('\n');
  MatchRecord record;
  Json head = Json::parse(text.substr(0, end));
  if (head.contains("fault")) record.fault = head["fault"];
  else record.result = std::move(head);
  if (end != std::string::npos) record.trace = text.substr(end + 1);
  return record;
}

MatchRecord PlaySimulatedMatch(const MatchSetup& setup) {
  return PlaySimulatedMatch(setup, GameData::Read(setup.assets));
}

MatchRecord PlaySimulatedMatch(const MatchSetup& setup, const GameData& data) {
  // The host and its scene are large: keep them off the stack.
  return std::make_unique<MatchRun>(setup, data)->Play();
}

std::string PlaySimulatedMatches(int count, int jobs, const std::function<MatchSetup(int)>& setupOf,
                                 const std::function<void(int, MatchRecord&)>& take) {
  std::string levelFault;
  // Read here, before the workers start: each of them plays all its matches from this one copy.
  const GameData data = GameData::Read(setupOf(0).assets);
  const MatchPool pool(jobs > 0 ? jobs : MatchPool::AllCores());
  const std::string fault = pool.Run(
      count, [&](int k) { return PlaySimulatedMatch(setupOf(k), data).Pack(); },
      [&](int k, const std::string& text) {
        MatchRecord record = MatchRecord::Unpack(text);
        if (!record.fault.empty()) {
          levelFault = "level " + setupOf(k).level + " cannot play: " + record.fault;
          return false;
        }
        take(k, record);
        return true;
      });
  return levelFault.empty() ? fault : levelFault;
}

}  // namespace hoopduel::app
