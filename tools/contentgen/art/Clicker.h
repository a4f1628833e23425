#pragma once
// The art of the Clicker game: the chooser's collection cards (MiniGameClicker/Icons, one
// sprite "collection_<id>" per row of the game's table dataBeatEvoluate, showing three of
// its variants and how many there are), the tap slot's bar (MiniGameClicker/Bar: bar_back,
// bar_fill) and the sheet MiniGameClicker/Sprites with the chooser's pick mark, the
// particles of the tap and transformation effects and the tutorial's pictures.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

constexpr int kCollectionIconSize = 240;

/// One collection of the game's table: its id and its variants (beat ids) in column order.
struct ClickerCollection {
    int id = 0;
    std::vector<std::string> variants;
};

/// The collections of `<sourceDir>/dataBeatEvoluate.csv`; none when `sourceDir` is empty or
/// holds no such table. Throws std::runtime_error naming the line of a bad id or of a
/// variant that is not a beat of the band table.
std::vector<ClickerCollection> LoadClickerCollections(const BandTable& table,
                                                      const std::string& sourceDir);

/// The card of one collection.
std::shared_ptr<Canvas> CollectionIcon(const BandTable& table, const ClickerCollection& collection);

/// Names of the sprites of MiniGameClicker/Sprites.
const std::vector<std::string>& ClickerSpriteNames();

/// MiniGameClicker/Icons (when the table lists collections), MiniGameClicker/Bar and
/// MiniGameClicker/Sprites, ".png" and ".sheet" -> bytes.
std::map<std::string, std::vector<uint8_t>> ClickerFiles(const BandTable& table,
                                                         const std::string& sourceDir);

}  // namespace contentgen::art
