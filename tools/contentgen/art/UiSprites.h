#pragma once
// The shared UI art (UI/Sprites/Common sheet): round and pill buttons in several colours
// and panels with 9-slice borders, toggles, badges ("AD", lock, new), white icons, the
// stage's slot ring and a highlight glow; and the beat characters' material.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace contentgen::art {

/// UI/Sprites/Common.png and .sheet -> bytes.
std::map<std::string, std::vector<uint8_t>> UiSpriteFiles();

/// The names of every sprite of the Common sheet.
std::vector<std::string> UiSpriteNames();

/// Materials/Character.mat -> bytes.
std::map<std::string, std::vector<uint8_t>> MaterialFiles();

}  // namespace contentgen::art
