#pragma once
// The main thread's record of when the audio listener was paused, in timeline frames.
// Voices stand still while the listener is paused, so a player's position at frame X is its
// position at its last command plus the frames in between that were not paused. Keeping the
// history (one interval per pause) makes that a deterministic function of the commands.

#include <cstdint>
#include <vector>

namespace engine {

class ListenerTimeline {
public:
    /// Records a pause or resume at `frame`. A frame before the last change counts as the
    /// last change's frame (the history only moves forward). Repeating the current state
    /// does nothing and returns false.
    bool Set(bool paused, int64_t frame);
    /// True when the listener is paused at `frame`.
    bool PausedAt(int64_t frame) const;
    /// The latest state.
    bool paused() const { return !intervals_.empty() && intervals_.back().end == kOpen; }
    /// Frames in [from, to) during which the listener was not paused (0 when to <= from).
    int64_t ActiveFrames(int64_t from, int64_t to) const;
    /// Frame of the latest change (INT64_MIN before any).
    int64_t lastChange() const { return lastChange_; }

private:
    static constexpr int64_t kOpen = INT64_MAX;
    struct Interval {
        int64_t start;
        int64_t end;  // kOpen while still paused
    };
    // Paused frames in (-inf, frame).
    int64_t PausedBefore(int64_t frame) const;

    std::vector<Interval> intervals_;    // sorted, disjoint
    std::vector<int64_t> pausedBefore_;  // closed paused frames before interval i
    int64_t lastChange_ = INT64_MIN;
};

}  // namespace engine
