#pragma once
// The four instrument engines with their parameters: subtractive (oscillators into a
// filter), FM (two operators), additive (decaying partials) and plucked string
// (Karplus-Strong). A patch of the synthesizer is one engine with one parameter set; every
// engine renders one note into a fresh buffer that starts at the note's onset.

#include <vector>

#include "tools/contentgen/core/Random.h"
#include "tools/contentgen/synth/Dsp.h"
#include "tools/contentgen/synth/Note.h"

namespace contentgen::synth {

// The parameter sets are definition structs: a patch names only the fields it changes, with
// designated initializers in declaration order (`SubParams{.saw = 0, .sine = 1, .cutoffHz =
// 900}`). Levels, mixes and depths are 0..1 unless a field says otherwise; units are in the
// names where they are not.

struct SubParams {
    // Oscillator levels in the mix, and the pulse's duty cycle as a fraction of its period.
    double saw = 1, square = 0, pulse = 0, pulseWidth = 0.25, triangle = 0, sine = 0;
    double sub = 0;  // square one octave down
    double noise = 0;
    int unison = 1;  // detuned copies of the oscillators
    double detuneCents = 0;
    double cutoffHz = 2500;  // at rest
    double envCutoffHz = 0;  // added at the filter envelope's peak
    double filterTauSeconds = 0.2;
    double q = 0.7;
    double keyTrack = 0.5;  // cutoff follows pitch: x (hz / 262)^keyTrack
    dsp::Adsr amp{
        .attackSeconds = 0.005, .decaySeconds = 0.25, .sustainLevel = 0.7, .releaseSeconds = 0.12};
    double vibratoHz = 0, vibratoCents = 0, vibratoDelaySeconds = 0.15;
    double glideSeconds = 0;        // of a slide from Note::glideFrom
    double pitchDropSemitones = 0;  // above the note at the onset, falling away
    double pitchDropTauSeconds = 0.03;
    double drive = 0;
    double tremoloHz = 0, tremoloDepth = 0;
    bool bandPass = false;  // band-pass in place of low-pass (nasal, kazoo)
};
std::vector<double> RenderSub(const SubParams& p, const Note& n, Rng& rng);

struct FmParams {
    double ratio = 1, index = 2, indexTauSeconds = 0.3, indexSustain = 0;
    double ratio2 = 0, index2 = 0, index2TauSeconds = 0.1;  // a second modulator, in parallel
    double feedback = 0;
    double decayTauSeconds = 0.8;  // of the amplitude after the attack (when sustain is 0)
    dsp::Adsr amp{
        .attackSeconds = 0.002, .decaySeconds = 0.8, .sustainLevel = 0.0, .releaseSeconds = 0.2};
    bool percussive = true;  // amplitude = exponential decay, ignoring the hold time
    double detuneCents = 0;  // a second detuned carrier, for chorus
    double vibratoHz = 0, vibratoCents = 0;
    double clickNoise = 0;  // short noise at the onset
    double clickHz = 3000;
};
std::vector<double> RenderFm(const FmParams& p, const Note& n, Rng& rng);

/// One partial of the additive engine, written as a triple {ratio, amp, tauSeconds}.
struct Partial {
    double ratio, amp, tauSeconds;  // frequency ratio, level, decay time constant; <= 0 sustains
};
struct AddParams {
    std::vector<Partial> partials;
    double attackSeconds = 0.003, releaseSeconds = 0.08;
    double noise = 0, noiseTauSeconds = 0.01, noiseHz = 3000;  // mallet or hammer
    double stretch = 0;  // inharmonicity: ratio x (1 + stretch x ratio^2)
    double tremoloHz = 0, tremoloDepth = 0, vibratoHz = 0, vibratoCents = 0;
    double keyClick = 0;  // organ key click
    double drive = 0;
};
std::vector<double> RenderAdd(const AddParams& p, const Note& n, Rng& rng);

struct PluckParams {
    double brightness = 0.6;    // 0..1: low-pass of the excitation and of the loop
    double decaySeconds = 2.0;  // to fall by 60 dB
    double dampSeconds = 0.08;  // to fall off after the note ends
    double pickPosition = 0.25;
    double body = 0;  // body resonance amount
    double bodyHz = 180;
    double drive = 0;
    double strumSpread = 0;  // unused by single notes; kept for chords
};
std::vector<double> RenderPluck(const PluckParams& p, const Note& n, Rng& rng);

}  // namespace contentgen::synth
