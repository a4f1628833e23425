#pragma once
// A gain that glides linearly to a new value over a few frames, to keep volume changes
// free of clicks. The value is a pure function of the absolute timeline frame, so the
// result does not depend on how the timeline is cut into buffers.

#include <cstdint>

namespace engine {

class GainRamp {
public:
    /// Length of a glide, frames (1.3 ms at 48 kHz).
    static constexpr int64_t kFrames = 64;

    /// Gain at timeline `frame` (linear).
    float ValueAt(int64_t frame) const {
        if (frame >= start_ + kFrames) return to_;
        if (frame <= start_) return from_;
        return from_ + (to_ - from_) * (static_cast<float>(frame - start_) / kFrames);
    }
    /// True while the glide is under way somewhere in [frame, frame + count).
    bool RampingIn(int64_t frame, int64_t count) const {
        return frame < start_ + kFrames && frame + count > start_;
    }
    /// Glides from the value at `frame` to `target`, starting at `frame`.
    void RampTo(float target, int64_t frame) {
        from_ = ValueAt(frame);
        to_ = target;
        start_ = frame;
    }
    /// Jumps to `value` at once.
    void Set(float value) {
        from_ = to_ = value;
        start_ = INT64_MIN / 2;
    }
    float target() const { return to_; }

private:
    float from_ = 1.f;
    float to_ = 1.f;
    int64_t start_ = INT64_MIN / 2;
};

}  // namespace engine
