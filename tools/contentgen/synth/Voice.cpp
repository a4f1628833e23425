/*
 * Sings a note by formant synthesis: a pitched source and noise run through five band filters
 * whose peaks shape the vowel. The syllable is parsed once into a plan of onset, one or two vowels
 * and coda; the sample loop then turns the plan into moving formant targets, a source mix and an
 * envelope. Ensemble copies are rendered one after another and summed into one buffer. They share
 * one random stream, so adding, removing or reordering a draw changes all the sound rendered after
 * it.
 */
#include "tools/contentgen/synth/Voice.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/contentgen/sound/Harmony.h"
#include "tools/contentgen/synth/Dsp.h"

namespace contentgen::synth {

using namespace dsp;

namespace {

// Rows of the tables below; entry j of the three arrays describes the same formant, and the sample
// loop blends them element by element.
struct Vowel {
    std::array<double, 5> f, bw, db;
};

// Formant tables (frequency Hz, bandwidth Hz, level dB) of a bass and a soprano voice.
const Vowel kBass[] = {
    {{600, 1040, 2250, 2450, 2750}, {60, 70, 110, 120, 130}, {0, -7, -9, -9, -20}},      // a
    {{400, 1620, 2400, 2800, 3100}, {40, 80, 100, 120, 120}, {0, -12, -9, -12, -18}},    // e
    {{250, 1750, 2600, 3050, 3340}, {60, 90, 100, 120, 120}, {0, -30, -16, -22, -28}},   // i
    {{400, 750, 2400, 2600, 2900}, {40, 80, 100, 120, 120}, {0, -11, -21, -20, -40}},    // o
    {{350, 600, 2400, 2675, 2950}, {40, 80, 100, 120, 120}, {0, -20, -32, -28, -36}},    // u
    {{300, 1000, 2400, 2700, 3000}, {50, 100, 120, 130, 140}, {0, -20, -30, -30, -40}},  // l / m
};
const Vowel kSoprano[] = {
    {{800, 1150, 2900, 3900, 4950}, {80, 90, 120, 130, 140}, {0, -6, -32, -20, -50}},
    {{350, 2000, 2800, 3600, 4950}, {60, 100, 120, 150, 200}, {0, -20, -15, -40, -56}},
    {{270, 2140, 2950, 3900, 4950}, {60, 90, 100, 120, 120}, {0, -12, -26, -26, -44}},
    {{450, 800, 2830, 3800, 4950}, {70, 80, 100, 130, 135}, {0, -11, -22, -22, -50}},
    {{325, 700, 2700, 3800, 4950}, {50, 60, 170, 180, 200}, {0, -16, -35, -40, -60}},
    {{320, 1100, 2700, 3600, 4500}, {60, 110, 150, 160, 180}, {0, -20, -30, -36, -50}},
};

// Values index the rows of both tables, so the order here and there must match. L is the murmur
// shape used for l, m, n and as the closed start of d, b, g.
enum V { A = 0, E, I, O, U, L };

// v1 is always a valid table row; v2 is the vowel glided to, or -1 when the vowel holds still.
struct Plan {
    char onset = 0;  // consonant letter or 0
    int v1 = A, v2 = -1;
    char coda = 0;
};

// Reads left to right: one optional consonant, up to two vowels, then a single closing letter;
// whatever follows is ignored. "hey" gives onset h, v1 = E and, from the y, v2 = I; "hup" gives h,
// A and coda p.
Plan ParseSyllable(const std::string& s) {
    Plan p;
    size_t i = 0;
    const std::string consonants = "hldbtkpgmnywsz";
    if (i < s.size() && consonants.find(s[i]) != std::string::npos) p.onset = s[i++];
    if (p.onset == 's' && i < s.size() && s[i] == 'h') ++i;  // "sh" sounds like "s" here
    // Moves k past the vowel it recognises and leaves it alone on -1, so the letter that stopped
    // the search is still there to be read as the coda. Double letters are tested first, or "oo"
    // would be read as two O vowels.
    auto vowelAt = [&](size_t& k) -> int {
        if (k >= s.size()) return -1;
        if (s.compare(k, 2, "oo") == 0) {
            k += 2;
            return U;
        }
        if (s.compare(k, 2, "ee") == 0) {
            k += 2;
            return I;
        }
        switch (s[k]) {
            case 'a':
                ++k;
                return A;
            case 'e':
                ++k;
                return E;
            case 'i':
                ++k;
                return I;
            case 'o':
                ++k;
                return O;
            case 'u':
                ++k;
                return A;  // "hup", "uh": an open, short vowel
            default:
                return -1;
        }
    };
    int v = vowelAt(i);
    // A syllable without a vowel still needs a shape to sing, so it falls back to A: "mm" becomes
    // m, A, m.
    p.v1 = v < 0 ? A : v;
    int w = vowelAt(i);
    if (w >= 0) p.v2 = w;
    if (i < s.size()) {
        char c = s[i];
        if (c == 'y')
            p.v2 = I;
        else if (c == 'w')
            p.v2 = U;
        else if (c == 'h') {
        } else
            p.coda = c;
    }
    // The a in "yeah" has already been read as v2 by now; this catches spellings with a lone e,
    // such as "yeh".
    if (p.onset == 'y' && p.v2 < 0 && p.v1 == E) p.v2 = A;  // "yeah"
    return p;
}

struct Bank {
    std::array<Svf, 5> f;
};

}  // namespace

// The buffer runs past the note's duration by the release plus 10 ms, so the fade reaches zero
// before the end. An empty syllable sings "a", and very short notes are held for at least 60 ms,
// as the glides below are timed as fractions of the hold.
std::vector<double> RenderVoice(const VoiceParams& p, const Note& n, Rng& rng) {
    const Vowel* table = p.female ? kSoprano : kBass;
    Plan plan = ParseSyllable(n.syllable.empty() ? std::string("a") : n.syllable);
    double hold = std::max(0.06, n.dur);
    double total = hold + p.releaseSeconds + 0.01;
    long len = Samples(total);
    std::vector<double> out(static_cast<size_t>(len));
    int copies = std::max(1, p.ensemble);
    for (int c = 0; c < copies; ++c) {
        // Spreads the copies evenly around the written pitch, 0.12 semitones apart: three copies
        // sit at -0.12, 0 and +0.12, two at -0.06 and +0.06.
        double detune = copies > 1 ? (c - (copies - 1) / 2.0) * 0.12 : 0.0;  // semitones
        double vibPhase = rng.Uniform();
        double jitter = 0, jitterTarget = 0;
        // Oscillator and filters carry state from sample to sample, so they live outside the
        // sample loop, and each copy starts with fresh ones.
        Osc glottal;
        OnePole tilt, breathLp;
        Bank bank;
        Svf consonant;
        for (long i = 0; i < len; ++i) {
            double t = i / kRate;
            // Pitch: scoop into the note, vibrato after a moment, a fall at the end.
            double midi = n.midi + detune;
            // Starts scoopSemitones below the note and closes in exponentially; about 37% of the
            // gap is left after 50 ms.
            midi -= p.scoopSemitones * std::exp(-t / 0.05);
            if (!p.robot) {
                // No vibrato for the first 120 ms, then full depth by 320 ms, so short notes stay
                // straight.
                double ramp = std::clamp((t - 0.12) / 0.2, 0.0, 1.0);
                midi +=
                    p.vibratoCents / 100.0 * ramp * std::sin(kTwoPi * (p.vibratoHz * t + vibPhase));
                // Picks a new drift target every 256 samples and eases towards it by 0.2% of the
                // gap per sample, which keeps the pitch wander free of steps.
                if ((i & 255) == 0) jitterTarget = rng.Bipolar() * 0.08;
                jitter += (jitterTarget - jitter) * 0.002;
                midi += jitter;
            }
            // The fall spans 0.55 to 1.15 of the hold, so it is still dropping as the release
            // begins: from 0.55 s to 1.15 s on a one-second note.
            if (p.fallSemitones > 0 && t > hold * 0.55)
                midi -= p.fallSemitones * Smooth01((t - hold * 0.55) / (hold * 0.6));
            double hz = MidiToHz(midi);
            // Formant targets: the onset consonant shape, the vowel, then the glide.
            auto target = [&](int v) { return &table[v]; };
            const Vowel* from = target(plan.v1);
            const Vowel* to = target(plan.v1);
            double k = 0;
            if (plan.onset == 'l' || plan.onset == 'm' || plan.onset == 'n') {
                from = target(L);
                k = Smooth01(t / 0.06);
            } else if (plan.onset == 'w') {
                from = target(U);
                k = Smooth01(t / 0.08);
            } else if (plan.onset == 'y') {
                from = target(I);
                k = Smooth01(t / 0.08);
            } else if (plan.onset == 'd' || plan.onset == 'b' || plan.onset == 'g') {
                from = target(L);
                k = Smooth01(t / 0.03);
            } else {
                // Other onsets are made from noise further down; the mouth is already in the
                // vowel's shape.
                k = 1;
            }
            std::array<double, 5> f{}, bw{}, db{};
            for (int j = 0; j < 5; ++j) {
                f[j] = from->f[j] + (to->f[j] - from->f[j]) * k;
                bw[j] = from->bw[j] + (to->bw[j] - from->bw[j]) * k;
                db[j] = from->db[j] + (to->db[j] - from->db[j]) * k;
            }
            if (plan.v2 >= 0) {
                // Glides from whatever the onset blend has reached, between 45% and 90% of the
                // hold, so it has to come after that blend.
                double g = Smooth01((t - hold * 0.45) / (hold * 0.45));
                const Vowel* v2 = target(plan.v2);
                for (int j = 0; j < 5; ++j) {
                    f[j] += (v2->f[j] - f[j]) * g;
                    bw[j] += (v2->bw[j] - bw[j]) * g;
                    db[j] += (v2->db[j] - db[j]) * g;
                }
            }
            if (plan.coda == 'm' || plan.coda == 'n') {
                double g = Smooth01((t - hold * 0.7) / (hold * 0.25));
                for (int j = 0; j < 5; ++j) {
                    f[j] += (table[L].f[j] - f[j]) * g;
                    // Closing to a nasal also darkens it: each higher formant loses another 6 dB,
                    // from 0 for the first to 24 for the fifth.
                    db[j] += (table[L].db[j] - 6 * j - db[j]) * g;
                }
            }
            // Source: band-limited pulse with a tilt, plus breath.
            double src = p.robot ? glottal.Pulse(hz, 0.3) : glottal.Saw(hz);
            // Adding hz to the cutoff makes it follow the pitch, so high notes keep their
            // fundamental.
            src = tilt.Low(src, 900 * p.brightness + hz);
            double breath = breathLp.Low(Noise(rng), 5000) * p.breath * 3;
            double voicedEnv = 1;
            double noiseAmt = 0;
            double consonantOut = 0;
            switch (plan.onset) {
                // The noise fills in for the voice while that fades in from 20 to 60 ms. It passes
                // through the formants, so the h is a whisper of the vowel that follows.
                case 'h':
                    voicedEnv = Smooth01((t - 0.02) / 0.04);
                    noiseAmt = (1 - voicedEnv) * 0.6;
                    break;
                case 't':
                case 'k':
                case 'p': {
                    double burstHz = plan.onset == 't' ? 4000 : plan.onset == 'k' ? 2200 : 900;
                    // The burst is added after the formant filters and keeps its own colour
                    // whatever the vowel; the breathy gap behind it goes through them.
                    consonantOut =
                        consonant.Band(Noise(rng), burstHz, 1.5) * Perc(t, 0.012, 0.001) * 1.2;
                    voicedEnv = Smooth01((t - 0.025) / 0.03);
                    noiseAmt = (1 - voicedEnv) * 0.4;
                    break;
                }
                case 'd':
                case 'b':
                case 'g': {
                    double burstHz = plan.onset == 'd' ? 3500 : plan.onset == 'g' ? 2000 : 700;
                    consonantOut =
                        consonant.Band(Noise(rng), burstHz, 1.5) * Perc(t, 0.006, 0.0005) * 0.6;
                    // Voicing never drops out here, starting at 0.3 and full after 20 ms; that and
                    // the shorter burst set d, b, g apart from t, k, p.
                    voicedEnv = 0.3 + 0.7 * Smooth01(t / 0.02);
                    break;
                }
                case 's':
                case 'z':
                    consonantOut =
                        consonant.High(Noise(rng), 4500) * (1 - Smooth01((t - 0.05) / 0.03)) * 0.5;
                    // The voice enters at 60 ms while the hiss is still fading from 50 to 80 ms,
                    // so the two overlap without a gap.
                    voicedEnv = Smooth01((t - 0.06) / 0.03);
                    break;
                case 'm':
                case 'n':
                    voicedEnv = 0.6 + 0.4 * Smooth01((t - 0.03) / 0.04);
                    break;
                default:
                    break;
            }
            double x = src * voicedEnv + (breath + Noise(rng) * noiseAmt);
            double y = 0;
            // Singers raise the first formant above a high note (or it would fall between
            // the harmonics and the vowel would go quiet).
            f[0] = std::max(f[0], hz * 1.08 / p.formantScale);
            // Keeps the second formant clear of a raised first one. For a soprano U at 660 Hz with
            // formantScale 1, the first goes from 325 to about 713 Hz and the second from 700 to
            // about 998.
            f[1] = std::max(f[1], f[0] * 1.4);
            for (int j = 0; j < 5; ++j) {
                double fj = f[j] * p.formantScale;
                // Formants too close to half the sample rate are left out of the sum.
                if (fj > kRate * 0.45) continue;
                // Scale cancels out of the ratio, so a shifted voice keeps its resonance: 600 Hz
                // over 60 Hz gives 10 at any scale until the 20 Hz floor takes over.
                double q = fj / std::max(bw[j] * p.formantScale, 20.0);
                // The band output peaks at q; divide it out so the table's levels hold.
                y += bank.f[j].Band(x, fj, q) / q * DbToGain(db[j]);
            }
            y += consonantOut;
            // Amplitude: attack, release, and a closing stop for p/t/k codas.
            double env = std::min(1.0, t / p.attackSeconds);
            double endAt = hold;
            // These stops close early, leaving silence inside the note: with a one-second hold the
            // fade starts at 0.85 s and is done by 0.87 s.
            if (plan.coda == 'p' || plan.coda == 't' || plan.coda == 'k') endAt = hold * 0.85;
            if (t > endAt) {
                // Any coda other than m or n cuts off in 20 ms; nasals and open vowels use the
                // patch's release.
                const bool stopped = plan.coda && plan.coda != 'm' && plan.coda != 'n';
                double r = (t - endAt) / (stopped ? 0.02 : p.releaseSeconds);
                env *= r >= 1 ? 0 : (1 - r) * (1 - r);
            }
            // Rounds to steps of 1/24 for a coarse, digital grain.
            if (p.robot) y = std::round(y * 24) / 24;
            // Drive comes before the envelope and velocity, so the amount of distortion stays the
            // same through fades and on soft notes.
            if (p.drive > 0) y = Saturate(y, p.drive);
            // Dividing by the number of copies keeps a large ensemble from growing louder than the
            // sum allows for a single voice.
            out[static_cast<size_t>(i)] += y * env * n.vel / copies;
        }
    }
    return out;
}

}  // namespace contentgen::synth
