#pragma once
// A sung or chanted voice by formant synthesis: a glottal pulse with vibrato and breath
// through five vocal-tract resonances that move from vowel to vowel, with simple onset and
// coda consonants (h l d b t k p g m n y w s) made of noise bursts and formant glides.

#include <vector>

#include "tools/contentgen/core/Random.h"
#include "tools/contentgen/synth/Note.h"

namespace contentgen::synth {

struct VoiceParams {
    bool female = false;      // soprano formant table in place of the bass one
    double formantScale = 1;  // >1 for children and cartoon voices
    double breath = 0.04;     // aspiration noise in the source
    double vibratoHz = 5.5, vibratoCents = 30;
    double scoopSemitones = 0.8;  // below the note at the onset
    double fallSemitones = 0;     // dropped over the end (chants, grunts)
    double attackSeconds = 0.025, releaseSeconds = 0.09;
    int ensemble = 1;       // slightly detuned copies, for a choir
    bool robot = false;     // square source, no vibrato, bit-reduced
    double brightness = 1;  // tilt of the source (lower is darker)
    double drive = 0;
};

/// Renders Note::syllable ("la", "hey", "doo", "oo", ...) at the note's pitch; an empty
/// syllable sings "a". Unknown letters are skipped.
std::vector<double> RenderVoice(const VoiceParams& p, const Note& n, Rng& rng);

}  // namespace contentgen::synth
