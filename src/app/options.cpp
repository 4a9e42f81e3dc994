/*
 * Turns the arguments into one Options value, or into an exit code when the program should stop at
 * once. Each flag and subcommand is bound by reference to a field of a local Options, which the
 * parse then fills, so a field not named on the command line keeps its default from the struct.
 * Subcommand callbacks record which command was chosen. After the parse a few fields are derived
 * from others: two flags act as commands of their own, and a headless run with neither --frames
 * nor --replay gets a single frame.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include <climits>
#include <iostream>

#include "app/tools/option_checks.hpp"

namespace hoopduel::app {
namespace {

// Binds each option to a field of `o` and lets the callbacks name the command; both keep
// references, so `o` must stay where it is until the parse is over.
void AddToolCommands(CLI::App& cli, Options& o) {
  CLI::App* lint = cli.add_subcommand("lint-cpu", "Check CPU behaviour scripts against a level's actions");
  lint->add_option("files", o.scripts, "Behaviour scripts")->required();
  lint->add_option("--level", o.level, "CPU level whose registration table the scripts are read against");
  lint->callback([&o] { o.command = "lint-cpu"; });
  CLI::App* simulate = cli.add_subcommand("simulate", "Play whole matches headless, CPU against a scripted player");
  simulate->add_option("--level", o.level, "CPU level to play against");
  // The 0 that Options starts with means no count was given; since the check begins at 1, it can't
  // be typed.
  simulate->add_option("--matches", o.matches, "Number of matches (with --report: per level and bot)")
      ->check(WholeNumber(1, INT_MAX));
  simulate->add_option("--bot", o.bot, "Scripted player: idle, chaser or competent");
  simulate->add_option("--bot2", o.bot2, "A second scripted player on the right half instead of the CPU level");
  simulate->add_option("--match-seconds", o.matchSeconds, "Length of a match (default: the configured one)")
      ->check(PositiveSeconds());
  simulate->add_option("--jobs", o.jobs, "Worker processes (default: one per core)")->check(WholeNumber(1, 4096));
  simulate->add_flag("--report", o.report, "Balance report: every CPU level against every bot");
  simulate->add_flag("--json", o.json, "The balance report as JSON");
  simulate->callback([&o] { o.command = "simulate"; });
  CLI::App* writer = cli.add_subcommand("write-move-combinations",
                                        "Write the numbered key combinations a behaviour script's lines start with");
  writer->add_option("path", o.movesFile, "Where to write (default: Move.txt beside the CPU scripts)");
  writer->callback([&o] { o.command = "write-move-combinations"; });
  // --seed, --config and the other common flags are given after the subcommand too.
  lint->fallthrough();
  // Without this, `simulate --seed 5` would fail: the subcommand doesn't know --seed, and falling
  // through hands it to the main parser.
  simulate->fallthrough();
  writer->fallthrough();
}

// Online play: the server subcommand and the client's flags.
void AddNetworkCommands(CLI::App& cli, Options& o) {
  CLI::App* serve = cli.add_subcommand("serve", "Hold rooms for online matches (headless)");
  serve->add_option("--listen", o.network.listen, "HOST:PORT to listen on")->required();
  serve->add_option("--replays", o.network.replays, "Keep each match whose players disagree in this folder")
      ->check(CLI::ExistingDirectory);
  serve->callback([&o] { o.command = "serve"; });
  serve->fallthrough();
  cli.add_option("--connect", o.network.connect, "Play online through the server at ws://HOST:PORT");
  cli.add_option("--server", o.network.server,
                 "The server the ONLINE screen creates and joins rooms on, ws://HOST:PORT (kept for later runs)");
  cli.add_option("--room", o.network.room, "With --connect: join the room with this code (default: create one)");
  cli.add_option("--conditions", o.network.conditions,
                 "With --connect: delay and lose messages as LATENCY_MS:JITTER_MS:LOSS_PERCENT, such as 80:20:2");
  cli.add_option("--ticks", o.network.ticks, "With --connect or the ONLINE screen: stop a match after this many ticks (default: when it ends)")
      ->check(WholeNumber(1, INT_MAX));
}

}  // namespace

// Returns the filled options with exit code 0, or no options and the code to leave with: 0 after
// --help or --version, 2 after an argument the parser refuses.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
  Options o;
  CLI::App cli{"Hoop Duel: one-on-one side-view basketball.", "hoopduel"};
  cli.set_version_flag("--version", std::string("hoopduel ") + HOOPDUEL_VERSION);
  cli.add_flag("--headless", o.headless, "Run with no display and no sound device");
  // The range starts at 0, so the struct's -1 still tells that --frames was left out, which the
  // headless default below relies on.
  cli.add_option("--frames", o.frames, "Headless: number of frames to run")->check(WholeNumber(0, INT_MAX));
  cli.add_option("--seed", o.seed, "Seed of the game's random generator (reproducible runs)")
      ->check(WholeNumber(0, ULLONG_MAX));
  cli.add_option("--profile", o.profileDir, "Folder of the player's profile database");
  cli.add_option("--config", o.configDir, "Folder of the game data (default: the installed assets)");
  CLI::Option* input = cli.add_option("--input", o.inputScript, "Replay timed key and pointer events from this file");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
  cli.add_option("--trace", o.trace, "Write JSON lines of the game's state and events");
  CLI::Option* record = cli.add_option("--record", o.record, "Record every step of this run to FILE, to replay it");
  CLI::Option* replay = cli.add_option("--replay", o.replay, "Play back a recorded run (in the window or headless)");
  cli.add_option("--verify-replay", o.verifyReplay,
                 "Play a recorded run again headless; name the first step whose state differs")
      ->excludes(record, replay, input);
  // Playing back takes the place of live input, so it rules out both other flags; --record and
  // --input may still be given together.
  replay->excludes(record, input);
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_flag("--mute", o.mute, "Start with sound off");
  cli.add_flag("--showcase", o.showcase, "Show the engine's test scene (every widget, the rig's animations)");
  cli.add_flag("--ads", o.ads, "Show the simulated adverts (banner, full-screen card, rewarded videos)");
  cli.add_flag("--dev", o.dev, "Development keys: W reloads the scene, Q resets the round, C and X wipe and mark");
  cli.add_flag("--verbose", o.verbose, "Log everything, not only warnings and errors");
  cli.add_option("--today", o.today, "The calendar date the game sees, for the daily reward (default: the local date)")
      ->check(CalendarDay());
  AddToolCommands(cli, o);
  AddNetworkCommands(cli, o);

  // Help and version requests arrive as exceptions derived from ParseError, so their handlers must
  // stand first; behind the general one, --help would print an error and exit with 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "hoopduel: " << e.what() << " (see --help)\n";
    return {std::nullopt, 2};
  }
  // Asked of the parser, as 0 is a valid seed and the field's value can't tell `--seed 0` from no
  // seed.
  o.seedGiven = cli.count("--seed") > 0;
  // The subcommand callbacks have already run, so these flags replace the command they set; with
  // both given, --connect comes last and wins.
  if (!o.verifyReplay.empty()) o.command = "verify-replay";
  if (!o.network.connect.empty()) o.command = "connect";
  // A replay plays all its steps unless --frames says fewer.
  if (o.headless && o.frames < 0 && o.replay.empty()) o.frames = 1;
  return {o, 0};
}

}  // namespace hoopduel::app
