#pragma once
// The main-thread queue: callbacks posted from any thread (HTTP workers, service stand-ins,
// real-time delays) run on the main thread at the start of a frame, in posting order.
// Nothing posted here ever runs game code on another thread.

#include <functional>

#include "platform/engine/time/Clock.h"

namespace engine {

class MainThreadQueue {
public:
    /// Queues `fn` to run at the next frame's queue pass. Thread-safe. An empty fn is ignored.
    static void Post(std::function<void()> fn);

    /// Queues `fn` to run at the first queue pass at least `def.periodSeconds` of real time
    /// from now; a negative delay counts as 0. The clock must be Clock::Real: game time is not
    /// readable from other threads (a game-time delay is a tween). Thread-safe. Callbacks due
    /// at the same time run in posting order; a failing one is logged with `def.label`.
    static void PostAfter(const TimerDef& def, std::function<void()> fn);

    /// Runs every callback that is due, in order, on the calling (main) thread. A callback that
    /// posts again is run at the next pass, not this one. Exceptions are logged and dropped
    /// with the callback (the rest still run). Called by the frame loop; tests may call it.
    static void Drain();

    /// Number of callbacks waiting (due or not).
    static size_t Pending();

    /// Drops every waiting callback (used when the engine shuts down).
    static void Clear();
};

}  // namespace engine
