#pragma once
// A content folder a test writes itself: text files and PNG images under a fresh temporary
// folder, indexed as a content root by Index(), removed with the object.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/resources/Resources.h"
#include "support/TempFolder.h"

class TempContent {
public:
    /// Throws std::runtime_error when the folder cannot be made.
    TempContent() {
        if (folder_.path().empty())
            throw std::runtime_error("cannot make a temporary content folder");
    }

    const std::filesystem::path& root() const { return folder_.path(); }

    /// Writes a file at a path relative to the root (folders are made).
    void WriteText(const std::string& rel, const std::string& text) const {
        auto file = root() / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    /// Writes a PNG of w x h pixels; `pixel` gives the colour of (x, y), top-left origin.
    void WritePng(const std::string& rel, int w, int h,
                  const std::function<engine::Color(int x, int y)>& pixel) const {
        auto file = root() / rel;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t rgba = pixel(x, y).ToRGBA8();
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<uint8_t>(rgba >> 24);
                p[1] = static_cast<uint8_t>(rgba >> 16);
                p[2] = static_cast<uint8_t>(rgba >> 8);
                p[3] = static_cast<uint8_t>(rgba);
            }
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }

    /// Indexes the folder as a content root (after the files are written).
    void Index() const { engine::Resources::AddRoot(root()); }

private:
    testsupport::TempFolder folder_;
};
