#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace hoopduel::app {

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  Options o;
  CLI::App cli{"Hoop Duel: one-on-one side-view basketball.", "hoopduel"};
  cli.set_version_flag("--version", std::string("hoopduel ") + HOOPDUEL_VERSION);
  cli.add_flag("--headless", o.headless, "Run with no display and no sound device");
  cli.add_option("--frames", o.frames, "Headless: number of frames to run")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the game's random generator (reproducible runs)");
  cli.add_option("--profile", o.profileDir, "Folder of the player's profile database");
  cli.add_option("--config", o.configDir, "Folder of the game data (default: the installed assets)");
  cli.add_option("--input", o.inputScript, "Replay timed key and pointer events from this file");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
  cli.add_option("--trace", o.trace, "Write JSON lines of the game's state and events");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_flag("--mute", o.mute, "Start with sound off");
  cli.add_flag("--showcase", o.showcase, "Show the engine's test scene (every widget, the rig's animations)");
  cli.add_flag("--no-ads", o.noAds, "Show no adverts (rewarded videos count as watched at once)");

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
  o.seedGiven = cli.count("--seed") > 0;
  if (o.headless && o.frames < 0) o.frames = 1;
  return {o, 0};
}

}  // namespace hoopduel::app
