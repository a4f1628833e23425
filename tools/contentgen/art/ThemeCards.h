#pragma once
// The theme cards of the home screen: one sheet UI/Themes with a card per theme (about
// 480 x 300, named by the theme): a title area and three of the theme's characters.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

constexpr int kCardW = 480, kCardH = 300;

/// The card of one theme.
std::shared_ptr<Canvas> ThemeCard(const BandTable& table, const ThemeDef& theme);

/// The frame of a card in a theme's colours: a white rim `width` px wide on the rounded
/// rectangle (x, y, w, h, corner `radius`) and a thin dark outline just outside it.
void CardFrame(cairo_t* cr, const ThemeDef& theme, double x, double y, double w, double h,
               double radius, double width);

/// UI/Themes.png and .sheet for the given cards (theme name -> card).
std::map<std::string, std::vector<uint8_t>> ThemeCardFiles(
    const std::vector<std::pair<std::string, std::shared_ptr<Canvas>>>& cards);

}  // namespace contentgen::art
