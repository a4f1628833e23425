#pragma once
// Sorting layers of the world renderers, back to front. The list is fixed for the game:
// "Background", "Default", "Stage", "Characters", "Foreground", "Effects".

#include <string>
#include <string_view>

namespace engine {

class SortingLayers {
public:
    /// Rank of a layer (drawn in increasing rank); an unknown name is logged once and ranks as
    /// "Default".
    static int Rank(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace engine
