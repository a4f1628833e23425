#pragma once
// Changes of a UI element's anchored position and size; a NaN argument keeps the current value.

#include <limits>

namespace engine {
class RectTransform;
}

namespace BeatFramework {

class RectTransformExtension {
public:
    static constexpr float Keep = std::numeric_limits<float>::quiet_NaN();

    /// z NaN: sets the anchored position; otherwise also the local z.
    static void ChangeAnchorPos(engine::RectTransform* rt, float x = Keep, float y = Keep,
                                float z = Keep);
    /// Sets the size delta.
    static void ChangeSizeDelta(engine::RectTransform* rt, float width = Keep, float height = Keep);
};

}  // namespace BeatFramework
