#pragma once
// Draws a beat's character as the separate parts of its rig, in one cartoon style. Every
// part is painted in "character space": pixels, origin between the feet, y down, about
// 400 px tall. The rig (Rig.h) places the parts on its bones from these coordinates.

#include <map>
#include <memory>
#include <string>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/Look.h"

namespace contentgen::art {

struct PartImage {
    std::shared_ptr<Canvas> canvas;
    int x = 0, y = 0, w = 0, h = 0;   // crop of the canvas holding the part
    double originX = 0, originY = 0;  // canvas pixel of the character origin
    /// Centre of the crop in character space (px, y down).
    double CenterX() const { return x + w / 2.0 - originX; }
    double CenterY() const { return y + h / 2.0 - originY; }
    bool Empty() const { return w == 0 || h == 0; }
};

/// Where the bones sit in character space (px, y down), per species.
struct Skeleton {
    double hipY = -62;                        // body bone
    double neckY = -192;                      // head bone
    double shoulderX = 56, shoulderY = -176;  // arm bones (left is -x)
    double headCY = -282;                     // centre of the face
    double headRX = 100, headRY = 92;
    double mouthY = -236;
    double eyeY = -282, eyeDX = 34;
    bool legs = true;
    bool floats = false;  // ghosts hover
};

/// The parts: back, legs, body, arm_l, arm_r, head, eyes_open, eyes_blink, mouth_closed,
/// mouth_open, face, hat (any may be empty).
struct CharacterParts {
    Skeleton skeleton;
    std::map<std::string, PartImage> parts;
};

/// Paints every part of the character described by `look`.
CharacterParts PaintCharacter(const Look& look);

/// The skeleton of a species.
Skeleton SkeletonFor(const Look& look);

}  // namespace contentgen::art
