/*
 * Records listener pauses as ordered intervals with running totals, so the unpaused frames between
 * two points come from two binary searches. Set() appends an interval or closes the last one; the
 * queries read the same two vectors, which must stay equal in length.
 */
#include "platform/engine/audio/ListenerTimeline.h"

#include <algorithm>

namespace engine {

bool ListenerTimeline::Set(bool paused, int64_t frame) {
    if (paused == this->paused()) return false;
    frame = std::max(frame, lastChange_);
    lastChange_ = frame;
    if (paused) {
        const int64_t before =
            intervals_.empty()
                ? 0
                : pausedBefore_.back() + (intervals_.back().end - intervals_.back().start);
        intervals_.push_back({frame, kOpen});
        pausedBefore_.push_back(before);
    } else {
        intervals_.back().end = frame;
    }
    return true;
}

bool ListenerTimeline::PausedAt(int64_t frame) const {
    // The interval just before the first one that starts after `frame` is the only one that can
    // contain it.
    auto it = std::upper_bound(intervals_.begin(), intervals_.end(), frame,
                               [](int64_t f, const Interval& i) { return f < i.start; });
    if (it == intervals_.begin()) return false;
    --it;
    return frame < it->end;
}

int64_t ListenerTimeline::PausedBefore(int64_t frame) const {
    auto it = std::upper_bound(intervals_.begin(), intervals_.end(), frame,
                               [](int64_t f, const Interval& i) { return f < i.start; });
    if (it == intervals_.begin()) return 0;
    --it;
    const size_t i = static_cast<size_t>(it - intervals_.begin());
    return pausedBefore_[i] + (std::min(frame, it->end) - it->start);
}

int64_t ListenerTimeline::ActiveFrames(int64_t from, int64_t to) const {
    if (to <= from) return 0;
    // With pauses [100, 150) and [300, open), going from 120 to 320 gives 200 - (70 - 20) = 150
    // frames.
    return (to - from) - (PausedBefore(to) - PausedBefore(from));
}

}  // namespace engine
