#pragma once
// The art of the Audition minigame: the sheet MiniGameAudition/Sprites (arrow nodes and their
// marks, the timer bar, the praise words, ready/go, the revive ring and the result pictures),
// the difficulty badges DifficultlyIcon/easy|medium|hard of the level cards, and per theme
// the card picture MiniGameAudition/Modes/<Theme> (a backdrop and frames of three of its
// characters dancing, with a ".frames" file that loops them once per step).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

/// Frames of one loop of a card picture (one step of the theme).
constexpr int kAuditionDanceFrames = 16;

/// MiniGameAudition/Sprites.png/.sheet and DifficultlyIcon/<name>.png -> bytes.
std::map<std::string, std::vector<uint8_t>> AuditionFiles();

/// The sprite names of MiniGameAudition/Sprites.
std::vector<std::string> AuditionSpriteNames();

/// MiniGameAudition/Modes/<Theme>.png/.sheet/.frames -> bytes.
std::map<std::string, std::vector<uint8_t>> AuditionModeFiles(const BandTable& table,
                                                              const ThemeDef& theme);

}  // namespace contentgen::art
