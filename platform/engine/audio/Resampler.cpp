#include "platform/engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Assert.h"

namespace engine {
namespace {

constexpr int kZeroCrossings = 32;
constexpr int kTableSteps = 512;  // kernel table entries per zero crossing
constexpr double kBeta = 9.0;
constexpr double kPassBand = 0.95;
constexpr double kPi = 3.14159265358979323846;

double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    const double q = x * x / 4.0;
    for (int k = 1; k < 64; ++k) {
        term *= q / (static_cast<double>(k) * k);
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

// Windowed sinc at x zero crossings from the centre, x in [0, kZeroCrossings].
const std::vector<double>& KernelTable() {
    static const std::vector<double> table = [] {
        std::vector<double> t(kZeroCrossings * kTableSteps + 2, 0.0);
        const double norm = BesselI0(kBeta);
        for (int i = 0; i <= kZeroCrossings * kTableSteps; ++i) {
            const double x = static_cast<double>(i) / kTableSteps;
            const double sinc = i == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            const double r = x / kZeroCrossings;
            const double window = BesselI0(kBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
            t[static_cast<size_t>(i)] = sinc * window;
        }
        return t;
    }();
    return table;
}

}  // namespace

int64_t Resampler::OutputFrames(int64_t frames, int fromRate, int toRate) {
    ENGINE_ASSERT(fromRate > 0 && toRate > 0, "sample rates must be positive");
    return (frames * toRate + fromRate / 2) / fromRate;
}

std::vector<float> Resampler::Convert(std::span<const float> in, int channels, int fromRate,
                                      int toRate) {
    ENGINE_ASSERT(channels > 0, "channel count must be positive");
    const int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
    if (fromRate == toRate) return std::vector<float>(in.begin(), in.begin() + inFrames * channels);

    const std::vector<double>& table = KernelTable();
    const int64_t outFrames = OutputFrames(inFrames, fromRate, toRate);
    // Cut-off in input samples: below the input's Nyquist when going up, below the output's
    // when going down.
    const double cutoff = std::min(1.0, static_cast<double>(toRate) / fromRate) * kPassBand;
    const int64_t reach = static_cast<int64_t>(std::ceil(kZeroCrossings / cutoff));

    std::vector<float> out(static_cast<size_t>(outFrames * channels), 0.f);
    std::vector<double> acc(static_cast<size_t>(channels));
    for (int64_t j = 0; j < outFrames; ++j) {
        const int64_t num = j * fromRate;
        const int64_t k0 = num / toRate;
        const double frac = static_cast<double>(num % toRate) / toRate;
        std::fill(acc.begin(), acc.end(), 0.0);
        double weightSum = 0.0;
        for (int64_t k = k0 - reach + 1; k <= k0 + reach; ++k) {
            const double x = std::fabs(static_cast<double>(k0 - k) + frac) * cutoff;
            if (x >= kZeroCrossings) continue;
            const double pos = x * kTableSteps;
            const size_t i = static_cast<size_t>(pos);
            const double f = pos - static_cast<double>(i);
            const double w = table[i] + (table[i + 1] - table[i]) * f;
            weightSum += w;
            if (k < 0 || k >= inFrames) continue;  // silence beyond the ends
            const float* src = in.data() + k * channels;
            for (int c = 0; c < channels; ++c) acc[static_cast<size_t>(c)] += src[c] * w;
        }
        const double scale = weightSum != 0.0 ? 1.0 / weightSum : 0.0;
        for (int c = 0; c < channels; ++c) {
            out[static_cast<size_t>(j * channels + c)] =
                static_cast<float>(acc[static_cast<size_t>(c)] * scale);
        }
    }
    return out;
}

}  // namespace engine
