/*
 * Opens a font held in memory once per pixel size and measures text with it. Each measuring method
 * goes through AtSize, which starts SDL_ttf when needed and caches the opened sizes; the loader
 * hands over the file's bytes and tests them with one size.
 */
#include "platform/engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace engine {

Font::Font(std::string name, std::vector<uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

Font::~Font() {
    // Fonts outlive nothing but the resource cache; SDL_ttf may already be shut down at exit.
    if (TTF_WasInit())
        for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

TTF_Font* Font::AtSize(int pixelSize) {
    // The first failure marks the whole font unusable, so later calls return quietly and the error
    // is logged once.
    if (broken_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("font '{}': SDL_ttf cannot start: {}", name_, TTF_GetError());
        broken_ = true;
        return nullptr;
    }
    // SDL does not copy this memory, so `bytes_` must stay unchanged while any size is open. The
    // destructor closes the sizes before the members go.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 makes SDL_ttf close `rw` itself, also when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        Log::Error("font '{}' cannot be read: {}", name_, TTF_GetError());
        broken_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sizes_[pixelSize] = f;
    return f;
}

int Font::TextWidth(int pixelSize, std::string_view text) {
    TTF_Font* f = AtSize(pixelSize);
    if (!f || text.empty()) return 0;
    // A string_view need not end in a zero byte, which SDL_ttf requires.
    scratch_.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* f = AtSize(pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

int Font::Height(int pixelSize) {
    TTF_Font* f = AtSize(pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

void RegisterFontLoader() {
    Resources::RegisterLoader<Font>(
        {".ttf", ".otf"}, [](const std::filesystem::path& file, const std::string& path) {
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            if (!in.good() && !in.eof()) bytes.clear();
            if (bytes.empty()) {
                Log::Error("font '{}' ({}) cannot be read or is empty", path, file.string());
                return std::shared_ptr<Font>();
            }
            auto font = std::make_shared<Font>(path, std::move(bytes));
            // Opening one size now makes an unreadable font fail at load instead of at its first
            // use.
            if (!font->AtSize(16)) return std::shared_ptr<Font>();
            return font;
        });
}

}  // namespace engine
