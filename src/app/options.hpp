// The command line of the program: every flag and subcommand, parsed into one plain struct.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hoopduel::app {

// Online play: `serve --listen`, or `--connect` with `--room` and `--conditions`.
struct NetworkOptions {
  std::string listen;      // serve: HOST:PORT
  std::string replays;     // serve: the folder where a disputed match is kept; empty: none is kept
  std::string connect;     // ws://HOST:PORT of a server
  std::string server;      // ws://HOST:PORT the ONLINE screen's sessions go to (kept in the profile); empty: the kept one
  std::string room;        // the code of the room to join; empty creates one
  std::string conditions;  // LATENCY_MS:JITTER_MS:LOSS_PERCENT of the built-in network conditioner
  int ticks = 0;           // ticks to play at most; 0: until the match ends
};

struct Options {
  bool headless = false;
  int frames = -1;  // headless: how many frames to run; -1 runs until the window closes
  unsigned long long seed = 0;  // without --seed a run of the game draws one, which its recording keeps
  bool seedGiven = false;
  std::string profileDir;
  std::string configDir;
  std::string inputScript;
  std::string screenshot;
  std::string trace;
  std::string record;        // write every step of the run to this replay file
  std::string replay;        // play this replay back instead of taking the player's input
  std::string verifyReplay;  // play this replay again headless and check every step's state
  bool fullscreen = false;
  bool mute = false;
  bool showcase = false;  // the engine's test scene instead of the game
  bool ads = false;      // the simulated adverts; without them every rewarded choice pays at once
  bool dev = false;      // development shortcuts (scene reload, round reset, profile wipe, shop marks)
  bool verbose = false;  // every log line, not only warnings and errors
  std::string today;     // YYYY-MM-DD: the calendar date the game sees; empty: the local date

  // Subcommands: "" plays; "lint-cpu" checks behaviour scripts; "simulate" plays headless matches;
  // "write-move-combinations" writes the key combinations for script authors; "verify-replay" (--verify-replay)
  // checks a replay.
  std::string command;
  std::vector<std::string> scripts;  // lint-cpu FILE…
  std::string level = "AI";          // lint-cpu, simulate --level
  int matches = 0;                   // simulate --matches; 0: the command's own default
  std::string bot = "chaser";        // simulate --bot
  std::string bot2;                  // simulate --bot2: a bot on the right half instead of the CPU
  float matchSeconds = -1;           // simulate --match-seconds; -1: the configured length
  int jobs = 0;                      // simulate --jobs; 0: one per core
  bool report = false;               // simulate --report
  bool json = false;                 // simulate --report --json
  std::string movesFile;             // write-move-combinations PATH
  // "serve" holds rooms; "connect" (--connect) plays through one.
  NetworkOptions network;
};

struct ParseResult {
  std::optional<Options> options;  // empty when the program should exit at once
  int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace hoopduel::app
