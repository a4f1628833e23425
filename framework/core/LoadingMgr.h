#pragma once
// LoadingMgr: the loading scene's component. It shows the loading scene for a moment, then
// loads the scene that holds the root object ("Home").
//
// A scene that cannot be loaded is a start-up failure: the game comes back to the loading
// scene, which shows the message instead of loading again (and a headless run ends with exit
// code 1).

#include <functional>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/time/Routine.h"

namespace BeatFramework {

class LoadingMgr : public engine::Component {
public:
    /// The scene to load; "Home" when empty at start.
    static inline std::string targetSceneName;
    static inline std::function<void()> actionInScene;
    static inline std::function<void()> actionOutScene;

    /// Seconds of game time the loading scene is shown before the load begins.
    float timeFakeLoading = 0.6f;

    void Start() override;
    void OnDisable() override;
    engine::Routine LoadAsyncScene();
};

}  // namespace BeatFramework
