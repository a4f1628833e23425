#pragma once
// Shadow and Outline: effects on the Graphic of the same object. A shadow draws the graphic
// once more behind itself, moved by `effectDistance` (canvas units, y up) in `effectColor`;
// an outline draws it four times, moved diagonally by the distance in each direction.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Shadow : public Component {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vec2 effectDistance{1.f, -1.f};
    /// Multiplies the effect's alpha by the graphic's final alpha (so the effect fades with it).
    bool useGraphicAlpha = true;

    /// Offsets (canvas units) at which the effect copies are drawn; at most 4.
    virtual int Offsets(Vec2 out[4]) const;
};

class Outline : public Shadow {
public:
    int Offsets(Vec2 out[4]) const override;
};

}  // namespace engine
