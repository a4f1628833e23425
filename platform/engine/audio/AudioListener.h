#pragma once
// The audio listener's global pause: while set, every voice is silent and holds its
// position; when cleared, all go on from where they were, in phase with each other. The
// change takes effect at the frame of the event being handled.

#include <cstdint>

namespace engine {

class AudioListener {
public:
    /// True while the listener is paused.
    static bool pause();
    /// Pauses or resumes all audio at the current event's frame. Setting the current state
    /// again does nothing.
    static void SetPause(bool paused);
    /// As above, at timeline `frame`.
    static void SetPause(bool paused, int64_t frame);
};

}  // namespace engine
