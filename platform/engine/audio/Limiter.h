#pragma once
// The master limiter: keeps the mixed output inside [-1, 1] however many voices sound.
//
// Stereo-linked peak limiter with instant attack and exponential release, no look-ahead
// (so it adds no delay: a clip's first sample still lands on its frame). Below the
// threshold the gain is exactly 1 and samples pass unchanged. State is carried from one
// buffer to the next and advances once per frame, so the output does not depend on the
// buffer size. Non-finite samples come out as 0.

namespace engine {

class Limiter {
public:
    /// Peak level the limiter holds the output to (about -0.18 dBFS).
    static constexpr float kThreshold = 0.98f;
    /// Release time constant, seconds.
    static constexpr double kReleaseSeconds = 0.1;

    Limiter();
    /// Limits `frames` interleaved stereo frames in place.
    void Process(float* interleaved, int frames);
    /// Current gain (1 when idle).
    float gain() const { return gain_; }
    void Reset() { gain_ = 1.f; }

private:
    float gain_ = 1.f;
    float releaseCoef_;
};

}  // namespace engine
