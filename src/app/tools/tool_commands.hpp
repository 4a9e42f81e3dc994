// The program's tool subcommands (lint-cpu, simulate, write-move-combinations), run from the parsed command
// line instead of the game.
#pragma once

#include "app/options.hpp"

namespace hoopduel::app {

// Runs `options.command`; returns the process exit status.
int RunToolCommand(const Options& options);

}  // namespace hoopduel::app
