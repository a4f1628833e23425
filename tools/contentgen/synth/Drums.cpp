/*
 * Synthesises single drum hits and holds the table of named kits that describe them. A kit pairs
 * letters with parameter sets, built by small helpers that fill in one synthesis kind and derive
 * its length from the decay times. FindKit looks a kit up by name, and RenderDrum turns one
 * parameter set into samples, drawing its noise from the caller's generator. The helpers and
 * RenderDrum must agree on which fields each kind reads.
 */
#include "tools/contentgen/synth/Drums.h"

#include <cmath>

#include "tools/contentgen/synth/Dsp.h"

namespace contentgen::synth {

using namespace dsp;

// The result is as long as p.length says, whatever the note's duration; of the note only its
// velocity is used. Filters, phase and oscillators are local, so hits share no state except rng.
// Adding or removing a noise draw therefore changes the noise of later hits made with the same
// generator.
std::vector<double> RenderDrum(const DrumParams& p, const Note& n, Rng& rng) {
    long len = Samples(p.length);
    std::vector<double> out(static_cast<size_t>(len));
    double phase = 0;
    Svf hpF, lpF, bpF, bpF2;
    std::vector<Osc> metal(p.metal.size());
    // Staggered start phases keep the pulse waves from all switching together on the first sample.
    for (size_t k = 0; k < metal.size(); ++k) metal[k].phase = 0.13 * static_cast<double>(k);
    double held = 0;
    int holdCount = 0;
    for (long i = 0; i < len; ++i) {
        double t = i / kRate;
        double y = 0;
        switch (p.kind) {
            case DrumKind::Kick: {
                double f = p.f1 + (p.f0 - p.f1) * std::exp(-t / p.sweepTau);
                // Phase is accumulated because the pitch moves; computing it as f * t would bend
                // the sweep. With f0 230, f1 48 and sweepTau 0.032, the pitch has fallen to about
                // 115 Hz after 32 ms.
                phase += f / kRate;
                y = std::sin(kTwoPi * phase) * Perc(t, p.ampTau, 0.001);
                if (p.click > 0) y += p.click * lpF.Low(Noise(rng), 6000) * Perc(t, 0.004, 0.0003);
                // Drive comes after the click is added, so body and click are saturated together.
                if (p.drive > 0) y = Saturate(y, p.drive);
                break;
            }
            case DrumKind::Noise: {
                double env = 0;
                // Four bursts 9 ms apart start at 0, 9, 18 and 27 ms. The earlier ones use a short
                // decay of 0.6 gaps (5.4 ms) so they stay distinct, and only the last rings for
                // noiseTau. Taking the maximum instead of the sum keeps overlapping bursts from
                // building up in level.
                for (int b = 0; b < p.bursts; ++b) {
                    double tb = t - b * p.burstGap;
                    if (tb < 0) continue;
                    double tau = b == p.bursts - 1 ? p.noiseTau : p.burstGap * 0.6;
                    env = std::max(env, Perc(tb, tau, p.attack));
                }
                double x = Noise(rng);
                // The noise is filtered before the envelope is applied, so the filters run
                // continuously across bursts and the envelope alone shapes the level.
                x = hpF.High(x, p.hp);
                x = lpF.Low(x, p.lp);
                if (p.bp > 0) x = bpF.Band(x, p.bp, p.q) * 1.5;
                y = x * env;
                if (p.toneAmt > 0) {
                    // The tone starts at 1.5 times toneHz and settles within a few tens of
                    // milliseconds: 190 Hz begins at 285 Hz.
                    phase += (p.toneHz * (1 + 0.5 * std::exp(-t / 0.01))) / kRate;
                    y += p.toneAmt * std::sin(kTwoPi * phase) * Perc(t, p.toneTau, 0.0008);
                }
                break;
            }
            case DrumKind::Metal: {
                double x = 0;
                for (size_t k = 0; k < metal.size(); ++k) x += metal[k].Pulse(p.metal[k], 0.5);
                // Averaging keeps the level independent of how many frequencies a kit lists; the
                // minimum of 1 makes an empty list silent instead of dividing by zero.
                x /= std::max<size_t>(1, metal.size());
                x = bpF.Band(x, p.bp > 0 ? p.bp : 8000, p.q);
                x = hpF.High(x, p.hp);
                y = x * Perc(t, p.noiseTau, p.attack) * 2.0;
                if (p.toneAmt > 0)
                    y += p.toneAmt * bpF2.Band(Noise(rng), p.bp, 2.0) *
                         Perc(t, p.noiseTau * 0.5, p.attack);
                break;
            }
            case DrumKind::Click: {
                // A three-sample ramp (1, 2/3, 1/3) plus a brief noise burst strikes the band-pass
                // filter, whose ringing is the actual sound. A higher q rings longer and sounds
                // more pitched.
                double x = i < 3 ? 1.0 - i / 3.0 : 0.0;
                x += 0.3 * Noise(rng) * Perc(t, 0.002, 0.0002);
                y = bpF.Band(x, p.bp, p.q) * Perc(t, p.noiseTau, 0.0002) * 4.0;
                if (p.toneAmt > 0) {
                    phase += p.toneHz / kRate;
                    y += p.toneAmt * std::sin(kTwoPi * phase) * Perc(t, p.toneTau, 0.0005);
                }
                break;
            }
        }
        if (p.crush > 0) {
            if (holdCount <= 0) {
                // With crush 4 there are 8 steps per unit, so 0.3 becomes 0.25. The value is then
                // repeated for hold samples, which lowers the effective sample rate. Quantising
                // before gain and velocity keeps the steps the same relative size for soft and
                // loud hits.
                double levels = std::pow(2.0, p.crush - 1);
                held = std::round(y * levels) / levels;
                holdCount = p.hold;
            }
            --holdCount;
            y = held;
        }
        out[static_cast<size_t>(i)] = y * p.gain * n.vel;
    }
    // Lengths are capped or cut at a fixed multiple of the decay, so a short fade keeps the end
    // from clicking.
    FadeOutTail(out, 0.005);
    return out;
}

namespace {

// Length follows the decay: amp 0.30 gives 1.8 s, while 0.55 would give 3.3 s and is capped at 2.
// Slight sweeps such as 100 to 92 Hz make this serve for timpani and hand drums too.
DrumParams Kick(double f0, double f1, double sweep, double amp, double click, double drive,
                double gain = 1) {
    DrumParams p;
    p.kind = DrumKind::Kick;
    p.f0 = f0;
    p.f1 = f1;
    p.sweepTau = sweep;
    p.ampTau = amp;
    p.click = click;
    p.drive = drive;
    p.gain = gain;
    p.length = std::min(2.0, amp * 6.0);
    return p;
}

// The longer of the two decays sets the length even when toneAmt is 0. With the default toneTau, a
// hit with tau 0.045 still lasts 0.36 s.
DrumParams NoiseHit(double hp, double lp, double tau, double gain, double toneHz = 0,
                    double toneAmt = 0, double toneTau = 0.05) {
    DrumParams p;
    p.kind = DrumKind::Noise;
    p.hp = hp;
    p.lp = lp;
    p.noiseTau = tau;
    p.gain = gain;
    p.toneHz = toneHz;
    p.toneAmt = toneAmt;
    p.toneTau = toneTau;
    p.length = std::min(1.5, std::max(tau, toneTau) * 7.0 + 0.01);
    return p;
}

// The length set by NoiseHit is replaced, with 50 ms of slack because the last burst starts 27 ms
// in. A tau of 0.12 gives 0.89 s.
DrumParams Clap(double bp, double tau, double gain) {
    DrumParams p = NoiseHit(600, 9000, tau, gain);
    p.bp = bp;
    p.q = 1.1;
    p.bursts = 4;
    p.burstGap = 0.009;
    p.length = tau * 7 + 0.05;
    return p;
}

// Like Attack and Crushed, this edits its own copy and returns it, so the calls can be nested in
// the kit tables. For a noise hit, a bp above 0 is what switches the band-pass stage on.
DrumParams Band(DrumParams p, double bp, double q) {
    p.bp = bp;
    p.q = q;
    return p;
}

DrumParams Attack(DrumParams p, double attack) {
    p.attack = attack;
    return p;
}

// A bits value of 0 would leave the crusher off, and hold would then have no effect.
DrumParams Crushed(DrumParams p, int bits, int hold) {
    p.crush = bits;
    p.hold = hold;
    return p;
}

// Long decays meet the 2.5 s cap: tau 0.8 would otherwise run for 5.61 s.
DrumParams Metal(std::vector<double> freqs, double bp, double q, double hp, double tau,
                 double gain) {
    DrumParams p;
    p.kind = DrumKind::Metal;
    p.metal = std::move(freqs);
    p.bp = bp;
    p.q = q;
    p.hp = hp;
    p.noiseTau = tau;
    p.gain = gain;
    p.length = std::min(2.5, tau * 7 + 0.01);
    return p;
}

// No cap applies here. The default toneTau sets a floor of 0.15 s, which covers very short clicks
// such as tau 0.012.
DrumParams ClickHit(double hz, double q, double tau, double gain, double toneHz = 0,
                    double toneAmt = 0, double toneTau = 0.02) {
    DrumParams p;
    p.kind = DrumKind::Click;
    p.bp = hz;
    p.q = q;
    p.noiseTau = tau;
    p.gain = gain;
    p.toneHz = toneHz;
    p.toneAmt = toneAmt;
    p.toneTau = toneTau;
    p.length = std::max(tau, toneTau) * 7 + 0.01;
    return p;
}

// The frequencies are not multiples of one fundamental, which gives a metallic sound without a
// clear pitch. Several kits share this list, so a change here alters all of their hats and
// cymbals.
const std::vector<double> kHatFreqs = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
const std::vector<double> kBellFreqs = {540.0, 800.0};

// Letters are case-sensitive, so 'T' and 't' are separate drums. K and S exist in every kit, but
// others do not: kit_latin has no H and kit_baby no C. Code that looks up a letter has to cope
// with its absence.
std::map<std::string, DrumKit> MakeKits() {
    std::map<std::string, DrumKit> k;
    k["kit_electro"] = {
        {'K', Kick(230, 48, 0.032, 0.30, 0.35, 1.8)},
        {'S', NoiseHit(900, 11000, 0.14, 0.7, 190, 0.5, 0.05)},
        {'C', Clap(1300, 0.12, 0.9)},
        {'H', Metal(kHatFreqs, 9500, 0.8, 6500, 0.035, 0.55)},
        {'O', Metal(kHatFreqs, 9000, 0.8, 6000, 0.22, 0.45)},
        {'P', Attack(NoiseHit(4000, 12000, 0.045, 0.35), 0.006)},
        {'T', Kick(180, 90, 0.05, 0.22, 0.1, 0.5, 0.7)},
        {'X', Metal({310, 457, 723, 1130}, 1800, 2.5, 300, 0.35, 0.7)},  // weight plate clank
    };
    // The triangle's two frequencies lie 1.5 Hz apart, so they beat slowly against each other and
    // the ring shimmers. The carriage bell in kit_office does the same at 3 Hz.
    k["kit_soft"] = {
        {'K', Kick(120, 52, 0.04, 0.24, 0.05, 0.4)},
        {'S', Attack(NoiseHit(700, 5000, 0.16, 0.5, 220, 0.15, 0.04), 0.01)},  // brush
        {'C', Clap(1100, 0.1, 0.6)},
        {'H', Band(NoiseHit(5500, 12000, 0.08, 0.45), 7500, 1.5)},  // tambourine jingle
        {'P', Attack(NoiseHit(3500, 11000, 0.05, 0.3), 0.008)},
        {'X', Metal({4186.0, 4187.5}, 4186, 8, 2000, 0.6, 0.35)},  // triangle
        {'T', Kick(95, 80, 0.1, 0.6, 0.0, 0.3, 0.8)},              // timpani-ish
    };
    k["kit_spooky"] = {
        {'K', Kick(95, 36, 0.06, 0.55, 0.05, 1.2)},
        {'S', ClickHit(1900, 6, 0.05, 0.6, 0, 0)},                        // finger snap-wood
        {'H', ClickHit(3200, 14, 0.012, 0.5)},                            // tick
        {'O', ClickHit(1500, 14, 0.015, 0.5)},                            // tock
        {'P', Metal({610, 1033, 1457, 2111}, 2400, 3, 900, 0.08, 0.35)},  // chain rattle
        {'T', Kick(80, 60, 0.1, 0.45, 0.0, 0.2, 0.8)},
        {'C', Clap(900, 0.2, 0.5)},
    };
    k["kit_march"] = {
        {'K', Kick(110, 58, 0.05, 0.28, 0.08, 0.6)},
        {'S', NoiseHit(1500, 12000, 0.13, 0.7, 210, 0.45, 0.04)},
        {'R', ClickHit(1700, 8, 0.02, 0.5)},
        {'H', Metal(kHatFreqs, 9000, 0.8, 6000, 0.03, 0.4)},
        {'T', Kick(100, 92, 0.2, 0.7, 0.02, 0.3, 0.8)},  // timpani
        {'C', Clap(1200, 0.1, 0.7)},
        {'B', Metal({1600, 2400}, 2000, 4, 800, 0.12, 0.4)},  // glass ding
    };
    k["kit_jazz"] = {
        {'K', Kick(100, 55, 0.04, 0.25, 0.05, 0.3)},
        {'S', Attack(NoiseHit(600, 5500, 0.2, 0.5, 200, 0.1, 0.04), 0.015)},  // brush swirl
        {'H', Metal(kHatFreqs, 7000, 0.9, 4500, 0.35, 0.3)},                  // ride
        {'O', Metal(kHatFreqs, 8000, 0.8, 5000, 0.05, 0.35)},                 // pedal hat
        {'R', ClickHit(1200, 6, 0.03, 0.55)},                                 // cross-stick
    };
    k["kit_office"] = {
        {'K', Kick(130, 70, 0.03, 0.12, 0.4, 0.8)},               // desk thump
        {'S', NoiseHit(1200, 9000, 0.06, 0.7, 900, 0.25, 0.02)},  // stapler
        {'H', ClickHit(2600, 5, 0.012, 0.55, 0, 0)},              // typewriter key
        {'O', ClickHit(1800, 4, 0.02, 0.55)},                     // other key
        {'P', Attack(NoiseHit(1000, 6000, 0.07, 0.3), 0.02)},     // paper shuffle
        {'X', Metal({2637, 2640}, 2637, 10, 1000, 0.5, 0.3)},     // carriage bell
        {'R', ClickHit(900, 4, 0.02, 0.6)},                       // pen click
    };
    // The rattle is a clap moved up to 6000 Hz with a 0.03 decay: its four quick bursts stand in
    // for the beads.
    k["kit_baby"] = {
        {'K', Kick(100, 55, 0.04, 0.2, 0.02, 0.2, 0.9)},
        {'H', Clap(6000, 0.03, 0.35)},  // rattle beads
        {'P', Attack(Band(NoiseHit(3000, 12000, 0.06, 0.35), 6500, 1.2), 0.01)},
        {'S', Attack(NoiseHit(500, 3000, 0.07, 0.5), 0.004)},  // soft pat
        {'X', Metal({3520, 5274}, 4200, 6, 1500, 0.4, 0.25)},  // tiny bell
    };
    k["kit_kids"] = {
        {'K', Kick(90, 50, 0.05, 0.18, 0.3, 0.6)},  // stomp
        {'C', Clap(1400, 0.11, 0.9)},
        {'S', ClickHit(2200, 5, 0.03, 0.6, 0, 0)},                 // snap
        {'H', Band(NoiseHit(5500, 12000, 0.07, 0.4), 8000, 1.5)},  // tambourine
        {'P', Attack(NoiseHit(3500, 11000, 0.05, 0.3), 0.008)},
        {'B', ClickHit(1000, 12, 0.05, 0.6)},  // woodblock
        {'R', ClickHit(2400, 14, 0.03, 0.5)},
    };
    k["kit_rock"] = {
        {'K', Kick(140, 55, 0.035, 0.26, 0.45, 1.2)},
        {'S', NoiseHit(800, 10000, 0.16, 0.75, 185, 0.6, 0.06)},
        {'H', Metal(kHatFreqs, 9000, 0.8, 6000, 0.04, 0.45)},
        {'O', Metal(kHatFreqs, 8500, 0.8, 5500, 0.3, 0.4)},
        {'T', Kick(160, 100, 0.06, 0.25, 0.1, 0.4, 0.8)},
        {'t', Kick(220, 140, 0.05, 0.2, 0.1, 0.4, 0.7)},
        {'X', Metal(kHatFreqs, 6000, 0.6, 3500, 0.8, 0.35)},  // crash
    };
    k["kit_dance"] = {
        {'K', Kick(200, 45, 0.03, 0.34, 0.25, 2.2)},
        {'C', Clap(1500, 0.16, 0.9)},
        {'S', NoiseHit(1500, 12000, 0.1, 0.6, 230, 0.3, 0.03)},
        {'H', Metal(kHatFreqs, 10000, 0.8, 7000, 0.03, 0.5)},
        {'O', Metal(kHatFreqs, 9000, 0.8, 6500, 0.16, 0.45)},
        {'P', Attack(NoiseHit(4500, 12000, 0.04, 0.3), 0.005)},
    };
    k["kit_trap"] = {
        {'K', Kick(75, 41, 0.08, 0.7, 0.15, 2.5)},
        {'S', NoiseHit(1200, 12000, 0.11, 0.75, 240, 0.35, 0.03)},
        {'C', Clap(1600, 0.12, 0.8)},
        {'H', Metal(kHatFreqs, 11000, 0.8, 8000, 0.02, 0.45)},
        {'O', Metal(kHatFreqs, 10000, 0.8, 7000, 0.12, 0.35)},
        {'R', ClickHit(1700, 8, 0.02, 0.5)},
    };
    // Crushed wraps a finished sound, so pitch, decay and length stay as the inner helper set
    // them. The zap is a kick swept from 1200 to 200 Hz, reduced to 8 steps per unit and held for
    // 6 samples at a time.
    k["kit_glitch"] = {
        {'K', Crushed(Kick(180, 45, 0.03, 0.3, 0.3, 4.0), 6, 3)},
        {'S', Crushed(NoiseHit(800, 12000, 0.12, 0.7, 300, 0.4, 0.04), 5, 4)},
        {'H', Crushed(Metal(kHatFreqs, 9000, 0.8, 6000, 0.03, 0.45), 4, 2)},
        {'C', Crushed(Clap(1500, 0.1, 0.8), 6, 2)},
        {'X', Crushed(Kick(1200, 200, 0.02, 0.08, 0.0, 1.0, 0.5), 4, 6)},  // zap blip
    };
    k["kit_latin"] = {
        {'K', Kick(110, 55, 0.04, 0.22, 0.1, 0.5)},
        {'T', Kick(210, 180, 0.02, 0.18, 0.25, 0.3, 0.8)},  // conga
        {'t', Kick(330, 290, 0.015, 0.1, 0.3, 0.3, 0.7)},   // bongo
        {'P', Attack(NoiseHit(3500, 11000, 0.05, 0.35), 0.008)},
        {'R', ClickHit(2500, 18, 0.035, 0.55)},            // clave
        {'B', Metal(kBellFreqs, 800, 3, 400, 0.09, 0.5)},  // cowbell
        {'S', ClickHit(1600, 6, 0.03, 0.6)},
    };
    k["kit_edm"] = {
        {'K', Kick(260, 44, 0.03, 0.34, 0.35, 3.0)},
        {'C', Clap(1400, 0.15, 0.9)},
        {'S', NoiseHit(1000, 12000, 0.16, 0.7, 200, 0.55, 0.06)},
        {'H', Metal(kHatFreqs, 10000, 0.8, 7000, 0.03, 0.5)},
        {'O', Metal(kHatFreqs, 9000, 0.8, 6500, 0.2, 0.45)},
        {'P', Attack(NoiseHit(4000, 12000, 0.04, 0.3), 0.006)},
    };
    return k;
}

}  // namespace

// The kits are built once, on the first call, and not changed afterwards, so the returned pointer
// stays valid until the program shuts down. An unknown name gives nullptr, which callers must
// check.
const DrumKit* FindKit(const std::string& name) {
    static const std::map<std::string, DrumKit> kits = MakeKits();
    auto it = kits.find(name);
    return it == kits.end() ? nullptr : &it->second;
}

}  // namespace contentgen::synth
