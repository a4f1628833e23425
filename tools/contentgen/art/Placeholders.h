#pragma once
// The placeholder of a theme: the "empty seat" character standing on a free slot. A
// white, silhouette-like figure of the theme's kind (the game tints it grey until a beat
// is dragged over it), with the frame states Idle_1..Idle_3 (loops) and Remove (a poof).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

/// Characters/Default/<Theme>.png, .sheet, .frames and .prefab -> bytes; `preview`, when
/// given, receives a few frames (first of each idle state, then the poof) for review.
std::map<std::string, std::vector<uint8_t>> PlaceholderFiles(
    const BandTable& table, const ThemeDef& theme,
    std::vector<std::shared_ptr<Canvas>>* preview = nullptr);

/// Names of the frames of each state, in order ("idle1_0", ...).
std::vector<std::string> PlaceholderFrames(const std::string& state);

}  // namespace contentgen::art
