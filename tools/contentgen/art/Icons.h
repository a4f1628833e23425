#pragma once
// The beat icons of the play bar: one sheet per theme (Icons/Beats/<Theme>), a round
// badge per beat named by its id, with the character's face and its role's symbol.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

constexpr int kIconSize = 160;

/// The badge of one beat.
std::shared_ptr<Canvas> BeatIcon(const ThemeDef& theme, const BeatDef& beat);

/// Icons/Beats/<Theme>.png and .sheet -> bytes; `drawn`, when given, receives each badge in
/// the order of the theme's beats (for the contact sheet).
std::map<std::string, std::vector<uint8_t>> IconFiles(
    const BandTable& table, const ThemeDef& theme,
    std::vector<std::shared_ptr<Canvas>>* drawn = nullptr);

}  // namespace contentgen::art
