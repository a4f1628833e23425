#pragma once
// Sprites loaded by an enumeration key: (path, sub-sprite name); an empty name means the
// path names a single sprite.

#include <string>
#include <unordered_map>
#include <utility>

#include "framework/config/EnumKey.h"

namespace BeatFramework {

class SpriteConfig {
public:
    static const std::unordered_map<EnumKey, std::pair<std::string, std::string>, EnumKeyHash>&
    SpritePaths();
};

}  // namespace BeatFramework
