#pragma once
// TestScript: a developer's component for trying out single effects; the game never uses it.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

namespace engine {
class Image;
}

namespace BeatFramework {

class TestScript : public engine::Component {
public:
    engine::Ref<engine::Image> imgTest;

    /// Fades `imgTest` out over one second and logs the first piece of "mode2" split at ",".
    void Start() override;
    /// Plays the object's audio source from the middle of its clip; nothing without one.
    void PlayAtMiddleSound();
};

}  // namespace BeatFramework
