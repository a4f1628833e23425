#pragma once
// Review sheets (ContactSheets/<Theme>.png, not game resources): a theme's twelve
// characters in a pose of "Play", its icons, its placeholder and its card on one image.

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

/// PNG bytes of the theme's contact sheet.
std::vector<uint8_t> ContactSheet(const BandTable& table, const ThemeDef& theme,
                                  const std::vector<std::shared_ptr<Canvas>>& icons,
                                  const std::vector<std::shared_ptr<Canvas>>& placeholder,
                                  const std::shared_ptr<Canvas>& card);

}  // namespace contentgen::art
