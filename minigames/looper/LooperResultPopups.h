#pragma once
// The Looper's result popups, on the gameplay popup canvas over the running level.
// UILooperVictory: home, restart and next level. UILooperFailed: home, restart and, on the
// first level not yet completed, a skip paid by a rewarded video; it shows the medium
// rectangle while open.

#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
}

class UILooperFailed : public BeatFramework::BaseUI {
public:
    engine::Ref<engine::GameObject> btSkipLevel;

    /// Offers the skip on the frontier level only; shows the medium rectangle when loaded.
    void OnEnable() override;
    /// Hides the medium rectangle.
    void OnDisable() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    /// The skip's reward: the level counts as done and the next one starts (home after the
    /// last level).
    void SkipSucssec();
};

class UILooperVictory : public BeatFramework::BaseUI {
public:
    void SetUIEvents() override;
    /// The next level, or home after the last one.
    void NextLevel();
};
