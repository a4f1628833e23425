#pragma once
// The two clocks a timer, tween or routine wait runs on, and the definition of a timer.
//
// Game time stands still at time scale 0 (pause popups, tutorials) and runs scaled otherwise;
// real time runs whatever the scale (headless: the fixed step; in the window, the audio
// device's clock). Nothing chooses a clock for its caller: every definition names one.

#include "platform/engine/core/Required.h"

namespace engine {

enum class Clock {
    Game,  ///< Time::time(): scaled, stands still at time scale 0
    Real,  ///< Time::unscaledTime(): whatever the time scale
};

/// A timer: a callback after `periodSeconds` of `clock`, every `periodSeconds` when it repeats.
///
///   Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = p, .label = "beatLoop"}, fn)
struct TimerDef {
    Required<Clock> clock;
    /// Delay before the first call, and the period between calls when it repeats; seconds of
    /// `clock`. 0 or less: at the next pass.
    double periodSeconds = 0.0;
    /// Names the timer in its log lines (a failing callback, a backlog, a refused period);
    /// copied. Not null.
    Required<const char*> label;
};

}  // namespace engine
