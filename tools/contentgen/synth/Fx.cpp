/*
 * Renders one event into a fresh buffer with a sound effect chosen by name. FindFx maps the name
 * to one of the functions below, and the caller runs it with the event and a random generator.
 * Some effects compute each sample from oscillators, noise and filters; others build on renders of
 * the FM engine or of another effect, mixed in at staggered offsets. Effects that follow the
 * event's length raise it to a floor first, so divisions by it never meet 0. Random draws come
 * from the caller's generator, so their number and order are part of the result.
 */
#include "tools/contentgen/synth/Fx.h"

#include <cmath>
#include <map>

#include "tools/contentgen/sound/Harmony.h"
#include "tools/contentgen/synth/Dsp.h"
#include "tools/contentgen/synth/Engines.h"

namespace contentgen::synth {

using namespace dsp;

namespace {

// A vector made from a size alone holds zeros. The effects that add several sounds with += rely on
// this, and it leaves silence wherever they write nothing.
std::vector<double> Buffer(double seconds) {
    return std::vector<double>(static_cast<size_t>(Samples(seconds)));
}

// Multiplies a linear ramp into both ends, so the first and last samples become exactly 0 and the
// buffer neither starts nor stops with a click. The length does not change.
void EaseEnds(std::vector<double>& b, double inSec = 0.002, double outSec = 0.01) {
    long n = static_cast<long>(b.size());
    // Both ramps are capped at the buffer length. An empty buffer gives a = z = 0, so the loops do
    // not run and nothing is divided by 0. In a buffer shorter than the two ramps together they
    // overlap and both apply.
    long a = std::min<long>(n, Samples(inSec)), z = std::min<long>(n, Samples(outSec));
    for (long i = 0; i < a; ++i) b[static_cast<size_t>(i)] *= static_cast<double>(i) / a;
    for (long i = 0; i < z; ++i) b[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / z;
}

// Coach whistle: a pea whistle trilling around a high tone.
std::vector<double> Whistle(const Note& n, Rng& rng) {
    double dur = std::max(0.12, n.dur);
    auto b = Buffer(dur + 0.05);
    double hz = MidiToHz(n.midi);
    double ph = 0;
    Svf br;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double trill = std::sin(kTwoPi * 32 * t);
        double f = hz * (1 + 0.035 * trill);
        // The phase, in cycles, is summed step by step because f changes from sample to sample;
        // computing it as f * t would make it jump with the trill.
        ph += f / kRate;
        // The release reaches 0 after 40 ms and the buffer runs 50 ms past dur, so the tone is
        // gone before the end.
        double env = Smooth01(t / 0.012) * (t < dur ? 1.0 : std::max(0.0, 1 - (t - dur) / 0.04));
        double am = 0.8 + 0.2 * trill;
        b[i] = (std::sin(kTwoPi * ph) * am + 0.12 * br.Band(Noise(rng), hz, 2)) * env * n.vel;
    }
    EaseEnds(b);
    return b;
}

// Wind: band-passed noise whose band drifts, swelling over the event.
std::vector<double> Wind(const Note& n, Rng& rng) {
    double dur = std::max(0.5, n.dur);
    auto b = Buffer(dur + 0.4);
    Svf f1, f2;
    double base = MidiToHz(n.midi);
    double total = static_cast<double>(b.size()) / kRate;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The two sines add up to at most 0.7, so the band centre stays between 0.3 and 1.7 times
        // the base pitch and never reaches 0. Dividing t by dur stretches the drift with the
        // event.
        double sweep = base * (1 + 0.5 * std::sin(kTwoPi * t / dur * 1.3 + 0.4) +
                               0.2 * std::sin(kTwoPi * 3.1 * t / dur));
        double x = Noise(rng);
        double y = f1.Band(x, sweep, 6) + 0.5 * f2.Band(x, sweep * 2.01, 8);
        // Measured against the whole buffer, not dur, so the swell also spans the extra 0.4 s. The
        // level is its square: a quarter of the way in the sine is 0.71 and the level 0.5.
        double env = std::sin(kPi * std::min(1.0, t / total));
        b[i] = y * env * env * n.vel * 1.6;
    }
    EaseEnds(b);
    return b;
}

// A door creak: a slow, uneven train of clicks through wooden resonances.
std::vector<double> Creak(const Note& n, Rng& rng) {
    double dur = std::max(0.3, n.dur);
    auto b = Buffer(dur + 0.05);
    Svf r1, r2;
    double next = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double x = 0;
        if (t >= next && t < dur) {
            x = 1;
            // The sine moves the rate between 10 and 60 clicks a second, and the random part
            // widens that to 5 to 65. It stays above 0, so next moves forward each time: at 50
            // clicks a second the following click comes 20 ms later.
            double rate = 35 + 25 * std::sin(kTwoPi * t / dur * 1.5) + rng.Range(-5, 5);
            next = t + 1.0 / rate;
        }
        // A click is a single sample of 1, so what is heard is the ringing of the two filters, one
        // fixed at 750 Hz and one tuned to the event's note.
        double y = r1.Band(x, 750, 12) + 0.6 * r2.Band(x, MidiToHz(n.midi), 10);
        b[i] = y * 3 * n.vel * std::sin(kPi * std::min(1.0, t / dur));
    }
    EaseEnds(b);
    return b;
}

// Chains: a handful of metal hits close together.
std::vector<double> Chains(const Note& n, Rng& rng) {
    auto b = Buffer(0.6);
    const FmParams p{.ratio = 2.76, .index = 3, .indexTauSeconds = 0.05, .decayTauSeconds = 0.07};
    int hits = 5;
    double at = 0;
    for (int h = 0; h < hits; ++h) {
        Note m = n;
        m.midi = n.midi + rng.Range(-3, 5);
        m.vel = n.vel * rng.Range(0.4, 0.9);
        auto hit = RenderFm(p, m, rng);
        // The hits start 30 to 70 ms apart, so the fifth begins at most 0.28 s in. The FM engine
        // decides how long a hit is, which is why the loop also stops at the end of the buffer.
        long off = Samples(at);
        for (size_t i = 0;
             i < hit.size() && off + static_cast<long>(i) < static_cast<long>(b.size()); ++i)
            b[static_cast<size_t>(off) + i] += hit[i];
        at += rng.Range(0.03, 0.07);
    }
    EaseEnds(b);
    return b;
}

// The metal clank of a weight plate.
std::vector<double> Clank(const Note& n, Rng& rng) {
    const FmParams p{.ratio = 1.414,
                     .index = 5,
                     .indexTauSeconds = 0.03,
                     .decayTauSeconds = 0.22,
                     .clickNoise = 0.6,
                     .clickHz = 2500};
    auto b = RenderFm(p, n, rng);
    // The second hit lies 7.3 semitones higher, about 1.52 times the frequency. The fractional
    // interval keeps the pair from sounding like a musical chord.
    Note m = n;
    m.midi += 7.3;
    m.vel *= 0.5;
    auto c = RenderFm(p, m, rng);
    for (size_t i = 0; i < b.size() && i < c.size(); ++i) b[i] += c[i];
    return b;
}

// Glass ding (a high bell).
std::vector<double> Ding(const Note& n, Rng& rng) {
    const FmParams p{.ratio = 3.5, .index = 1.2, .indexTauSeconds = 0.2, .decayTauSeconds = 0.6};
    return RenderFm(p, n, rng);
}

// Robot scan: a sine sweeping up and down with a ring modulator.
std::vector<double> Scan(const Note& n, Rng&) {
    double dur = std::max(0.25, n.dur);
    auto b = Buffer(dur + 0.02);
    double ph = 0;
    double hz = MidiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // Half a sine over the event: the pitch starts at the note, is 1.5 times as high in the
        // middle and is back at the note at dur.
        double f = hz * (1 + 0.5 * std::sin(kPi * t / dur));
        ph += f / kRate;
        double ring = std::sin(kTwoPi * 70 * t);
        b[i] = std::sin(kTwoPi * ph) * (0.6 + 0.4 * ring) * n.vel * (t < dur ? 1.0 : 0.0);
    }
    EaseEnds(b, 0.005, 0.02);
    return b;
}

// Typewriter return: a ratchet then the bell.
std::vector<double> TypeBell(const Note& n, Rng& rng) {
    auto b = Buffer(1.0);
    Svf f;
    for (size_t i = 0; i < static_cast<size_t>(Samples(0.18)); ++i) {
        double t = i / kRate;
        // Noise passes for the first 1.5 ms of each 12 ms, which makes 15 teeth in 0.18 s. The
        // gate sits before the filter, so the filter rings on into the gaps.
        double tooth = std::fmod(t, 0.012) < 0.0015 ? 1.0 : 0.0;
        b[i] += f.Band(Noise(rng) * tooth, 2500, 3) * 0.8 * n.vel;
    }
    const FmParams p{.ratio = 3.0, .index = 0.8, .decayTauSeconds = 0.35};
    auto bell = RenderFm(p, n, rng);
    long off = Samples(0.2);
    for (size_t i = 0; i < bell.size() && off + static_cast<long>(i) < static_cast<long>(b.size());
         ++i)
        b[static_cast<size_t>(off) + i] += bell[i] * 0.9;
    EaseEnds(b);
    return b;
}

// Phone blips: two short beeps, a fifth apart.
std::vector<double> Phone(const Note& n, Rng&) {
    auto b = Buffer(0.4);
    for (int k = 0; k < 2; ++k) {
        double hz = MidiToHz(n.midi + (k == 1 ? 7 : 0));
        // The second beep ends at 0.13 + 0.09 = 0.22 s, inside the 0.4 s buffer, so the writes
        // below have no bounds check. A change to the count or spacing must keep that true.
        double start = k * 0.13, len = 0.09;
        double ph = 0;
        for (long i = Samples(start); i < Samples(start + len); ++i) {
            double t = i / kRate - start;
            ph += hz / kRate;
            double env = Smooth01(t / 0.004) * Smooth01((len - t) / 0.006);
            b[static_cast<size_t>(i)] +=
                (std::sin(kTwoPi * ph) + 0.3 * std::sin(kTwoPi * ph * 3)) * env * n.vel * 0.7;
        }
    }
    return b;
}

// Rattle: a swell of tiny bead clicks.
std::vector<double> Rattle(const Note& n, Rng& rng) {
    double dur = std::max(0.15, n.dur);
    auto b = Buffer(dur + 0.05);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The density of clicks follows half a sine. At the peak each sample has a 2 % chance of a
        // bead; past dur it is practically 0 and only the filter's ringing is left.
        double dens = std::sin(kPi * std::min(1.0, t / dur));
        double x = rng.Chance(0.02 * dens) ? rng.Bipolar() : 0.0;
        b[i] = f.Band(x, 5500, 2) * 6 * n.vel;
    }
    EaseEnds(b);
    return b;
}

// Squeaky toy: a rubbery tone gliding up then down through a narrow band.
std::vector<double> Squeak(const Note& n, Rng&) {
    double dur = std::max(0.12, n.dur);
    auto b = Buffer(dur + 0.02);
    Osc o;
    Svf f;
    double hz = MidiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double x = t / dur;
        double fq = hz * (1 + 0.35 * std::sin(kPi * std::min(1.0, x)));
        double y = f.Band(o.Saw(fq), fq * 2, 4);
        b[i] = y * Smooth01(t / 0.01) * Smooth01((dur - t) / 0.02) * n.vel * 1.5;
    }
    return b;
}

// Bicycle bell: two quick strikes.
std::vector<double> BikeBell(const Note& n, Rng& rng) {
    auto b = Buffer(0.9);
    const FmParams p{.ratio = 2.0, .index = 1.8, .indexTauSeconds = 0.1, .decayTauSeconds = 0.3};
    for (int k = 0; k < 2; ++k) {
        auto s = RenderFm(p, n, rng);
        // The second strike comes 90 ms after the first and is added on top of it, as the first is
        // still ringing.
        long off = Samples(0.09 * k);
        for (size_t i = 0; i < s.size() && off + static_cast<long>(i) < static_cast<long>(b.size());
             ++i)
            b[static_cast<size_t>(off) + i] += s[i] * (k ? 0.8 : 1.0);
    }
    EaseEnds(b);
    return b;
}

// Slide whistle: a breathy sine gliding up an octave (or down for variant 1).
std::vector<double> Slide(const Note& n, Rng& rng) {
    double dur = std::max(0.2, n.dur);
    auto b = Buffer(dur + 0.05);
    double ph = 0;
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double k = Smooth01(t / dur);
        // The glide runs in semitones rather than Hz, as the ear hears pitch. For note 79 it goes
        // from 79 to 91, or from 91 to 79 when piece is 1.
        double midi = n.piece == 1 ? n.midi + 12 - 12 * k : n.midi + 12 * k;
        ph += MidiToHz(midi) / kRate;
        double env = Smooth01(t / 0.02) * (t < dur ? 1.0 : std::max(0.0, 1 - (t - dur) / 0.04));
        b[i] = (std::sin(kTwoPi * ph) + 0.1 * lp.Low(Noise(rng), 3000)) * env * n.vel;
    }
    EaseEnds(b);
    return b;
}

// School bell: a clapper striking a bell twenty times a second.
std::vector<double> SchoolBell(const Note& n, Rng& rng) {
    double dur = std::max(0.3, n.dur);
    auto b = Buffer(dur + 0.4);
    const FmParams p{.ratio = 2.4, .index = 2, .indexTauSeconds = 0.02, .decayTauSeconds = 0.12};
    // Strikes 45 ms apart overlap, since each decays with a time constant of 120 ms; the factor
    // 0.45 below allows for the pile-up. The shortest event, 0.3 s, gets seven strikes, the last
    // at 0.27 s.
    for (double at = 0; at < dur; at += 0.045) {
        auto s = RenderFm(p, n, rng);
        long off = Samples(at);
        for (size_t i = 0; i < s.size() && off + static_cast<long>(i) < static_cast<long>(b.size());
             ++i)
            b[static_cast<size_t>(off) + i] += s[i] * 0.45;
    }
    EaseEnds(b);
    return b;
}

// Pencil scribble: strokes of band-passed noise.
std::vector<double> Scribble(const Note& n, Rng& rng) {
    double dur = std::max(0.2, n.dur);
    auto b = Buffer(dur + 0.02);
    Svf f;
    double rate = rng.Range(7, 11);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The absolute value turns each half cycle into a stroke, so rate counts strokes a second.
        // The power widens them: a sine of 0.5 becomes 0.62.
        double stroke = std::pow(std::abs(std::sin(kPi * rate * t)), 0.7);
        b[i] = f.Band(Noise(rng), 3200 + 1500 * stroke, 1.5) * stroke * n.vel * 1.2 *
               (t < dur ? 1 : 0);
    }
    EaseEnds(b, 0.004, 0.02);
    return b;
}

// Mouse squeaks: two or three quick chirps.
std::vector<double> Mouse(const Note& n, Rng& rng) {
    auto b = Buffer(0.45);
    // An even piece gives two chirps, an odd one three. The third ends at 0.22 + 0.07 = 0.29 s,
    // within the buffer.
    int count = 2 + (n.piece % 2);
    for (int k = 0; k < count; ++k) {
        double start = k * 0.11, len = 0.07;
        double ph = 0;
        double hz = MidiToHz(n.midi + rng.Range(-1, 2));
        for (long i = Samples(start); i < Samples(start + len); ++i) {
            double t = i / kRate - start;
            double f = hz * (1 + 0.25 * std::sin(kPi * t / len));
            ph += f / kRate;
            b[static_cast<size_t>(i)] += std::sin(kTwoPi * ph) * std::sin(kPi * t / len) * n.vel;
        }
    }
    return b;
}

// Munch: three crunchy bites.
std::vector<double> Munch(const Note& n, Rng& rng) {
    auto b = Buffer(0.5);
    Svf f;
    for (int k = 0; k < 3; ++k) {
        double start = k * 0.13;
        // The filter is shared by the bites and stepped only inside them, so a bite starts with
        // whatever still rang when the previous one ended.
        for (long i = Samples(start); i < Samples(start + 0.09); ++i) {
            double t = i / kRate - start;
            double grain = rng.Chance(0.3) ? rng.Bipolar() : 0;
            b[static_cast<size_t>(i)] +=
                f.Band(grain, 1800, 0.8) * Perc(t, 0.03, 0.002) * 2.5 * n.vel;
        }
    }
    EaseEnds(b);
    return b;
}

// Vinyl scratch: noise through a band that follows the speed of the record.
std::vector<double> Scratch(const Note& n, Rng& rng) {
    double dur = std::max(0.25, n.dur);
    auto b = Buffer(dur + 0.02);
    Svf f;
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double v = std::sin(kTwoPi * t / dur * 2);  // two strokes, back and forth
        // Dropping the sign leaves four bursts per event, as both directions sound alike. Speed
        // sets the level too, so the turning points are silent, and it moves the band from 300 up
        // to 2500 Hz.
        double speed = std::abs(v);
        double x =
            lp.Low(Noise(rng), 6000) + 0.5 * std::sin(kTwoPi * MidiToHz(n.midi) * t * (1 + speed));
        b[i] = f.Band(x, 300 + 2200 * speed, 3) * speed * n.vel * 2 * (t < dur ? 1 : 0);
    }
    EaseEnds(b);
    return b;
}

// Siren: a square wave sweeping between a note and the fourth above.
std::vector<double> Siren(const Note& n, Rng&) {
    double dur = std::max(0.4, n.dur);
    auto b = Buffer(dur + 0.03);
    Osc o;
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The quarter-cycle shift starts the siren at its lowest pitch. The offset spans 0 to 5
        // semitones, so note 72 sweeps up to 77 and back, twice per event.
        double midi = n.midi + 2.5 + 2.5 * std::sin(kTwoPi * t / dur * 2 - kPi / 2);
        double y = f.Low(o.Pulse(MidiToHz(midi), 0.5), 2500);
        b[i] = y * Smooth01(t / 0.02) * Smooth01((dur - t) / 0.03) * n.vel * 0.6;
    }
    return b;
}

// The big cinematic boom.
std::vector<double> Boom(const Note& n, Rng& rng) {
    auto b = Buffer(1.8);
    double ph = 0;
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The pitch is fixed, falling from 98 Hz towards 38 Hz; of the event only the velocity is
        // used.
        double f = 38 + 60 * std::exp(-t / 0.08);
        ph += f / kRate;
        double y = std::sin(kTwoPi * ph) * Perc(t, 0.45, 0.003);
        y += 0.3 * lp.Low(Noise(rng), 200) * Perc(t, 0.3, 0.002);
        // Velocity comes after the saturation, so a softer boom is quieter but equally distorted.
        b[i] = Saturate(y * 1.5, 1.5) * n.vel;
    }
    EaseEnds(b);
    return b;
}

// Laser zap: a fast falling sweep.
std::vector<double> Zap(const Note& n, Rng&) {
    auto b = Buffer(0.22);
    double ph = 0;
    double hz = MidiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // Falls from 3.3 times the note towards 0.3 times it. After 40 ms the moving part has
        // shrunk to 37 %, which leaves about 1.4 times the note.
        double f = hz * 0.3 + hz * 3 * std::exp(-t / 0.04);
        ph += f / kRate;
        b[i] =
            std::sin(kTwoPi * ph + 2 * std::sin(kTwoPi * ph * 0.5)) * Perc(t, 0.06, 0.001) * n.vel;
    }
    EaseEnds(b);
    return b;
}

// Juicy pop.
std::vector<double> Pop(const Note& n, Rng&) {
    auto b = Buffer(0.12);
    double ph = 0;
    double hz = MidiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double f = hz * (0.5 + 1.5 * std::exp(-t / 0.012));
        ph += f / kRate;
        b[i] = std::sin(kTwoPi * ph) * Perc(t, 0.025, 0.0008) * n.vel;
    }
    EaseEnds(b);
    return b;
}

// Splash: a falling burst of noise with bubbles.
std::vector<double> Splash(const Note& n, Rng& rng) {
    auto b = Buffer(0.7);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        b[i] = f.Low(Noise(rng), 7000 * std::exp(-t / 0.15) + 300) * Perc(t, 0.15, 0.004) * n.vel;
    }
    for (int k = 0; k < 4; ++k) {
        Note m = n;
        m.midi = n.midi + rng.Range(0, 12);
        m.vel = n.vel * 0.4;
        auto bub = Pop(m, rng);
        // The last bubble starts at 0.35 s and a pop lasts 0.12 s, so it ends at 0.47 s, inside
        // the 0.7 s buffer. The loop below relies on that and checks no bounds; a longer Pop or
        // more bubbles must respect it.
        long off = Samples(0.08 + 0.09 * k);
        for (size_t i = 0; i < bub.size(); ++i) b[static_cast<size_t>(off) + i] += bub[i];
    }
    EaseEnds(b);
    return b;
}

// Air horn: detuned brassy saws with a droop at the end of each blast.
std::vector<double> AirHorn(const Note& n, Rng&) {
    double dur = std::max(0.15, n.dur);
    auto b = Buffer(dur + 0.05);
    Osc o[3];
    Svf f;
    double hz = MidiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The droop begins at 70 % of dur and takes 35 % of it, so it is still falling when the
        // release starts. With dur = 1 it begins at 0.7 s and would be complete at 1.05 s.
        double droop = t > dur * 0.7 ? -1.5 * Smooth01((t - dur * 0.7) / (dur * 0.35)) : 0;
        double x = 0;
        for (int k = 0; k < 3; ++k)
            x += o[k].Saw(hz * std::pow(2.0, (droop + (k - 1) * 0.1) / 12.0));
        double y = Saturate(f.Band(x, 1400, 0.8) * 1.5, 2);
        b[i] = y * Smooth01(t / 0.015) * (t < dur ? 1 : std::max(0.0, 1 - (t - dur) / 0.04)) *
               n.vel * 0.7;
    }
    EaseEnds(b);
    return b;
}

// Boing: a spring with a wobbling, falling pitch.
std::vector<double> Boing(const Note& n, Rng&) {
    auto b = Buffer(0.6);
    double ph = 0;
    double hz = MidiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double wob = 0.15 * std::exp(-t / 0.25) * std::sin(kTwoPi * 14 * t);
        ph += hz * (1 + wob) * (1 + 0.3 * std::exp(-t / 0.05)) / kRate;
        b[i] = (std::sin(kTwoPi * ph) + 0.3 * std::sin(kTwoPi * ph * 2)) * Perc(t, 0.18, 0.002) *
               n.vel;
    }
    EaseEnds(b);
    return b;
}

// A deep "braam": low saws opening and closing a filter.
std::vector<double> Bwomp(const Note& n, Rng&) {
    double dur = std::max(0.4, n.dur);
    auto b = Buffer(dur + 0.2);
    Osc o[3];
    Svf f;
    double hz = MidiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double x = o[0].Saw(hz) + o[1].Saw(hz * 1.006) + 0.7 * o[2].Saw(hz * 1.5);
        // Opens from 200 to 2000 Hz at the middle of the held time and is closed again at dur, so
        // the release fades a sound that is already dark.
        double cut = 200 + 1800 * std::sin(kPi * std::min(1.0, t / dur));
        double y = Saturate(f.Low(x, cut, 2.0) * 0.7, 1.5);
        b[i] = y * Smooth01(t / 0.03) * (t < dur ? 1 : std::max(0.0, 1 - (t - dur) / 0.15)) * n.vel;
    }
    EaseEnds(b);
    return b;
}

// Vinyl crackle with hiss, over the whole event.
std::vector<double> Crackle(const Note& n, Rng& rng) {
    double dur = std::max(0.5, n.dur);
    auto b = Buffer(dur);
    Svf f;
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        // A chance of 0.0015 per sample is about 72 clicks a second at 48 kHz. The second draw is
        // made only when there is a click.
        double x = rng.Chance(0.0015) ? rng.Bipolar() * 2 : 0.0;
        b[i] = (f.Band(x, 2500, 1.2) * 2 + 0.03 * lp.Low(Noise(rng), 5000)) * n.vel;
    }
    EaseEnds(b, 0.01, 0.01);
    return b;
}

// A walking stick tapping the floor.
std::vector<double> CaneTap(const Note& n, Rng& rng) {
    auto b = Buffer(0.12);
    Svf f, g;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double x = i < 4 ? 1.0 : 0.0;
        b[i] = (f.Band(x, 1100, 10) * 3 + g.Band(Noise(rng), 3000, 2) * 0.3) *
               Perc(t, 0.02, 0.0003) * n.vel;
    }
    EaseEnds(b);
    return b;
}

// Cash register: a chime and a drawer slide (for the rich-kid beats).
std::vector<double> Chime(const Note& n, Rng& rng) {
    auto b = Buffer(1.2);
    const FmParams p{.ratio = 4.0, .index = 0.9, .indexTauSeconds = 0.15, .decayTauSeconds = 0.5};
    for (int k = 0; k < 3; ++k) {
        Note m = n;
        // The strikes climb a major chord: note 84 gives 84, 88 and 91, at 0, 70 and 140 ms.
        m.midi = n.midi + (k == 1 ? 4 : k == 2 ? 7 : 0);
        auto s = RenderFm(p, m, rng);
        long off = Samples(0.07 * k);
        for (size_t i = 0; i < s.size() && off + static_cast<long>(i) < static_cast<long>(b.size());
             ++i)
            b[static_cast<size_t>(off) + i] += s[i] * 0.6;
    }
    EaseEnds(b);
    return b;
}

}  // namespace

FxFunction FindFx(const std::string& name) {
    // Built at the first call and reused by later ones. The effect list in the patch registry uses
    // the same keys, and a name it asks for that is absent here makes building that registry
    // throw.
    static const std::map<std::string, FxFunction> table = {
        {"fx_whistle", Whistle},   {"fx_wind", Wind},
        {"fx_creak", Creak},       {"fx_chains", Chains},
        {"fx_clank", Clank},       {"fx_ding", Ding},
        {"fx_scan", Scan},         {"fx_typebell", TypeBell},
        {"fx_phone", Phone},       {"fx_rattle", Rattle},
        {"fx_squeak", Squeak},     {"fx_bikebell", BikeBell},
        {"fx_slide", Slide},       {"fx_schoolbell", SchoolBell},
        {"fx_scribble", Scribble}, {"fx_mouse", Mouse},
        {"fx_munch", Munch},       {"fx_scratch", Scratch},
        {"fx_siren", Siren},       {"fx_boom", Boom},
        {"fx_zap", Zap},           {"fx_pop", Pop},
        {"fx_splash", Splash},     {"fx_airhorn", AirHorn},
        {"fx_boing", Boing},       {"fx_bwomp", Bwomp},
        {"fx_crackle", Crackle},   {"fx_cane", CaneTap},
        {"fx_chime", Chime},
    };
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace contentgen::synth
