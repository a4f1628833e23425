/*
 * Finds sprites by path and registers the two loaders behind that: one turns a whole image into a
 * sprite, the other cuts a sheet's image into named sprites. Load picks between them by the form
 * of the path, and sprites cut from one sheet share its texture.
 */
#include "platform/engine/render/Sprite.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> SpriteSheet::Find(const std::string& name) const {
    // If names repeat, the first entry in sheet order wins.
    for (const auto& s : sprites)
        if (s->name == name) return s;
    return nullptr;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    // The first comma splits sheet from sprite: "ui/icons,star" looks for "star" in the sheet
    // "ui/icons". Nothing is trimmed, so a space after the comma becomes part of the name, and a
    // missing name gives null with no fallback to another sprite.
    size_t comma = path.find(',');
    if (comma != std::string::npos) return LoadSub(path.substr(0, comma), path.substr(comma + 1));
    // The whole image comes first, so a plain path to an image that also has a sheet gives the
    // full picture. The sheet's first sprite is used when no image sprite loads.
    if (auto s = Resources::Load<Sprite>(path)) return s;
    if (auto sheet = Resources::Load<SpriteSheet>(path); sheet && !sheet->sprites.empty())
        return sheet->sprites.front();
    return nullptr;
}

std::shared_ptr<Sprite> Sprite::LoadSub(const std::string& sheetPath, const std::string& name) {
    auto sheet = Resources::Load<SpriteSheet>(sheetPath);
    return sheet ? sheet->Find(name) : nullptr;
}

void RegisterSpriteLoaders() {
    Resources::RegisterLoader<Sprite>({".png"}, [](const std::filesystem::path& file,
                                                   const std::string& path) {
        auto tex = Texture::OpenPng(file, path);
        if (!tex) return std::shared_ptr<Sprite>();
        auto s = std::make_shared<Sprite>();
        s->texture = tex;
        s->name = std::filesystem::path(path).filename().string();
        s->pixelRect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        // A sheet beside the image may set the pixels per unit of the whole image.
        if (auto sheet = Resources::LoadJson(path, ".sheet")) {
            if (const Value* ppu = sheet->Get("pixelsPerUnit"))
                s->pixelsPerUnit = ppu->AsFloat(100.f);
        }
        return s;
    });
    Resources::RegisterLoader<SpriteSheet>({".sheet"}, [](const std::filesystem::path&,
                                                          const std::string& path) {
        auto doc = Resources::LoadJson(path, ".sheet");
        if (!doc) return std::shared_ptr<SpriteSheet>();
        // The image is looked up under the sheet's own path, so the two files must share folder
        // and base name.
        auto image = Resources::Find(path, {".png"});
        if (!image) {
            Log::Error("sheet '{}' has no image '{}.png'", path, path);
            return std::shared_ptr<SpriteSheet>();
        }
        auto tex = Texture::OpenPng(*image, path);
        if (!tex) return std::shared_ptr<SpriteSheet>();
        auto sheet = std::make_shared<SpriteSheet>();
        sheet->texture = tex;
        // This is the sheet-wide default. With 50 here, a sprite that sets 200 uses 200 and one
        // that sets nothing uses 50; without either value it is 100.
        float ppu = doc->Get("pixelsPerUnit") ? doc->Get("pixelsPerUnit")->AsFloat(100.f) : 100.f;
        const Value* list = doc->Get("sprites");
        if (!list || !list->isArray()) {
            Log::Error("sheet '{}': 'sprites' must be an array", path);
            return std::shared_ptr<SpriteSheet>();
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Value& e = (*list)[i];
            const Value* r = e.Get("rect");
            if (!e.Get("name") || !r || !r->isArray() || r->size() != 4) {
                Log::Error("sheet '{}', sprite {}: needs a name and a rect [x, y, w, h]", path, i);
                // A bad entry costs just itself and the remaining sprites still load, whereas a
                // missing image or list fails the whole sheet.
                continue;
            }
            auto s = std::make_shared<Sprite>();
            s->texture = tex;
            s->name = e.Get("name")->AsString();
            s->pixelRect = {(*r)[0].AsFloat(), (*r)[1].AsFloat(), (*r)[2].AsFloat(),
                            (*r)[3].AsFloat()};
            s->pixelsPerUnit = e.Get("pixelsPerUnit") ? e.Get("pixelsPerUnit")->AsFloat(ppu) : ppu;
            // A pivot without exactly two values, or a border without four, is passed over and the
            // Sprite's defaults stay.
            if (const Value* p = e.Get("pivot"); p && p->size() == 2)
                s->pivot = {(*p)[0].AsFloat(), (*p)[1].AsFloat()};
            if (const Value* b = e.Get("border"); b && b->size() == 4)
                for (int k = 0; k < 4; ++k) s->border[k] = (*b)[static_cast<size_t>(k)].AsFloat();
            sheet->sprites.push_back(std::move(s));
        }
        return sheet;
    });
}

}  // namespace engine
