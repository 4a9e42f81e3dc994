// Online play from the command line: `hoopduel serve --listen HOST:PORT` holds rooms for two players each, and
// `hoopduel [--headless] --connect ws://HOST:PORT [--room CODE] [--input SCRIPT]` creates or joins one and plays the
// match through it, in a window of its own or headless.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/options.hpp"

namespace hoopduel::app {

// Serves until SIGTERM or SIGINT, then drains: no new rooms, the running ones finish (a second signal stops at
// once). One metrics line per room that ends, on `out`. Exit status 2 for an address it cannot listen on.
int RunServer(const NetworkOptions& options, const std::filesystem::path& assets, std::ostream& out, std::ostream& err);

// Creates or joins a room, measures the ping, chooses the input delay from it and plays the two-player match in
// lockstep, the local side from the window's keys or the input script, fingerprints compared every second; prints the
// room code and, at the end, a summary line. Status 0 when the two sides agreed at every comparison, 1 otherwise or
// when the session failed, 2 for bad game data or a script that cannot be read.
int RunClient(const Options& options, const std::filesystem::path& assets, std::ostream& out, std::ostream& err);

}  // namespace hoopduel::app
