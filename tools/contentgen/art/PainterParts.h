#pragma once
// Internal pieces of the character painter, shared by its source files. Every function
// draws into `cr` in character space (origin between the feet, y down).

#include <cairo.h>

#include <string>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/CharacterPainter.h"
#include "tools/contentgen/art/Look.h"

namespace contentgen::art::paint {

// Heads and faces (HeadPainter.cpp).
void Head(cairo_t* cr, const Look& look, const Skeleton& s);
void HairBack(cairo_t* cr, const Look& look, const Skeleton& s);
void Eyes(cairo_t* cr, const Look& look, const Skeleton& s, bool open);
void Mouth(cairo_t* cr, const Look& look, const Skeleton& s, bool open);
void FaceAccessory(cairo_t* cr, const Look& look, const Skeleton& s);
void Hat(cairo_t* cr, const Look& look, const Skeleton& s);
void HatBack(cairo_t* cr, const Look& look, const Skeleton& s);

// Props held in a hand centred on (hx, hy); `side` is -1 for the left arm, 1 for the right.
void Prop(cairo_t* cr, const std::string& prop, const Look& look, double hx, double hy, int side);
/// True when the prop is worn on the body rather than held.
bool PropOnBody(const std::string& prop);
void BodyProp(cairo_t* cr, const std::string& prop, const Look& look, const Skeleton& s);

/// The ink used for every outline in the style.
Ink Style(double outline = 6);

}  // namespace contentgen::art::paint
