#pragma once
// Helpers used everywhere: texts and sprites from the resources, enum parsing, shuffling,
// and whether a touch is over the UI.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "framework/data/EnumNames.h"
#include "platform/engine/time/Random.h"

namespace engine {
class Sprite;
}

namespace BeatFramework {

class UltilsFuntion {
public:
    /// The text of the text resource at `path`; "" when there is none.
    static std::string LoadTextFile(std::string_view path);
    /// A sprite path: nothing for an empty or missing path; a path with a comma is split at
    /// its first comma into a sheet and a sub-sprite name.
    static std::shared_ptr<engine::Sprite> LoadSpriteFromPath(std::string_view path);
    /// The first sprite of the sheet at `imagePath` named exactly `spriteName`, or nothing.
    static std::shared_ptr<engine::Sprite> LoadSubSprite(std::string_view imagePath, std::string_view spriteName);

    /// The member of E named `value`, ignoring letter case. A name that is no member throws
    /// std::invalid_argument; callers that parse outside input catch it.
    template <NamedEnum E>
    static E ParseEnum(std::string_view value) {
        if (auto m = FindEnumMemberIgnoreCase<E>(value)) return *m;
        throw std::invalid_argument(fmt::format("'{}' is not a {}", value, EnumNames<E>::typeName));
    }

    /// Shuffles in place: items are drawn one by one at a uniform index of what is left.
    template <class T>
    static void ShuffleList(std::vector<T>& inputList) {
        std::vector<T> temp;
        temp.reserve(inputList.size());
        while (!inputList.empty()) {
            int index = engine::Random::Range(0, static_cast<int>(inputList.size()));
            temp.push_back(std::move(inputList[static_cast<size_t>(index)]));
            inputList.erase(inputList.begin() + index);
        }
        for (auto& item : temp) inputList.push_back(std::move(item));
    }

    /// True when the first current touch is NOT over a UI element (callers proceed on true).
    static bool isClickOverUI();
    /// The same for the touch at `index`.
    static bool isClickOverUITouch(int index);
};

class FileUltil {
public:
    /// Writes `datas` to `pathfile` (which must contain a "/"), creating its folder. The file is
    /// written beside and then renamed over the old one, so a failed write never loses the old
    /// file. Throws std::runtime_error naming the file when the folder or the write fails.
    static void WriteFile(const std::string& pathfile, const std::vector<unsigned char>& datas, bool isReplace);
};

}  // namespace BeatFramework
