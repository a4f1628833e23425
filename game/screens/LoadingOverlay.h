#pragma once
// LoadingOverlay: the curtain shown at every switch between home and gameplay. Each time it is
// shown it fades out over `duration` seconds of real time and then hides itself.

#include "platform/engine/core/Component.h"
#include "platform/engine/time/Tween.h"

class LoadingOverlay : public engine::Component {
public:
    float duration = 0.35f;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle fade_;
};
