#pragma once
// The pass grid of a voice: a loop played as passes of a fixed length, each pass starting
// its clip from the top, the clips taken in turn from a short sequence.
//
// The mixer restarts such a voice on its own at every pass boundary, so a pass starts on
// its sample even when the main thread is late (a long frame, a dragged window); the main
// thread's later call for the same pass then finds it already playing and sends nothing.
// Both sides work out where the voice is with the functions below, so they agree to the
// frame.
//
// Units: frames of the voice's own running time, counted from the start of pass 0. The
// clock stands still while the listener is paused, so the passes keep their phase through
// a focus loss. Boundary k lies at llround(phase + k x periodFrames) - llround(phase): a
// period that is not a whole number of frames does not drift, and the boundaries round
// the way the game's own timers do (their due times rounded to frames).

#include <cmath>
#include <cstdint>

namespace engine {

struct PassGrid {
    /// Most clips in a voice's sequence.
    static constexpr int kMaxClips = 8;

    double periodFrames = 0.0;  ///< length of a pass; 0 or less: no grid
    double phase = 0.0;         ///< where pass 0 starts inside its first frame, -0.5 .. 0.5
    int64_t time = 0;           ///< running time since the start of pass 0
    int32_t clipIndex = 0;      ///< index in the sequence of pass 0's clip
    int32_t clipCount = 0;      ///< clips in the sequence (1 .. kMaxClips)

    bool armed() const { return periodFrames > 0.0 && clipCount > 0; }

    /// Frame (of running time) at which pass `k` starts.
    int64_t Boundary(int64_t k) const {
        return std::llround(phase + static_cast<double>(k) * periodFrames) - std::llround(phase);
    }
    /// The pass that running time `t` falls in (0 for t before the first boundary).
    int64_t PassAt(int64_t t) const {
        if (t <= 0) return 0;
        auto k = static_cast<int64_t>(std::floor(static_cast<double>(t) / periodFrames));
        while (Boundary(k + 1) <= t) ++k;
        while (k > 0 && Boundary(k) > t) --k;
        return k;
    }
    /// Frames into its pass at running time `t`.
    int64_t OffsetAt(int64_t t) const { return t - Boundary(PassAt(t)); }
    /// Sequence index of the clip that pass `k` plays.
    int32_t ClipOf(int64_t k) const {
        const int64_t i = (static_cast<int64_t>(clipIndex) + k) % clipCount;
        return static_cast<int32_t>(i < 0 ? i + clipCount : i);
    }
    /// Running frames from `t` to the next boundary after it (at least 1).
    int64_t ToNextBoundary(int64_t t) const { return Boundary(PassAt(t) + 1) - t; }
};

}  // namespace engine
