/*
 * Maps enumeration keys to sprite paths in one table, built on the first call and returned by
 * reference. The Gold entry has an empty path; the three difficulty entries name single sprites.
 */
#include "framework/config/SpriteConfig.h"

#include "framework/data/DataEnums.h"
#include "framework/settings/PrefConfig.h"

namespace BeatFramework {

const std::unordered_map<EnumKey, std::pair<std::string, std::string>, EnumKeyHash>&
SpriteConfig::SpritePaths() {
    static const std::unordered_map<EnumKey, std::pair<std::string, std::string>, EnumKeyHash>
        paths = {
            {EnumKey::Of(CurrencyType::Gold), {"", ""}},
            {EnumKey::Of(Difficultly::Easy), {"DifficultlyIcon/easy", ""}},
            {EnumKey::Of(Difficultly::Medium), {"DifficultlyIcon/medium", ""}},
            {EnumKey::Of(Difficultly::Hard), {"DifficultlyIcon/hard", ""}},
        };
    return paths;
}

}  // namespace BeatFramework
