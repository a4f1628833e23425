#pragma once
// A beat's character: its painted parts, its sprite sheet, its rig and its template
// prefab (Beats/<Theme>/<id>.prefab) with SlotConfig, SkeletonAnimation and AudioSource.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/art/CharacterPainter.h"
#include "tools/contentgen/art/Rig.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

/// Height of a character in sprite pixels (at 100 px per unit) and the template's scale
/// that makes it about 1.6 world units tall.
constexpr double kCharacterPixels = 400.0;
constexpr double kCharacterScale = 0.4;

struct Character {
    CharacterParts parts;
    Rig rig;
};

/// Paints and rigs a beat's character (no files).
Character MakeCharacter(const ThemeDef& theme, const BeatDef& beat);

/// The files of a beat's character: Rigs/Beats/<id>.png/.sheet/.rig and its prefab.
std::map<std::string, std::vector<uint8_t>> CharacterFiles(const ThemeDef& theme,
                                                           const BeatDef& beat);

/// The prefab JSON text of a beat's character template.
std::string CharacterPrefab(const BeatDef& beat);

/// The JSON text of a template: root object `name` at the origin with a uniform `scale`,
/// the components given as a JSON array text, no children.
std::string TemplatePrefab(const std::string& name, double scale,
                           const std::string& componentsJson);

}  // namespace contentgen::art
