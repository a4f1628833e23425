#include "framework/util/UltilsFuntion.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/input/Input.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/EventSystem.h"

namespace BeatFramework {

std::string UltilsFuntion::LoadTextFile(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return {};
    // Tables saved by spreadsheet programs may start with a byte-order mark.
    if (text->size() >= 3 && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return *text;
}

std::shared_ptr<engine::Sprite> UltilsFuntion::LoadSpriteFromPath(std::string_view path) {
    if (path.empty()) return nullptr;
    size_t comma = path.find(',');
    if (comma == std::string_view::npos) return engine::Sprite::Load(std::string(path));
    return LoadSubSprite(path.substr(0, comma), path.substr(comma + 1));
}

std::shared_ptr<engine::Sprite> UltilsFuntion::LoadSubSprite(std::string_view imagePath, std::string_view spriteName) {
    if (imagePath.empty()) return nullptr;
    return engine::Sprite::LoadSub(std::string(imagePath), std::string(spriteName));
}

bool UltilsFuntion::isClickOverUI() { return isClickOverUITouch(0); }

bool UltilsFuntion::isClickOverUITouch(int index) {
    engine::Touch t = engine::Input::GetTouch(index);
    return !engine::EventSystem::IsPointerOverGameObject(t.fingerId);
}

void FileUltil::WriteFile(const std::string& pathfile, const std::vector<unsigned char>& datas, bool isReplace) {
    size_t slash = pathfile.rfind('/');
    if (slash == std::string::npos) throw std::runtime_error("'" + pathfile + "' has no folder part");
    std::filesystem::path folder = pathfile.substr(0, slash);
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) throw std::runtime_error("folder '" + folder.string() + "' cannot be made: " + ec.message());
    }
    // The old file is replaced only once the new bytes are safely written.
    (void)isReplace;
    std::filesystem::path tmp = pathfile + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("'" + tmp.string() + "' cannot be written");
        out.write(reinterpret_cast<const char*>(datas.data()), static_cast<std::streamsize>(datas.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            throw std::runtime_error("writing '" + pathfile + "' failed");
        }
    }
    std::filesystem::rename(tmp, pathfile, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw std::runtime_error("'" + pathfile + "' cannot be replaced");
    }
}

}  // namespace BeatFramework
