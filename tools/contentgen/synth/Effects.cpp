/*
 * Mixes reverb, echo and beat ducking into a loop buffer in place. The two effects with tails feed
 * the still dry buffer through delay lines for several passes, keep the delay state from pass to
 * pass, and add only the last pass's output to the buffer at the end. The ducking has no memory,
 * so one pass is enough.
 */
#include "tools/contentgen/synth/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/contentgen/synth/Dsp.h"

namespace contentgen::synth {

using namespace dsp;

namespace {

// Feedback delay as long as its line, which must not be empty. `store` low-passes what is fed
// back, so high frequencies die away faster than low ones.
struct Comb {
    std::vector<double> line;
    size_t pos = 0;
    double store = 0;
    double Process(double x, double feedback, double damp) {
        double y = line[pos];
        store = y * (1 - damp) + store * damp;
        line[pos] = x + store * feedback;
        if (++pos == line.size()) pos = 0;
        return y;
    }
};

// An input of 1 comes out as -1 at once, then as 1, 0.5, 0.25 on successive trips round the line.
struct Allpass {
    std::vector<double> line;
    size_t pos = 0;
    double Process(double x) {
        double b = line[pos];
        double y = -x + b;
        line[pos] = x + b * 0.5;
        if (++pos == line.size()) pos = 0;
        return y;
    }
};

// How many times to run a looped effect so that the first pass's start-up is gone:
// enough passes to cover `tailSeconds`, plus the pass that is kept.
int PassesFor(size_t frames, double tailSeconds) {
    // A 2 s loop with a 5 s tail gives 1 + ceil(2.5) = 4 passes.
    double period = static_cast<double>(frames) / kRate;
    return 1 + static_cast<int>(std::ceil(tailSeconds / std::max(period, 1e-3)));
}

}  // namespace

void ApplyReverbLooped(std::vector<double>& buffer, double wet, double size) {
    if (wet <= 0 || buffer.empty()) return;
    static const std::array<int, 8> combTuning = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const std::array<int, 4> allTuning = {556, 441, 341, 225};
    double scale = kRate / 44100.0;
    std::array<Comb, 8> combs;
    std::array<Allpass, 4> alls;
    for (size_t i = 0; i < combs.size(); ++i)
        combs[i].line.assign(static_cast<size_t>(combTuning[i] * scale), 0.0);
    for (size_t i = 0; i < alls.size(); ++i)
        alls[i].line.assign(static_cast<size_t>(allTuning[i] * scale), 0.0);
    double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    double damp = 0.3;
    // Decay time of the combs: about 60 dB over this many seconds.
    double tail = 0.04 * std::log(1e-3) / std::log(feedback) + 0.2;
    // Size 0.5 gives feedback 0.84 and a tail of about 1.8 s.
    int passes = PassesFor(buffer.size(), tail);
    std::vector<double> out(buffer.size());
    Svf pre;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < buffer.size(); ++i) {
            double x = pre.High(buffer[i], 180) * 0.015;
            double y = 0;
            for (auto& c : combs) y += c.Process(x, feedback, damp);
            for (auto& a : alls) y = a.Process(y);
            out[i] = y;
        }
    }
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += out[i] * wet * 3.0;
}

void ApplyDelayLooped(std::vector<double>& buffer, double delaySeconds, double feedback,
                      double wet) {
    if (wet <= 0 || buffer.empty()) return;
    size_t d = static_cast<size_t>(Samples(delaySeconds));
    if (d == 0) return;
    feedback = std::clamp(feedback, 0.0, 0.9);
    // The floor of 0.05 keeps the tail at about 2.3 delays even without feedback, so a single echo
    // still wraps round the seam.
    double tail = delaySeconds * std::log(1e-3) / std::log(std::max(feedback, 0.05));
    int passes = PassesFor(buffer.size(), tail);
    std::vector<double> line(d, 0.0), out(buffer.size());
    size_t pos = 0;
    OnePole tone;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < buffer.size(); ++i) {
            double echo = line[pos];
            // The low-pass sits inside the loop, so each repeat is duller than the last.
            line[pos] = tone.Low(buffer[i] + echo * feedback, 5000);
            if (++pos == d) pos = 0;
            out[i] = echo;
        }
    }
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += out[i] * wet;
}

void ApplyPump(std::vector<double>& buffer, double beatSeconds, double depth) {
    if (depth <= 0) return;
    double beat = beatSeconds * kRate;
    for (size_t i = 0; i < buffer.size(); ++i) {
        double ph = std::fmod(static_cast<double>(i), beat) / beat;  // 0..1 within the beat
        // Depth 0.6 takes the gain from 1 to 0.4 at phase 0.04, through 0.7 at 0.34 and back to 1
        // at 0.64, so beats join without a step.
        double g = ph < 0.04 ? 1 - depth * Smooth01(ph / 0.04)
                             : 1 - depth * (1 - Smooth01((ph - 0.04) / 0.6));
        buffer[i] *= g;
    }
}

}  // namespace contentgen::synth
