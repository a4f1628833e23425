#pragma once
// Copies of vectors with some components replaced; a NaN argument keeps its component.

#include <cmath>
#include <limits>

#include "platform/engine/core/Math.h"

namespace BeatFramework {

class VectorExtension {
public:
    static constexpr float Keep = std::numeric_limits<float>::quiet_NaN();

    static engine::Vec2 ChangeMember(engine::Vec2 v, float newX = Keep, float newY = Keep) {
        return {std::isnan(newX) ? v.x : newX, std::isnan(newY) ? v.y : newY};
    }
    static engine::Vec3 ChangeMember(engine::Vec3 v, float newX = Keep, float newY = Keep,
                                     float newZ = Keep) {
        return {std::isnan(newX) ? v.x : newX, std::isnan(newY) ? v.y : newY,
                std::isnan(newZ) ? v.z : newZ};
    }
};

}  // namespace BeatFramework
