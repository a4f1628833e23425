#include "platform/engine/audio/Limiter.h"

#include <cmath>

namespace engine {

Limiter::Limiter()
    : releaseCoef_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * 48000.0)))) {}

void Limiter::Process(float* s, int frames) {
    float g = gain_;
    for (int i = 0; i < frames; ++i) {
        float l = s[2 * i];
        float r = s[2 * i + 1];
        if (!std::isfinite(l)) l = 0.f;
        if (!std::isfinite(r)) r = 0.f;
        const float peak = std::fmax(std::fabs(l), std::fabs(r));
        const float target = peak > kThreshold ? kThreshold / peak : 1.f;
        // Attack at once, release slowly; the gain never rises above the target, so
        // |sample x gain| <= threshold on every frame.
        if (target < g) {
            g = target;
        } else {
            g += (target - g) * releaseCoef_;
            // Snap the last few ulps: otherwise the float stalls just below 1 for ever.
            if (target - g < 1e-6f) g = target;
        }
        l *= g;
        r *= g;
        // Rounding of threshold / peak may land a hair above the threshold, never past 1.
        s[2 * i] = l > 1.f ? 1.f : (l < -1.f ? -1.f : l);
        s[2 * i + 1] = r > 1.f ? 1.f : (r < -1.f ? -1.f : r);
    }
    gain_ = g;
}

}  // namespace engine
