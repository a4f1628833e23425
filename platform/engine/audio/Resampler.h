#pragma once
// Sample-rate conversion for decoded clips: a Kaiser-windowed sinc (32 zero crossings each
// side, beta 9, pass band to 95% of the lower Nyquist frequency), normalised to unity gain
// at DC. Output frame j samples the input at exactly j x from / to (integer arithmetic for
// the position), so the result is deterministic and does not drift over long clips.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Resampler {
public:
    /// Frames after conversion: round(frames x toRate / fromRate).
    static int64_t OutputFrames(int64_t frames, int fromRate, int toRate);
    /// Converts interleaved audio with `channels` channels from `fromRate` to `toRate` Hz.
    /// Equal rates copy the input. Rates must be positive (asserted).
    static std::vector<float> Convert(std::span<const float> interleaved, int channels,
                                      int fromRate, int toRate);
};

}  // namespace engine
