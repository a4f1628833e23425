#pragma once
// Drum and percussion hits and the drum kits of the themes. A kit maps the lane letters
// of a drum pattern (K kick, S snare, C clap, H hat, O open hat, P shaker, T low tom,
// t high tom, R rim or wood, B bell, X extra) to one synthesized hit each.

#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/core/Random.h"
#include "tools/contentgen/synth/Note.h"

namespace contentgen::synth {

enum class DrumKind { Kick, Noise, Metal, Click };

struct DrumParams {
    DrumKind kind = DrumKind::Noise;
    double gain = 1;
    // Kick and toms: a sine falling from f0 to f1.
    double f0 = 150, f1 = 50, sweepTau = 0.04, ampTau = 0.3, click = 0.2, drive = 0;
    // Noise hits: filtered noise with an optional tonal body.
    double hp = 200, lp = 12000, bp = 0, q = 1;
    double noiseTau = 0.1, attack = 0.0008;
    double toneHz = 0, toneAmt = 0, toneTau = 0.06;
    int bursts = 1;
    double burstGap = 0.011;
    // Metal: a cluster of square waves (hats, cowbells, bells) through a band.
    std::vector<double> metal;
    // Both: reduce to `crush` bits and hold samples `hold` times (glitch kits); 0 is off.
    int crush = 0;
    int hold = 0;
    double length = 0.6;
};

using DrumKit = std::map<char, DrumParams>;

/// Renders one hit; the note's velocity scales it.
std::vector<double> RenderDrum(const DrumParams& p, const Note& n, Rng& rng);

/// A kit by name ("kit_electro", ...); nullptr when unknown.
const DrumKit* FindKit(const std::string& name);

}  // namespace contentgen::synth
