#pragma once
// The Looper minigame's art: the orbit start marker (MiniGameLooper/Orbit sheet: circle,
// arrow, glow), the balls (MiniGameLooper/Balls sheet: white bodies that the game tints in the
// ball colour, untinted decorations, the victory glow and sparkle), the ball chooser icons
// (MiniGameLooper/BallIcons), the level card icons drawn from the level templates
// (MiniGameLooper/Icons, one sprite per MiniGameLooper/Levels/level_<nn>), the play screen's
// nodes and guide (MiniGameLooper/UI) and the background (MiniGameLooper/Background.png,
// 1080 x 2520).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/core/JobPool.h"
#include "tools/contentgen/core/Output.h"

namespace contentgen::art {

/// The ball ids the generator draws, in the order of the ball table.
const std::vector<std::string>& LooperBallIds();

/// MiniGameLooper/Orbit and MiniGameLooper/UI sheets -> bytes.
std::map<std::string, std::vector<uint8_t>> LooperOrbitAndUiFiles();
/// MiniGameLooper/Balls and MiniGameLooper/BallIcons sheets -> bytes.
std::map<std::string, std::vector<uint8_t>> LooperBallFiles();
/// MiniGameLooper/Icons sheet -> bytes: one icon per level template found under
/// `sourceDir`/MiniGameLooper/Levels (named after the file, "level_01"); none without a
/// source folder. Throws std::runtime_error naming a template that does not parse.
std::map<std::string, std::vector<uint8_t>> LooperLevelIconFiles(const std::string& sourceDir);
/// MiniGameLooper/Background.png -> bytes.
std::vector<uint8_t> LooperBackgroundPng();

/// Adds the jobs that write every file above.
void AddLooperJobs(const std::string& sourceDir, Output& out, std::vector<Job>& jobs);

}  // namespace contentgen::art
