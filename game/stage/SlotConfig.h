#pragma once
// SlotConfig: the data on every beat character template: its clips in play order, its cycle
// length in steps of the theme's step length, and its animation rule.

#include <memory>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Component.h"

class SlotConfig : public engine::Component {
public:
    /// The beat's clips in play order; at least one.
    std::vector<std::shared_ptr<engine::AudioClip>> frequenceSounds;
    /// The beat starts its next clip every `cycleLoop` steps.
    int cycleLoop = 1;
    /// A joining beat's animation starts at the clock offset only, not shifted by its clip.
    bool isReplayAnimNextStep = false;
};
