#pragma once
// Runs the clocks and the main-thread queue as the frame loop does, without the rest of a frame.

#include "platform/engine/time/MainThreadQueue.h"
#include "platform/engine/time/Time.h"

namespace testsupport {

/// Advances real and game time by `seconds` in fixed steps of 1/120 s, draining the main-thread
/// queue after each step.
inline void RunFor(double seconds) {
    constexpr double kStep = 1.0 / 120.0;
    for (double t = 0; t < seconds - 1e-9; t += kStep) {
        engine::Time::AdvanceFrame(kStep);
        engine::MainThreadQueue::Drain();
    }
}

}  // namespace testsupport
