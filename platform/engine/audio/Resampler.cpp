/*
 * Converts interleaved audio between sample rates by weighting the input frames around each output
 * position with a windowed sinc. Convert sizes the output with OutputFrames and picks a
 * ConvertFrames instance by channel count. That function gets its weights from Weights, once per
 * distinct fractional position where these are few, and Weights interpolates in a kernel table.
 * The table is the only shared state: it is built on first use and constant afterwards.
 */
#include "platform/engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/engine/core/Assert.h"

namespace engine {
namespace {

constexpr int kZeroCrossings = 32;
constexpr int kTableSteps = 512;  // kernel table entries per zero crossing
constexpr double kBeta = 9.0;
constexpr double kPassBand = 0.95;

// Modified Bessel function of order zero, summed as a power series: each term is the previous one
// times (x * x / 4) / (k * k). It stops once a term is too small to change the sum in double
// precision.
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
        // The last entry computed is 32 x 512 = 16384, so Weights can read entry i + 1 for any x
        // below kZeroCrossings.
        for (int i = 0; i <= kZeroCrossings * kTableSteps; ++i) {
            const double x = static_cast<double>(i) / kTableSteps;
            const double sinc =
                i == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double r = x / kZeroCrossings;
            // Dividing by `norm` makes the window 1 at the centre; the max keeps rounding from
            // putting a negative number under the root.
            const double window = BesselI0(kBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
            t[static_cast<size_t>(i)] = sinc * window;
        }
        return t;
    }();
    return table;
}

// The weights of the 2 x reach input frames around one output frame whose position lies
// `frac` (in [0, 1)) past input frame k0, normalised to sum 1. Tap t reads frame
// k0 - reach + 1 + t.
void Weights(double frac, double cutoff, int64_t reach, std::vector<double>& w, float* out) {
    const std::vector<double>& table = KernelTable();
    double sum = 0.0;
    w.resize(static_cast<size_t>(2 * reach));
    for (int64_t t = 0; t < 2 * reach; ++t) {
        // Distance from tap to output position, scaled from input frames to zero crossings. With
        // reach 34, tap 33 reads k0 at distance frac and tap 34 reads k0 + 1 at distance 1 - frac.
        const double x = std::fabs(static_cast<double>(reach - 1 - t) + frac) * cutoff;
        double v = 0.0;
        // `reach` is rounded up, so the outermost taps can lie beyond the kernel; they keep weight
        // 0.
        if (x < kZeroCrossings) {
            const double pos = x * kTableSteps;
            const size_t i = static_cast<size_t>(pos);
            v = table[i] + (table[i + 1] - table[i]) * (pos - static_cast<double>(i));
        }
        w[static_cast<size_t>(t)] = v;
        sum += v;
    }
    // Without this the gain would vary slightly with `frac`.
    const double scale = sum != 0.0 ? 1.0 / sum : 0.0;
    for (int64_t t = 0; t < 2 * reach; ++t)
        out[t] = static_cast<float>(w[static_cast<size_t>(t)] * scale);
}

// Positions repeat every toRate / gcd outputs; up to this many phases their weights are
// computed once.
constexpr int64_t kMaxCachedPhases = 4096;

// kChannels 1 or 2 selects a loop written for that count; 0 takes the count from channelsRuntime.
template <int kChannels>
void ConvertFrames(const float* in, int64_t inFrames, int channelsRuntime, int fromRate, int toRate,
                   float* out, int64_t outFrames) {
    const int channels = kChannels > 0 ? kChannels : channelsRuntime;
    // Cut-off in input samples: below the input's Nyquist when going up, below the output's
    // when going down.
    const double cutoff = std::min(1.0, static_cast<double>(toRate) / fromRate) * kPassBand;
    // A lower cut-off stretches the kernel over more input. 44100 to 48000 Hz gives 32 / 0.95, so
    // 34 frames a side; 44100 to 22050 Hz gives 32 / 0.475, so 68.
    const int64_t reach = static_cast<int64_t>(std::ceil(kZeroCrossings / cutoff));
    const int64_t taps = 2 * reach;
    // For 44100 to 48000 Hz the divisor is 300, which leaves 160 phases of 68 taps each.
    const int64_t g = std::gcd(static_cast<int64_t>(fromRate), static_cast<int64_t>(toRate));
    const int64_t phases = toRate / g;
    const bool cached = phases <= kMaxCachedPhases;
    // Without caching the bank is a single row, overwritten for each output frame.
    std::vector<float> bank(static_cast<size_t>((cached ? phases : 1) * taps));
    std::vector<double> scratch;
    if (cached) {
        for (int64_t p = 0; p < phases; ++p) {
            Weights(static_cast<double>(p * g) / toRate, cutoff, reach, scratch,
                    bank.data() + p * taps);
        }
    }
    std::vector<double> acc(static_cast<size_t>(channels));
    for (int64_t j = 0; j < outFrames; ++j) {
        // Whole and fractional position come from integers, so no error builds up. At 44100 to
        // 48000 Hz, output 2 has num 88200, k0 1 and r 40200, which is row 134.
        const int64_t num = j * fromRate;
        const int64_t k0 = num / toRate;
        const int64_t r = num % toRate;
        const float* w = bank.data();
        if (cached) {
            w += (r / g) * taps;
        } else {
            Weights(static_cast<double>(r) / toRate, cutoff, reach, scratch, bank.data());
        }
        // Frames outside the input count as silence: the taps are clipped to [lo, hi) and the
        // weights are not rescaled. With reach 34, output 0 starts at frame -33, so lo is 33.
        const int64_t first = k0 - reach + 1;
        const int64_t lo = std::max<int64_t>(0, -first);               // taps before the input
        const int64_t hi = std::min<int64_t>(taps, inFrames - first);  // taps past its end
        std::fill(acc.begin(), acc.end(), 0.0);
        if constexpr (kChannels == 2) {
            float a0 = 0.f, a1 = 0.f;
            for (int64_t t = lo; t < hi; ++t) {
                a0 += in[2 * (first + t)] * w[t];
                a1 += in[2 * (first + t) + 1] * w[t];
            }
            out[2 * j] = a0;
            out[2 * j + 1] = a1;
        } else if constexpr (kChannels == 1) {
            float a = 0.f;
            for (int64_t t = lo; t < hi; ++t) a += in[first + t] * w[t];
            out[j] = a;
        } else {
            // This path sums in double, the mono and stereo paths in float, so the last bits can
            // differ between them.
            for (int64_t t = lo; t < hi; ++t) {
                const float* src = in + (first + t) * channels;
                for (int c = 0; c < channels; ++c) acc[static_cast<size_t>(c)] += src[c] * w[t];
            }
            for (int c = 0; c < channels; ++c)
                out[j * channels + c] = static_cast<float>(acc[static_cast<size_t>(c)]);
        }
    }
}

}  // namespace

int64_t Resampler::OutputFrames(int64_t frames, int fromRate, int toRate) {
    ENGINE_ASSERT(fromRate > 0 && toRate > 0, "sample rates must be positive");
    // Adding half the divisor rounds to nearest: 1000 frames from 44100 to 48000 Hz is 1088.4 and
    // gives 1088.
    return (frames * toRate + fromRate / 2) / fromRate;
}

std::vector<float> Resampler::Convert(std::span<const float> in, int channels, int fromRate,
                                      int toRate) {
    ENGINE_ASSERT(channels > 0, "channel count must be positive");
    ENGINE_ASSERT(fromRate > 0 && toRate > 0, "sample rates must be positive");
    // Samples after the last whole frame are dropped, also when the rates are equal.
    const int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
    if (fromRate == toRate) return std::vector<float>(in.begin(), in.begin() + inFrames * channels);
    const int64_t outFrames = OutputFrames(inFrames, fromRate, toRate);
    std::vector<float> out(static_cast<size_t>(outFrames * channels), 0.f);
    switch (channels) {
        case 1:
            ConvertFrames<1>(in.data(), inFrames, 1, fromRate, toRate, out.data(), outFrames);
            break;
        case 2:
            ConvertFrames<2>(in.data(), inFrames, 2, fromRate, toRate, out.data(), outFrames);
            break;
        default:
            ConvertFrames<0>(in.data(), inFrames, channels, fromRate, toRate, out.data(),
                             outFrames);
            break;
    }
    return out;
}

}  // namespace engine
