#pragma once
// TestScript: a developer's component for trying out single effects; the game never uses it.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {
class Image;
}

namespace BeatFramework {

class TestScript : public engine::Component {
public:
    /// A job record for trying out batch work: executing it gives `ash` a fresh array of one
    /// cleared point (the previous array is dropped).
    struct aaa {
        std::vector<engine::Vec2> ash;
        void Execute();
    };

    engine::Ref<engine::Image> imgTest;

    /// Fades `imgTest` out over one second and logs the first piece of "mode2" split at ",".
    void Start() override;
    /// Plays the object's audio source from the middle of its clip; nothing without one.
    void PlayAtMiddleSound();
};

}  // namespace BeatFramework
