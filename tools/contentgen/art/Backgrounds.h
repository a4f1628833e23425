#pragma once
// The eight stage backgrounds (Backgrounds/<BackgroundType>.png, portrait 1080 x 2520, a
// rich scene above and a stage floor in the lower half) and their picker icons
// (Backgrounds/Icons sheet, one sprite per type).

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/art/Canvas.h"

namespace contentgen::art {

constexpr int kBackgroundW = 1080, kBackgroundH = 2520;
/// Where the stage floor begins (px from the top).
constexpr double kFloorTop = 1380;

/// The `BackgroundType` members in enum order.
const std::vector<std::string>& BackgroundTypes();

/// Draws the scene `type` in a 1080 x 2520 coordinate space; throws std::invalid_argument
/// for an unknown type.
void DrawBackground(cairo_t* cr, const std::string& type);

/// Backgrounds/<type>.png -> bytes, and the picker icon of the type.
std::vector<uint8_t> BackgroundPng(const std::string& type);
std::shared_ptr<Canvas> BackgroundIcon(const std::string& type);

/// Backgrounds/Icons.png and .sheet -> bytes.
std::map<std::string, std::vector<uint8_t>> BackgroundIconFiles();

}  // namespace contentgen::art
