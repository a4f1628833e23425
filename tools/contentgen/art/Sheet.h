#pragma once
// Packs named images into one sprite sheet (PNG + .sheet JSON of CONTENT.md): rectangles
// from the top-left corner, normalised pivots, optional 9-slice borders.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/art/Canvas.h"

namespace contentgen::art {

class SheetBuilder {
public:
    /// Adds the part (x, y, w, h) of `image` as sprite `name` with pivot (px, py) in 0..1
    /// from the lower-left and a 9-slice border {left, bottom, right, top} in pixels.
    void Add(const std::string& name, std::shared_ptr<Canvas> image, int x, int y, int w, int h,
             double px, double py, std::array<int, 4> border = {0, 0, 0, 0});
    /// Adds a whole image.
    void AddWhole(const std::string& name, std::shared_ptr<Canvas> image, double px = 0.5,
                  double py = 0.5, std::array<int, 4> border = {0, 0, 0, 0});

    struct Result {
        std::vector<uint8_t> png;
        std::string json;
        int width = 0, height = 0;
        /// "<path>.png" and "<path>.sheet" -> bytes.
        std::map<std::string, std::vector<uint8_t>> Files(const std::string& path) const;
    };
    /// Packs every sprite in rows no wider than `maxWidth` (2 px apart, in the order of
    /// decreasing height, ties by name) and encodes the sheet. Names must be unique. Where an
    /// image reaches past its sprite's part, one pixel of it is kept around the sprite.
    Result Build(int maxWidth = 2048, int pixelsPerUnit = 100) const;

    /// Where each sprite was placed by the last Build (same order as added).
    struct Entry {
        std::string name;
        std::shared_ptr<Canvas> image;
        int x, y, w, h;
        double px, py;
        std::array<int, 4> border;
        int sx = 0, sy = 0;
    };
    const std::vector<Entry>& Entries() const { return entries; }

private:
    mutable std::vector<Entry> entries;
};

}  // namespace contentgen::art
