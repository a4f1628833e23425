/*
 * Measures how loud a loop sounds and how high it peaks. LoopLoudness filters the samples,
 * averages their squares over overlapping blocks, then averages the blocks that pass two gates.
 * Peak is independent of it and returns 0 for empty input.
 */
#include "tools/contentgen/synth/Loudness.h"

#include <cmath>

#include "tools/contentgen/synth/Dsp.h"

namespace contentgen::synth {

double LoopLoudness(const std::vector<double>& loop) {
    if (loop.empty()) return -70;
    // The two K-weighting stages at 48 kHz.
    dsp::Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                      0.73248077421585};
    dsp::Biquad hp{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    size_t n = loop.size();
    std::vector<double> sq(n);
    // Two passes: the first settles the filters on the loop's own tail.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            double y = hp.Process(shelf.Process(loop[i]));
            sq[i] = y * y;
        }
    }
    size_t block = 19200, hop = 4800;  // 400 ms blocks, 75 % overlap
    std::vector<double> prefix(2 * n + 1, 0.0);
    // Running sums over two copies of the loop let a block cross the end and wrap to the start
    // with one subtraction.
    for (size_t i = 0; i < 2 * n; ++i) prefix[i + 1] = prefix[i] + sq[i % n];
    std::vector<double> blocks;
    for (size_t start = 0; start < n; start += hop) {
        // A loop shorter than a block is measured as one whole turn.
        size_t len = std::min(block, n);
        double s = 0;
        if (start + len <= 2 * n) s = prefix[start + len] - prefix[start];
        blocks.push_back(s / static_cast<double>(len));
    }
    auto lufs = [](double ms) { return -0.691 + 10 * std::log10(std::max(ms, 1e-12)); };
    double sum = 0;
    int count = 0;
    for (double b : blocks) {
        if (lufs(b) > -70) {
            sum += b;
            ++count;
        }
    }
    if (count == 0) return -70;
    // Blocks at -20 and -40 average to about -23 in power, so the gate lands near -33 and drops
    // the quieter one.
    double rel = lufs(sum / count) - 10;
    sum = 0;
    count = 0;
    for (double b : blocks) {
        if (lufs(b) > -70 && lufs(b) > rel) {
            sum += b;
            ++count;
        }
    }
    return count ? lufs(sum / count) : -70;
}

double Peak(const std::vector<double>& samples) {
    double p = 0;
    for (double s : samples) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace contentgen::synth
