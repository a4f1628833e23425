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

/// What every patch sets besides its engine's parameters: its name, the register it plays in
/// and how much of it the loop effects take. A definition names only what it changes:
/// `{.name = "bass_sub", .centerMidi = 38, .reverbSend = 0.0}`.
struct PatchDef {
    std::string name;
    int centerMidi = 60;       // MIDI note the patterns centre this patch's notes on
    double reverbSend = 0.2;   // send to the room, 0..1 (scaled by the theme's room)
    double delaySend = 0;      // echo level, 0..1
    double delayBeats = 0.75;  // echo period
    double pumpDepth = 0;      // ducking on every beat (dance bass and pads), 0..1
    double gain = 1;           // linear, on every rendered event
};

/// A registered patch: its definition, its kind and the parameters of that kind's engine.
struct Patch : PatchDef {
    PatchKind kind = PatchKind::Sub;
    const DrumKit* kit = nullptr;  // set for PatchKind::Drums
    SubParams sub;
    FmParams fm;
    AddParams add;
    PluckParams pluck;
    VoiceParams voice;
    FxFunction fx = nullptr;  // set for PatchKind::Fx
};

/// A patch playing the drum kit named `def.name`. Throws std::logic_error naming the kit when
/// there is none of that name, so a misspelt kit stops the registry being built.
Patch DrumPatch(PatchDef def);
/// A patch playing the effect named `def.name`; throws std::logic_error naming it likewise.
Patch FxPatch(PatchDef def);

/// The patch by name; nullptr when unknown.
const Patch* FindPatch(const std::string& name);

/// Renders one event with the patch into a buffer starting at the event's onset.
std::vector<double> RenderNote(const Patch& patch, const Note& note, Rng& rng);

}  // namespace contentgen::synth
