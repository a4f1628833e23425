#pragma once
// The game as a program: parses the command line and runs the game in a window or headless.

namespace beatmix {

/// Runs the game with the given command line; returns the process exit code.
int RunBeatmix(int argc, char** argv);

}  // namespace beatmix
