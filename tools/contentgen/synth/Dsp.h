#pragma once
// Building blocks of the synthesizer, header-only: oscillators, envelopes, filters and
// small helpers. Everything runs at 48 kHz in double precision and is deterministic.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/contentgen/core/Random.h"

namespace contentgen::dsp {

constexpr double kRate = 48000.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

/// Samples for `seconds` (rounded).
inline long Samples(double seconds) {
    return std::lround(seconds * kRate);
}

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double g) {
    return 20.0 * std::log10(std::max(g, 1e-12));
}

/// Correction term of a band-limited step (polyBLEP); t is phase in [0, 1), dt the step.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// A phase accumulator with band-limited saw, square and pulse outputs.
struct Osc {
    double phase = 0;
    /// Advances by `hz` and returns the sample of the chosen shape.
    double Saw(double hz) {
        double dt = hz / kRate;
        double v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        Step(dt);
        return v;
    }
    double Pulse(double hz, double width = 0.5) {
        double dt = hz / kRate;
        double v = phase < width ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        double t2 = phase - width;
        if (t2 < 0) t2 += 1.0;
        v -= PolyBlep(t2, dt);
        Step(dt);
        return v;
    }
    double Sine(double hz) {
        double v = std::sin(kTwoPi * phase);
        Step(hz / kRate);
        return v;
    }
    double Triangle(double hz) {
        double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        Step(hz / kRate);
        return v;
    }
    void Step(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

/// Attack-decay-sustain-release envelope evaluated at time t (seconds) of a note held for
/// `hold` seconds. Attack is linear, decay and release exponential-like (smooth).
struct Adsr {
    double attackSeconds = 0.005, decaySeconds = 0.2, sustainLevel = 0.7, releaseSeconds = 0.1;
    double At(double t, double hold) const {
        auto held = [&](double x) {
            if (x < attackSeconds) return attackSeconds > 0 ? x / attackSeconds : 1.0;
            double d = x - attackSeconds;
            return sustainLevel +
                   (1.0 - sustainLevel) * std::exp(-d / std::max(decaySeconds, 1e-4) * 3.0);
        };
        if (t < hold) return held(t);
        double r = t - hold;
        if (r >= releaseSeconds) return 0.0;
        double k = 1.0 - r / releaseSeconds;
        return held(hold) * k * k;
    }
    /// Total length of a note held for `hold` seconds.
    double Length(double hold) const { return hold + releaseSeconds; }
};

/// Exponential decay from 1 with time constant `tau`, with a short linear attack.
inline double Perc(double t, double tau, double attack = 0.002) {
    if (t < 0) return 0;
    double a = attack > 0 && t < attack ? t / attack : 1.0;
    return a * std::exp(-t / tau);
}

/// State-variable filter (Chamberlin/Simper trapezoidal form): low, band and high outputs.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;
    /// Processes one sample with cutoff `hz` and resonance q (0.5 .. 20).
    void Process(double x, double hz, double q) {
        hz = std::clamp(hz, 10.0, kRate * 0.45);
        double g = std::tan(kPi * hz / kRate);
        double k = 1.0 / std::max(q, 0.3);
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    double Low(double x, double hz, double q = 0.707) {
        Process(x, hz, q);
        return low;
    }
    double Band(double x, double hz, double q = 1.0) {
        Process(x, hz, q);
        return band;
    }
    double High(double x, double hz, double q = 0.707) {
        Process(x, hz, q);
        return high;
    }
};

/// One-pole low-pass; `High` gives the complementary high-pass.
struct OnePole {
    double z = 0;
    double Low(double x, double hz) {
        double a = std::exp(-kTwoPi * hz / kRate);
        z = x * (1 - a) + z * a;
        return z;
    }
    double High(double x, double hz) { return x - Low(x, hz); }
};

/// Biquad in direct form I.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    /// Peaking equaliser at `hz`, gain `db`, quality q.
    static Biquad Peak(double hz, double db, double q) {
        double A = std::pow(10.0, db / 40.0), w = kTwoPi * hz / kRate, al = std::sin(w) / (2 * q);
        double a0 = 1 + al / A;
        Biquad f;
        f.b0 = (1 + al * A) / a0;
        f.b1 = -2 * std::cos(w) / a0;
        f.b2 = (1 - al * A) / a0;
        f.a1 = -2 * std::cos(w) / a0;
        f.a2 = (1 - al / A) / a0;
        return f;
    }
};

/// Soft saturation with unity slope at 0.
inline double Saturate(double x, double drive = 1.0) {
    return drive <= 0 ? x : std::tanh(x * drive) / std::tanh(drive);
}

/// White noise in [-1, 1) from a seeded generator.
inline double Noise(Rng& rng) {
    return rng.Bipolar();
}

/// Raised-cosine fade weight: 0 at x <= 0, 1 at x >= 1.
inline double Smooth01(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

/// Fades the last `seconds` of `b` (all of it when shorter) linearly down to zero.
inline void FadeOutTail(std::vector<double>& b, double seconds) {
    const size_t fade = std::min(b.size(), static_cast<size_t>(std::max(0L, Samples(seconds))));
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / fade;
}

/// Adds `src` into the circular buffer `dst` starting at frame `start` (wraps around),
/// scaled by `gain`. This is what makes every loop seamless: a note ringing past the end
/// of the loop continues at its start, as it would when the loop plays again.
inline void AddCircular(std::vector<double>& dst, long start, const std::vector<double>& src,
                        double gain = 1.0) {
    long n = static_cast<long>(dst.size());
    if (n == 0) return;
    long pos = ((start % n) + n) % n;
    for (double s : src) {
        dst[static_cast<size_t>(pos)] += s * gain;
        if (++pos == n) pos = 0;
    }
}

}  // namespace contentgen::dsp
