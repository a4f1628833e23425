/*
 * Turns laid-out lines into one texture cropped to the text. One pass over the lines finds the
 * bounds of those with text, a second draws each of them, shifted by the bounds' whole-pixel
 * origin. That origin goes back with the texture, so the caller can put the crop where the layout
 * placed it.
 */
#include "platform/engine/ui/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/TextGenerator.h"

namespace engine {

TextRaster RasteriseText(Font& font, int pixelSize, const TextGenResult& laid,
                         const std::string& name) {
    TTF_Font* ttf = font.AtSize(pixelSize);
    if (!ttf) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const TextGenLine& l : laid.lines) {
        if (l.text.empty()) continue;
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x + l.width);
        y1 = std::max(y1, l.y + l.height);
    }
    // With no text in any line the bounds keep their inverted start values and end here.
    if (x1 <= x0 || y1 <= y0) return {};
    const int w = static_cast<int>(std::ceil(x1 - std::floor(x0)));
    const int h = static_cast<int>(std::ceil(y1 - std::floor(y0)));
    // Flooring keeps the crop on whole pixels: bounds from 3.4 to 10.2 give origin 3 and width
    // ceil(7.2) = 8.
    const float ox = std::floor(x0), oy = std::floor(y0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return {};
    // White with zero alpha, so that blended glyph edges stay white (the colour is a tint).
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    for (const TextGenLine& l : laid.lines) {
        if (l.text.empty()) continue;
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(ttf, l.text.c_str(), SDL_Color{255, 255, 255, 255});
        // A line that fails to render leaves its place blank; the others are still drawn.
        if (!line) continue;
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{static_cast<int>(std::lround(l.x - ox)),
                     static_cast<int>(std::lround(l.y - oy)), line->w, line->h};
        SDL_BlitSurface(line, nullptr, target, &dst);
        SDL_FreeSurface(line);
    }
    return {std::make_shared<Texture>(target, name),
            {ox, oy, static_cast<float>(w), static_cast<float>(h)}};
}

}  // namespace engine
