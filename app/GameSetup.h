#pragma once
// What the executable, the tests and the benchmarks share to boot the game: the content
// folders, the registration of the game's types, and harness options with those defaults.

#include <filesystem>
#include <vector>

#include "platform/engine/app/Harness.h"

namespace beatmix {

/// The source and generated content folders known to the build.
std::vector<std::filesystem::path> DefaultContentRoots();
/// Registers every component type of the framework, the game and the minigames.
void RegisterGameTypes();
/// Harness options that boot the whole game from the loading scene.
engine::HarnessOptions GameHarnessOptions();

}  // namespace beatmix
