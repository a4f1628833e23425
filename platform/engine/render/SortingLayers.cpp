/*
 * Ranks a layer by its position in one fixed list, so reordering the list changes what is drawn in
 * front.
 */
#include "platform/engine/render/SortingLayers.h"

#include <array>
#include <set>

#include "platform/engine/core/Log.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 6> kLayers = {"Background", "Default",    "Stage",
                                                     "Characters", "Foreground", "Effects"};
}

int SortingLayers::Rank(std::string_view name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    static std::set<std::string, std::less<>> warned;
    // An empty name takes the default rank silently; the set keeps a name used every frame from
    // flooding the log.
    if (!name.empty() && warned.insert(std::string(name)).second)
        Log::Warning("unknown sorting layer '{}', drawn as 'Default'", name);
    // This is the position of "Default" in kLayers and must change if that entry moves.
    return 1;
}

bool SortingLayers::Exists(std::string_view name) {
    for (auto l : kLayers)
        if (l == name) return true;
    return false;
}

}  // namespace engine
