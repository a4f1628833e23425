#pragma once
// The synthesizer's patches by name, as bands.csv names them in its instrument column: a
// drum kit, an engine with its parameters, a voice or an effect, with the register it
// plays in and its send to the room.

#include <string>
#include <vector>

#include "tools/contentgen/core/Random.h"
#include "tools/contentgen/synth/Drums.h"
#include "tools/contentgen/synth/Engines.h"
#include "tools/contentgen/synth/Fx.h"
#include "tools/contentgen/synth/Note.h"
#include "tools/contentgen/synth/Voice.h"

namespace contentgen::synth {

enum class PatchKind { Drums, Sub, Fm, Add, Pluck, Voice, Fx };

struct Patch {
    std::string name;
    PatchKind kind = PatchKind::Sub;
    const DrumKit* kit = nullptr;
    SubParams sub;
    FmParams fm;
    AddParams add;
    PluckParams pluck;
    VoiceParams voice;
    FxFunction fx = nullptr;
    int center = 60;      // MIDI note the patterns centre this patch's notes on
    double reverb = 0.2;  // send to the room, 0..1 (scaled by the theme's room)
    double delay = 0;     // echo level, 0..1
    double delayBeats = 0.75;
    double pump = 0;      // ducking on every beat (dance bass and pads), 0..1
    double gain = 1;
};

/// The patch by name; nullptr when unknown.
const Patch* FindPatch(const std::string& name);

/// Renders one event with the patch into a buffer starting at the event's onset.
std::vector<double> RenderNote(const Patch& patch, const Note& note, Rng& rng);

}  // namespace contentgen::synth
