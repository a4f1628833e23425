/*
 * Renders one note to a mono sample buffer in four ways: filtered oscillators, frequency
 * modulation, a sum of decaying sines, and a plucked string built from a delay line. Each renderer
 * first fixes the buffer length from the note's duration and its decay or release, then computes
 * sample by sample and scales by velocity. Pitch is kept in semitones until it is turned into Hz.
 * The random generator belongs to the caller, so changing the number or order of draws here also
 * changes what is later rendered from the same generator.
 */
#include "tools/contentgen/synth/Engines.h"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/sound/Harmony.h"

namespace contentgen::synth {

using namespace dsp;

namespace {

// Returns a MIDI pitch eased from `glideFrom` to the note; a negative `glideFrom` means no glide.
// From 48 to 60 over 0.1 s, t = 0.025 gives k = 0.156 and pitch 49.875.
double GlidePitch(const Note& n, double glide, double t) {
    if (glide <= 0 || n.glideFrom < 0) return n.midi;
    double k = std::min(1.0, t / glide);
    k = k * k * (3 - 2 * k);
    return n.glideFrom + (n.midi - n.glideFrom) * k;
}

// Offset in semitones, to be added before the conversion to Hz: 20 cents swings by 0.2 either way.
// The depth grows from zero over 0.25 s after the delay, so the pitch does not jump when it sets
// in.
double Vibrato(double hz, double cents, double delay, double t) {
    if (hz <= 0 || cents <= 0) return 0;
    double ramp = std::clamp((t - delay) / 0.25, 0.0, 1.0);
    return cents / 100.0 * ramp * std::sin(kTwoPi * hz * t);
}

}  // namespace

std::vector<double> RenderSub(const SubParams& p, const Note& n, Rng& rng) {
    long len = Samples(p.amp.Length(n.dur) + 0.005);
    std::vector<double> out(static_cast<size_t>(len));
    int voices = std::max(1, p.unison);
    std::vector<Osc> saws(voices), squares(voices), pulses(voices), tris(voices), sines(voices);
    // Each unison voice gets one random phase, shared by its shapes so they stay aligned. A single
    // voice starts at phase 0 and draws nothing.
    for (int u = 0; u < voices && voices > 1; ++u) {
        double ph = rng.Uniform();
        saws[u].phase = squares[u].phase = pulses[u].phase = tris[u].phase = sines[u].phase = ph;
    }
    Osc subOsc;
    Svf filter;
    // Voices with random phases add up in power rather than amplitude, so four voices are scaled
    // by 0.5.
    double norm = 1.0 / std::sqrt(static_cast<double>(voices));
    for (long i = 0; i < len; ++i) {
        double t = i / kRate;
        double midi = GlidePitch(n, p.glideSeconds, t) +
                      p.pitchDropSemitones * std::exp(-t / p.pitchDropTauSeconds) +
                      Vibrato(p.vibratoHz, p.vibratoCents, p.vibratoDelaySeconds, t);
        double hz = MidiToHz(midi);
        double x = 0;
        for (int u = 0; u < voices; ++u) {
            // Spreads the voices evenly over -1..1: three voices give -1, 0 and 1. One voice must
            // skip the formula, which would divide by zero.
            double det = voices > 1 ? (u - (voices - 1) / 2.0) / ((voices - 1) / 2.0) : 0.0;
            double f = hz * std::pow(2.0, det * p.detuneCents / 1200.0);
            if (p.saw != 0) x += p.saw * saws[u].Saw(f);
            if (p.square != 0) x += p.square * squares[u].Pulse(f, 0.5);
            if (p.pulse != 0) x += p.pulse * pulses[u].Pulse(f, p.pulseWidth);
            if (p.triangle != 0) x += p.triangle * tris[u].Triangle(f);
            if (p.sine != 0) x += p.sine * sines[u].Sine(f);
        }
        x *= norm;
        // Added after the unison scaling, so the level of this lower octave does not depend on the
        // voice count.
        if (p.sub != 0) x += p.sub * subOsc.Pulse(hz * 0.5, 0.5);
        if (p.noise != 0) x += p.noise * Noise(rng);
        // At 524 Hz a keyTrack of 0.5 raises a 1000 Hz cutoff to about 1414 Hz; 0 keeps it fixed.
        // The envelope part is added in Hz, and the filter clamps the sum to its usable range.
        double cutoff = p.cutoffHz * std::pow(hz / 262.0, p.keyTrack) +
                        p.envCutoffHz * std::exp(-t / std::max(p.filterTauSeconds, 1e-3));
        double y;
        filter.Process(x, cutoff, p.q);
        y = p.bandPass ? filter.band : filter.low;
        // Saturating before the amplitude envelope keeps the amount of distortion from changing as
        // the note fades.
        if (p.drive > 0) y = Saturate(y, p.drive);
        double trem = p.tremoloHz > 0
                          ? 1.0 - p.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * p.tremoloHz * t))
                          : 1.0;
        out[static_cast<size_t>(i)] = y * p.amp.At(t, n.dur) * n.vel * trem;
    }
    return out;
}

std::vector<double> RenderFm(const FmParams& p, const Note& n, Rng& rng) {
    // A percussive note rings for its decay, or is damped soon after it is let go.
    double length = p.percussive ? std::min({7.0 * p.decayTauSeconds, 8.0,
                                             n.dur + 7.0 * std::max(p.amp.releaseSeconds, 1e-3)})
                                 : p.amp.Length(n.dur);
    // Seven time constants leave about a thousandth of the level. With a decay of 0.5 s, duration
    // 0.2 s and release 0.05 s, the damped limit of 0.55 s wins over 3.5 s.
    long len = Samples(length + 0.005);
    std::vector<double> out(static_cast<size_t>(len));
    // Phases in cycles: `pc` and `pc2` for the carriers, `pm` and `pm2` for the modulators. `prev`
    // is the first modulator's last output, before its index is applied.
    double pc = 0, pc2 = 0, pm = 0, pm2 = 0, prev = 0;
    Svf click;
    for (long i = 0; i < len; ++i) {
        double t = i / kRate;
        double hz = MidiToHz(n.midi + Vibrato(p.vibratoHz, p.vibratoCents, 0.1, t));
        double idx =
            p.index * (p.indexSustain + (1 - p.indexSustain) * std::exp(-t / p.indexTauSeconds));
        double idx2 = p.index2 * std::exp(-t / std::max(p.index2TauSeconds, 1e-3));
        // Must read `prev` before it is updated below. The update repeats this sine without `idx`,
        // so the feedback strength does not fall as the index decays.
        double mod = std::sin(kTwoPi * pm + p.feedback * prev) * idx;
        if (p.ratio2 > 0) mod += std::sin(kTwoPi * pm2) * idx2;
        double y = std::sin(kTwoPi * pc + mod);
        prev = std::sin(kTwoPi * pm + p.feedback * prev);
        if (p.detuneCents != 0) {
            double hz2 = hz * std::pow(2.0, p.detuneCents / 1200.0);
            y = 0.5 * (y + std::sin(kTwoPi * pc2 + mod));
            pc2 += hz2 / kRate;
            pc2 -= std::floor(pc2);
        }
        // Phases are accumulated, not computed from t, so vibrato can change the frequency without
        // a jump in the wave.
        pc += hz / kRate;
        pm += hz * p.ratio / kRate;
        pm2 += hz * p.ratio2 / kRate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        pm2 -= std::floor(pm2);
        double env;
        if (p.percussive) {
            env = Perc(t, p.decayTauSeconds, p.amp.attackSeconds);
            // This damping factor starts at 1 when the note is let go, so the level stays
            // continuous.
            if (t > n.dur) env *= std::exp(-(t - n.dur) / std::max(p.amp.releaseSeconds, 1e-3));
        } else {
            env = p.amp.At(t, n.dur);
        }
        if (p.clickNoise > 0)
            y += p.clickNoise * click.Band(Noise(rng), p.clickHz, 1.2) * Perc(t, 0.006, 0.0005);
        out[static_cast<size_t>(i)] = y * env * n.vel;
    }
    // A percussive note that was cut off: make its end reach zero smoothly.
    FadeOutTail(out, 0.004);
    return out;
}

std::vector<double> RenderAdd(const AddParams& p, const Note& n, Rng& rng) {
    bool sustains = false;
    double maxTau = 0;
    for (const auto& pa : p.partials) {
        // One partial without a decay time makes the note last through its full release; otherwise
        // it may end after seven times the longest decay.
        if (pa.tauSeconds <= 0) sustains = true;
        maxTau = std::max(maxTau, pa.tauSeconds);
    }
    double length =
        sustains ? n.dur + p.releaseSeconds : std::min(n.dur + p.releaseSeconds, 7.0 * maxTau);
    long len = Samples(length + 0.005);
    std::vector<double> out(static_cast<size_t>(len));
    std::vector<double> phase(p.partials.size(), 0.0);
    Svf noiseFilter;
    double hz0 = MidiToHz(n.midi);
    for (long i = 0; i < len; ++i) {
        double t = i / kRate;
        double vib = Vibrato(p.vibratoHz, p.vibratoCents, 0.1, t);
        double hz = vib != 0 ? MidiToHz(n.midi + vib) : hz0;
        double y = 0;
        for (size_t k = 0; k < p.partials.size(); ++k) {
            const auto& pa = p.partials[k];
            // Stretch sharpens high partials most: ratio 10 with stretch 0.0001 becomes 10.1.
            // Partials from 21.6 kHz up are skipped before they can alias.
            double f = hz * pa.ratio * (1 + p.stretch * pa.ratio * pa.ratio);
            if (f >= kRate * 0.45) continue;
            double a = pa.amp * (pa.tauSeconds > 0 ? std::exp(-t / pa.tauSeconds) : 1.0);
            y += a * std::sin(kTwoPi * phase[k]);
            phase[k] += f / kRate;
            phase[k] -= std::floor(phase[k]);
        }
        double env = t < p.attackSeconds ? t / p.attackSeconds : 1.0;
        if (t > n.dur) {
            // Halfway through the release the level is a quarter. A release of zero gives an
            // infinite r, and so silence.
            double r = (t - n.dur) / p.releaseSeconds;
            env *= r >= 1 ? 0.0 : (1 - r) * (1 - r);
        }
        if (p.tremoloHz > 0)
            env *= 1.0 - p.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * p.tremoloHz * t));
        if (p.noise > 0)
            y += p.noise * noiseFilter.Band(Noise(rng), p.noiseHz, 0.9) *
                 Perc(t, p.noiseTauSeconds, 0.0005);
        if (p.keyClick > 0) y += p.keyClick * Noise(rng) * Perc(t, 0.003, 0.0003);
        if (p.drive > 0) y = Saturate(y, p.drive);
        out[static_cast<size_t>(i)] = y * env * n.vel;
    }
    FadeOutTail(out, 0.004);
    return out;
}

std::vector<double> RenderPluck(const PluckParams& p, const Note& n, Rng& rng) {
    double hz = MidiToHz(n.midi);
    double length = std::min(n.dur + p.dampSeconds * 1.5, p.decaySeconds * 1.2) + 0.01;
    long len = Samples(length);
    std::vector<double> out(static_cast<size_t>(len));
    // Brightness 0 averages two neighbouring taps equally, which dulls the string on every trip;
    // brightness 1 leaves a blend of only 0.05.
    double blend = 0.5 - 0.45 * std::clamp(p.brightness, 0.0, 1.0);  // loop filter mix
    double period = kRate / hz - blend;  // the two-tap average delays by `blend`
    size_t size = static_cast<size_t>(std::ceil(period)) + 8;
    std::vector<double> line(size, 0.0);
    // Excitation: a burst of filtered noise one period long, combed by the pick position.
    long burst = static_cast<long>(std::ceil(period));
    std::vector<double> exc(static_cast<size_t>(burst));
    OnePole lp;
    double excHz = 800 + 9000 * p.brightness * p.brightness;
    for (long i = 0; i < burst; ++i) exc[static_cast<size_t>(i)] = lp.Low(Noise(rng), excHz);
    long pick = std::max<long>(1, std::lround(p.pickPosition * period));
    // Runs backwards so that each subtracted sample is still uncombed. A pick position of 0.25
    // cancels roughly every fourth harmonic.
    for (long i = burst - 1; i >= pick; --i)
        exc[static_cast<size_t>(i)] -= exc[static_cast<size_t>(i - pick)];
    // Loss per trip round the string, reaching -60 dB after `decaySeconds`: 2 s at 220 Hz is 440
    // trips at about 0.984 each.
    double gSustain = std::pow(10.0, -3.0 / (p.decaySeconds * hz));
    double gDamp = std::pow(10.0, -3.0 / (std::max(p.dampSeconds, 0.01) * hz));
    size_t w = 0;
    double prevTap = 0;
    Svf body;
    for (long i = 0; i < len; ++i) {
        double t = i / kRate;
        // Reads one fractional period behind the write position: w = 3, period 109.04 and size 118
        // give 11.96, interpolated between slots 11 and 12.
        double rd = static_cast<double>(w) - period;
        while (rd < 0) rd += static_cast<double>(size);
        size_t r0 = static_cast<size_t>(rd);
        double fr = rd - static_cast<double>(r0);
        double a = line[r0 % size], b = line[(r0 + 1) % size];
        double tap = a + (b - a) * fr;
        double g = t < n.dur ? gSustain : gDamp;
        double y = (i < burst ? exc[static_cast<size_t>(i)] : 0.0) +
                   g * ((1 - blend) * tap + blend * prevTap);
        prevTap = tap;
        line[w] = y;
        w = (w + 1) % size;
        // Body and drive shape only the output; the line keeps the plain `y`, so neither builds up
        // with each trip.
        double o = y;
        if (p.body > 0) o += p.body * body.Band(y, p.bodyHz, 2.0);
        if (p.drive > 0) o = Saturate(o * 1.5, p.drive);
        out[static_cast<size_t>(i)] = o * n.vel;
    }
    // No envelope closes this note, so the string may still be ringing where the buffer ends.
    FadeOutTail(out, 0.006);
    // The excitation starts abruptly; ease the first millisecond.
    long ease = std::min<long>(len, Samples(0.001));
    for (long i = 0; i < ease; ++i) out[static_cast<size_t>(i)] *= static_cast<double>(i) / ease;
    return out;
}

}  // namespace contentgen::synth
