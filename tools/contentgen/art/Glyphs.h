#pragma once
// Flat symbols drawn as filled shapes: the role symbols of the beat icons and the icons of
// the UI sheet (home, restart, settings, music, sound, play, pause, ...).

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/core/BandTable.h"

namespace contentgen::art {

/// Draws the symbol of a role (drum, bass clef, keys, notes, microphone, sparkle) in a box
/// of `size` px centred on (cx, cy).
void RoleGlyph(cairo_t* cr, Role role, double cx, double cy, double size, const Color& color);

/// Names of the UI icons that Glyph draws.
const std::vector<std::string>& GlyphNames();

/// Draws the UI icon `name` in a box of `size` px centred on (cx, cy); throws
/// std::invalid_argument for an unknown name.
void Glyph(cairo_t* cr, const std::string& name, double cx, double cy, double size,
           const Color& color);

}  // namespace contentgen::art
