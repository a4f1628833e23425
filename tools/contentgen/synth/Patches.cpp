/*
 * Holds the table of named instruments and turns one note into samples with the engine its patch
 * selects. FindPatch builds the table on first use and hands out pointers into it; RenderNote then
 * switches on the patch kind and reads just the parameter block belonging to that kind. Drum and
 * effect patches hold links to tables elsewhere, a kit and a function pointer, which are resolved
 * while the table is built. RenderNote applies gain alone: reverb, delay, pump and center are
 * stored on the patch but have no influence on the samples it returns.
 */
#include "tools/contentgen/synth/Patches.h"

#include <map>
#include <stdexcept>

namespace contentgen::synth {

namespace {

// These helpers set the kind together with its matching parameter block. The two must agree,
// because RenderNote trusts the kind and would otherwise render from the defaults of an untouched
// block.
Patch SubPatch(const char* name, int center, SubParams p, double reverb = 0.2) {
    Patch x;
    x.name = name;
    x.kind = PatchKind::Sub;
    x.sub = p;
    x.center = center;
    x.reverb = reverb;
    return x;
}
Patch FmPatch(const char* name, int center, FmParams p, double reverb = 0.25) {
    Patch x;
    x.name = name;
    x.kind = PatchKind::Fm;
    x.fm = p;
    x.center = center;
    x.reverb = reverb;
    return x;
}
Patch AddPatch(const char* name, int center, AddParams p, double reverb = 0.25) {
    Patch x;
    x.name = name;
    x.kind = PatchKind::Add;
    // The partial list is moved, not copied, since p is already this function's own copy.
    x.add = std::move(p);
    x.center = center;
    x.reverb = reverb;
    return x;
}
Patch PluckPatch(const char* name, int center, PluckParams p, double reverb = 0.2) {
    Patch x;
    x.name = name;
    x.kind = PatchKind::Pluck;
    x.pluck = p;
    x.center = center;
    x.reverb = reverb;
    return x;
}
Patch VoicePatch(const char* name, int center, VoiceParams p, double reverb = 0.3) {
    Patch x;
    x.name = name;
    x.kind = PatchKind::Voice;
    x.voice = p;
    x.center = center;
    x.reverb = reverb;
    return x;
}

// Runs once, from FindPatch. A throw in here leaves the table unbuilt, and the next FindPatch call
// tries again.
std::map<std::string, Patch> MakePatches() {
    std::map<std::string, Patch> m;
    // Takes the patch by value and files it under its own name. Changes made to a patch after this
    // call do not reach the table, and a second patch with the same name silently replaces the
    // first.
    auto add = [&](Patch p) { m[p.name] = std::move(p); };

    // Drum kits.
    for (const char* kit : {"kit_electro", "kit_soft", "kit_spooky", "kit_march", "kit_jazz", "kit_office",
                            "kit_baby", "kit_kids", "kit_rock", "kit_dance", "kit_trap", "kit_glitch",
                            "kit_latin", "kit_edm"}) {
        Patch p;
        p.name = kit;
        p.kind = PatchKind::Drums;
        // The patch keeps a pointer to the kit, not a copy, so the kit must outlive the table.
        // RenderNote follows the pointer for every hit.
        p.kit = FindKit(kit);
        p.reverb = 0.12;
        add(p);
    }

    // Basses.
    {
        SubParams s;
        s.saw = 1;
        // A low base cutoff with a large, fast envelope and a high q: each note opens bright and
        // closes within a fraction of a second, which is the acid sound.
        s.cutoff = 300;
        s.envCutoff = 2200;
        s.filterTau = 0.09;
        s.q = 4;
        s.keyTrack = 0.3;
        s.amp = {0.003, 0.2, 0.6, 0.05};
        s.drive = 1.5;
        s.glide = 0.05;
        Patch p = SubPatch("bass_acid", 40, s, 0.05);
        // Pump has no parameter in SubPatch, so it is set on the returned patch, and that must
        // happen before add.
        p.pump = 0.5;
        add(p);
    }
    {
        SubParams s;
        // Saw is zeroed explicitly so that just the waves named here are heard, whatever the
        // default of SubParams.
        s.saw = 0;
        s.sine = 1;
        s.triangle = 0.3;
        s.cutoff = 900;
        s.amp = {0.006, 0.3, 0.8, 0.06};
        s.drive = 1.2;
        add(SubPatch("bass_sub", 38, s, 0.0));
    }
    {
        SubParams s;
        s.saw = 0;
        s.sine = 1;
        s.cutoff = 1500;
        // The long 0.8 s decay carries the boom, while the pitch drop has a time constant of just
        // 25 ms and is over soon after the attack.
        s.amp = {0.004, 0.8, 0.5, 0.1};
        s.pitchDrop = 7;
        s.pitchDropTau = 0.025;
        s.glide = 0.09;
        s.drive = 2.0;
        add(SubPatch("bass_808", 36, s, 0.0));
    }
    {
        PluckParams k;
        k.brightness = 0.35;
        k.decay = 1.2;
        k.damp = 0.06;
        k.body = 0.5;
        k.bodyHz = 110;
        add(PluckPatch("bass_pluck", 40, k, 0.05));
    }
    {
        PluckParams k;
        k.brightness = 0.2;
        k.decay = 0.9;
        k.damp = 0.08;
        k.body = 1.0;
        // Compared with the plucked bass above, this one is darker, shorter and has twice the
        // body, for a woodier tone.
        k.bodyHz = 95;
        k.pickPosition = 0.18;
        add(PluckPatch("bass_upright", 40, k, 0.12));
    }
    {
        SubParams s;
        s.saw = 1;
        s.square = 0.3;
        s.cutoff = 350;
        s.envCutoff = 900;
        s.filterTau = 0.08;
        s.q = 1.2;
        s.amp = {0.02, 0.2, 0.7, 0.07};
        s.vibratoHz = 5;
        s.vibratoCents = 8;
        s.drive = 0.6;
        add(SubPatch("bass_tuba", 41, s, 0.18));
    }
    {
        AddParams a;
        // The first number is the ratio to the played note and the second the level, so 0.5 adds a
        // tone an octave below. The third is 0 for the organs, which hold their tone; the struck
        // patches further down give a positive time to each partial.
        a.partials = {{0.5, 0.6, 0}, {1, 1, 0}, {2, 0.5, 0}, {3, 0.2, 0}};
        a.attack = 0.008;
        a.release = 0.06;
        a.keyClick = 0.1;
        add(AddPatch("bass_organ", 40, a, 0.2));
    }
    {
        SubParams s;
        s.saw = 0;
        s.pulse = 1;
        // A half-width pulse is a square wave, with no even harmonics. The other chip patches use
        // 0.25 and 0.125, which drop every fourth and every eighth harmonic and sound thinner.
        s.pulseWidth = 0.5;
        s.cutoff = 6000;
        // With no key tracking the cutoff stays at 6000 Hz for low and high notes alike.
        s.keyTrack = 0;
        s.amp = {0.002, 0.1, 0.8, 0.02};
        add(SubPatch("bass_chip", 40, s, 0.05));
    }
    {
        SubParams s;
        s.saw = 1;
        s.square = 0.5;
        s.sub = 0.6;
        s.cutoff = 250;
        s.envCutoff = 0;
        s.q = 3;
        s.keyTrack = 0;
        s.amp = {0.005, 0.3, 0.9, 0.05};
        s.tremoloHz = 0;
        s.drive = 2.0;
        Patch p = SubPatch("bass_wobble", 38, s, 0.05);
        add(p);
    }
    {
        FmParams f;
        f.ratio = 1;
        f.index = 3.5;
        f.indexTau = 0.07;
        f.indexSustain = 0.15;
        // A held bass needs the amp envelope below; the other FM patches here set a decayTau
        // instead and die away like struck objects.
        f.percussive = false;
        f.amp = {0.003, 0.3, 0.7, 0.06};
        add(FmPatch("bass_fm", 40, f, 0.05));
    }
    {
        SubParams s;
        s.saw = 0.8;
        s.square = 0.4;
        s.cutoff = 500;
        s.envCutoff = 900;
        s.filterTau = 0.12;
        s.q = 1.0;
        s.amp = {0.004, 0.25, 0.7, 0.06};
        s.drive = 0.8;
        Patch p = SubPatch("bass_round", 40, s, 0.05);
        add(p);
    }

    // Keys, pads and plucked chords.
    {
        AddParams a;  // drawbar organ 888000000 plus a little 4'
        // Ratio 1.5 is the fifth above the note and 4 and 6 lie two octaves and more up. For a 262
        // Hz note the lowest partial sounds at 131 Hz.
        a.partials = {{0.5, 0.7, 0}, {1, 1, 0}, {1.5, 0.6, 0}, {2, 0.45, 0}, {4, 0.2, 0}, {6, 0.08, 0}};
        a.attack = 0.006;
        a.release = 0.08;
        a.keyClick = 0.06;
        a.tremoloHz = 6.5;
        a.tremoloDepth = 0.12;
        // Tremolo and vibrato share one rate, so loudness and pitch move at the same speed, as
        // with a rotating speaker.
        a.vibratoHz = 6.5;
        a.vibratoCents = 6;
        add(AddPatch("organ", 60, a, 0.35));
    }
    {
        FmParams f;
        f.ratio = 1;
        f.index = 1.8;
        f.indexTau = 0.35;
        // The second modulator sits far above the note and fades in about 20 ms, giving the
        // metallic strike, while the first one shapes the body for much longer.
        f.ratio2 = 14;
        f.index2 = 0.6;
        f.index2Tau = 0.02;
        f.decayTau = 1.2;
        f.amp.release = 0.15;
        f.detuneCents = 5;
        f.vibratoHz = 4.5;
        f.vibratoCents = 3;
        add(FmPatch("ep", 62, f, 0.25));
    }
    {
        AddParams a;
        // Higher partials are weaker and fade sooner, so the tone mellows while it rings, as a
        // real string does.
        a.partials = {{1, 1, 1.6}, {2, 0.55, 1.0}, {3, 0.3, 0.6}, {4, 0.18, 0.45}, {5, 0.1, 0.35},
                      {6, 0.06, 0.25}, {7, 0.04, 0.2}};
        a.stretch = 0.0004;
        a.attack = 0.002;
        a.release = 0.2;
        a.noise = 0.15;
        a.noiseTau = 0.01;
        a.noiseHz = 2500;
        add(AddPatch("piano", 62, a, 0.25));
    }
    {
        AddParams a;
        // The pair at 1 and 1.004 imitates two strings slightly out of tune. At 440 Hz they differ
        // by 1.76 Hz, a beat of almost twice a second.
        a.partials = {{1, 1, 1.2}, {1.004, 0.8, 1.1}, {2, 0.5, 0.7}, {3, 0.35, 0.4}, {4, 0.2, 0.3},
                      {5, 0.12, 0.2}};
        a.attack = 0.002;
        a.release = 0.15;
        a.noise = 0.2;
        a.noiseHz = 3000;
        add(AddPatch("honky", 62, a, 0.22));
    }
    {
        SubParams s;
        s.saw = 1;
        s.unison = 5;
        s.detuneCents = 14;
        s.cutoff = 1200;
        s.envCutoff = 600;
        s.filterTau = 0.8;
        s.keyTrack = 0.3;
        // The slow attack and long release let one chord fade into the next.
        s.amp = {0.25, 0.8, 0.8, 0.4};
        s.vibratoHz = 0.3;
        s.vibratoCents = 4;
        add(SubPatch("pad_warm", 60, s, 0.45));
    }
    {
        SubParams s;
        s.saw = 0.5;
        s.sine = 0.8;
        s.triangle = 0.3;
        s.unison = 4;
        s.detuneCents = 22;
        s.cutoff = 900;
        s.keyTrack = 0.4;
        s.amp = {0.45, 1.0, 0.85, 0.6};
        // Vibrato at 0.7 Hz and tremolo at 0.5 Hz line up just once every 10 s, so the motion does
        // not seem to repeat.
        s.vibratoHz = 0.7;
        s.vibratoCents = 18;
        s.tremoloHz = 0.5;
        s.tremoloDepth = 0.3;
        add(SubPatch("pad_eerie", 60, s, 0.7));
    }
    {
        SubParams s;
        s.saw = 1;
        s.unison = 7;
        s.detuneCents = 24;
        s.cutoff = 1400;
        s.envCutoff = 4500;
        s.filterTau = 0.12;
        s.keyTrack = 0.2;
        // The sustain is low and the release short, so held chords drop back quickly after the
        // bright onset and stay punchy.
        s.amp = {0.003, 0.2, 0.35, 0.08};
        Patch p = SubPatch("stab_super", 62, s, 0.3);
        p.pump = 0.4;
        add(p);
    }
    {
        SubParams s;
        s.saw = 1;
        s.square = 0.3;
        s.cutoff = 600;
        s.envCutoff = 3500;
        s.filterTau = 0.07;
        s.q = 1.5;
        // Sustain is 0, so the note dies away by itself however long it is held.
        s.amp = {0.002, 0.15, 0.0, 0.08};
        Patch p = SubPatch("pluck_synth", 64, s, 0.3);
        p.delay = 0.3;
        add(p);
    }
    {
        PluckParams k;
        k.brightness = 0.55;
        k.decay = 2.2;
        k.damp = 0.1;
        k.body = 0.3;
        k.bodyHz = 200;
        add(PluckPatch("guitar", 57, k, 0.2));
    }
    {
        PluckParams k;
        k.brightness = 0.7;
        k.decay = 2.5;
        k.damp = 0.08;
        // The drive supplies the distortion, and the long decay keeps a signal going into it.
        k.drive = 3.0;
        add(PluckPatch("guitar_dist", 52, k, 0.15));
    }
    {
        PluckParams k;
        k.brightness = 0.8;
        k.decay = 1.2;
        k.damp = 0.08;
        // The body resonance is higher than the guitar's, 350 against 200 Hz, for a smaller
        // instrument, and the shorter decay keeps the notes brief.
        k.body = 0.4;
        k.bodyHz = 350;
        add(PluckPatch("uke", 64, k, 0.2));
    }
    {
        AddParams a;
        // The second partial lies just under two octaves above the note and fades five times
        // faster than the first, leaving a nearly pure tone after the knock.
        a.partials = {{1, 1, 0.45}, {3.93, 0.35, 0.09}, {9.2, 0.1, 0.03}};
        a.attack = 0.001;
        a.release = 0.1;
        a.noise = 0.25;
        a.noiseTau = 0.004;
        a.noiseHz = 1500;
        add(AddPatch("marimba", 64, a, 0.25));
    }
    {
        AddParams a;
        // Here the second partial is an octave and a fifth up, and the whole note is shorter and
        // harder than the marimba's.
        a.partials = {{1, 1, 0.3}, {3.0, 0.4, 0.12}, {6.1, 0.15, 0.05}};
        a.attack = 0.001;
        a.release = 0.1;
        a.noise = 0.3;
        a.noiseTau = 0.003;
        a.noiseHz = 4000;
        add(AddPatch("xylophone", 76, a, 0.25));
    }
    {
        FmParams f;  // music box tine
        // A ratio that is not a whole number puts the FM sidebands off the harmonic series, which
        // reads as metal. The celesta below uses 4 and stays harmonic.
        f.ratio = 5.8;
        f.index = 0.9;
        f.indexTau = 0.05;
        f.decayTau = 0.9;
        f.clickNoise = 0.1;
        f.clickHz = 6000;
        add(FmPatch("musicbox", 79, f, 0.4));
    }
    {
        FmParams f;
        f.ratio = 4;
        f.index = 1.1;
        f.indexTau = 0.2;
        f.decayTau = 0.9;
        add(FmPatch("celesta", 76, f, 0.35));
    }
    {
        FmParams f;  // steel pan
        f.ratio = 2;
        f.index = 1.4;
        f.indexTau = 0.07;
        f.decayTau = 0.55;
        f.detuneCents = 6;
        add(FmPatch("steelpan", 69, f, 0.3));
    }
    {
        PluckParams k;
        k.brightness = 0.5;
        k.decay = 2.5;
        k.damp = 0.6;
        // One half is the middle of the string, where the even harmonics have a node, so plucking
        // there gives a hollow, soft tone.
        k.pickPosition = 0.5;
        add(PluckPatch("harp", 67, k, 0.45));
    }
    {
        SubParams s;
        s.saw = 0;
        s.pulse = 1;
        s.pulseWidth = 0.25;
        s.cutoff = 9000;
        s.keyTrack = 0;
        s.amp = {0.002, 0.15, 0.5, 0.03};
        add(SubPatch("chip_square", 64, s, 0.1));
    }
    {
        SubParams s;  // strings ensemble
        s.saw = 1;
        s.unison = 4;
        s.detuneCents = 10;
        s.cutoff = 1800;
        s.keyTrack = 0.4;
        s.amp = {0.12, 0.5, 0.9, 0.3};
        s.vibratoHz = 5;
        s.vibratoCents = 10;
        add(SubPatch("strings", 60, s, 0.45));
    }
    {
        SubParams s;
        s.saw = 1;
        s.unison = 2;
        s.detuneCents = 8;
        s.cutoff = 500;
        s.envCutoff = 2500;
        // The filter opens fast and falls back with a 0.1 s time constant, giving the blare at the
        // start of each stab.
        s.filterTau = 0.1;
        s.amp = {0.02, 0.2, 0.6, 0.08};
        add(SubPatch("brass_stab", 60, s, 0.25));
    }
    {
        SubParams s;  // accordion-like reed: two detuned pulses
        s.saw = 0;
        s.pulse = 1;
        s.pulseWidth = 0.3;
        s.unison = 2;
        s.detuneCents = 12;
        s.cutoff = 2400;
        s.keyTrack = 0.2;
        s.amp = {0.03, 0.3, 0.85, 0.08};
        s.tremoloHz = 5.5;
        s.tremoloDepth = 0.1;
        add(SubPatch("accordion", 62, s, 0.25));
    }

    // Leads.
    {
        SubParams s;
        s.saw = 0;
        s.square = 1;
        s.cutoff = 2500;
        s.envCutoff = 2000;
        s.filterTau = 0.1;
        s.keyTrack = 0.5;
        s.amp = {0.004, 0.2, 0.7, 0.06};
        s.vibratoHz = 5.5;
        s.vibratoCents = 15;
        // Glide is a patch setting, but the pitch to slide from comes with the note as glideFrom,
        // where -1 means no slide.
        s.glide = 0.03;
        Patch p = SubPatch("lead_square", 72, s, 0.25);
        p.delay = 0.25;
        add(p);
    }
    {
        SubParams s;
        s.saw = 1;
        s.unison = 3;
        s.detuneCents = 9;
        s.cutoff = 2200;
        s.envCutoff = 2500;
        s.filterTau = 0.15;
        s.amp = {0.005, 0.2, 0.7, 0.08};
        s.vibratoHz = 5.5;
        s.vibratoCents = 12;
        s.glide = 0.04;
        Patch p = SubPatch("lead_saw", 72, s, 0.25);
        p.delay = 0.25;
        add(p);
    }
    {
        SubParams s;  // theremin: a sine gliding between notes with a wide vibrato
        s.saw = 0;
        s.sine = 1;
        s.triangle = 0.15;
        s.cutoff = 4000;
        s.amp = {0.08, 0.3, 0.9, 0.25};
        s.vibratoHz = 6;
        s.vibratoCents = 35;
        s.vibratoDelay = 0.05;
        // The longest glide of the table: the slide takes up much of a short note, so this patch
        // suits slow melodies.
        s.glide = 0.16;
        add(SubPatch("theremin", 74, s, 0.6));
    }
    {
        SubParams s;  // recorder / flute
        s.saw = 0;
        s.sine = 1;
        s.triangle = 0.25;
        s.noise = 0.04;
        s.cutoff = 3500;
        s.amp = {0.03, 0.2, 0.85, 0.06};
        s.vibratoHz = 5;
        s.vibratoCents = 12;
        // Vibrato waits 0.2 s, so quick notes stay straight and just the held ones waver.
        s.vibratoDelay = 0.2;
        add(SubPatch("recorder", 76, s, 0.3));
    }
    {
        SubParams s;  // clarinet: odd harmonics
        s.saw = 0;
        s.square = 1;
        s.cutoff = 1300;
        s.keyTrack = 0.6;
        s.amp = {0.03, 0.2, 0.85, 0.07};
        s.vibratoHz = 5;
        s.vibratoCents = 8;
        add(SubPatch("clarinet", 67, s, 0.3));
    }
    {
        SubParams s;  // kazoo: a buzzy saw through a narrow nasal band
        s.saw = 1;
        s.cutoff = 1100;
        // The band follows the pitch closely; a fixed one would leave notes far from it almost
        // inaudible.
        s.keyTrack = 0.8;
        s.q = 2.5;
        s.bandPass = true;
        s.amp = {0.02, 0.2, 0.85, 0.05};
        s.vibratoHz = 6;
        s.vibratoCents = 25;
        s.drive = 1.5;
        add(SubPatch("kazoo", 67, s, 0.2));
    }
    {
        SubParams s;  // harmonica
        s.saw = 0.4;
        s.pulse = 1;
        s.pulseWidth = 0.35;
        s.cutoff = 1600;
        s.keyTrack = 0.5;
        s.q = 1.5;
        s.amp = {0.025, 0.2, 0.8, 0.07};
        s.tremoloHz = 5;
        s.tremoloDepth = 0.2;
        add(SubPatch("harmonica", 69, s, 0.25));
    }
    {
        SubParams s;  // a whistled melody
        s.saw = 0;
        s.sine = 1;
        s.noise = 0.02;
        s.cutoff = 6000;
        s.amp = {0.02, 0.1, 0.9, 0.05};
        s.vibratoHz = 5.5;
        s.vibratoCents = 20;
        s.glide = 0.05;
        add(SubPatch("whistle_lead", 81, s, 0.3));
    }
    {
        SubParams s;  // brass lead
        s.saw = 1;
        s.unison = 2;
        s.detuneCents = 6;
        s.cutoff = 600;
        s.envCutoff = 3000;
        // The brightness of the attack fades with a 60 ms time constant, and vibrato joins after
        // 0.25 s, so a note starts brassy and settles before it wavers.
        s.filterTau = 0.06;
        s.keyTrack = 0.5;
        s.amp = {0.03, 0.2, 0.8, 0.08};
        s.vibratoHz = 5.5;
        s.vibratoCents = 10;
        s.vibratoDelay = 0.25;
        add(SubPatch("brass", 67, s, 0.3));
    }
    {
        SubParams s;
        s.saw = 0;
        s.pulse = 1;
        s.pulseWidth = 0.125;
        s.cutoff = 9000;
        s.keyTrack = 0;
        s.amp = {0.002, 0.1, 0.7, 0.03};
        s.vibratoHz = 6;
        s.vibratoCents = 20;
        s.vibratoDelay = 0.15;
        Patch p = SubPatch("lead_chip", 72, s, 0.1);
        p.delay = 0.3;
        add(p);
    }
    {
        AddParams a;  // glockenspiel
        // These ratios are close to the natural modes of a free metal bar, 1, 2.76, 5.4 and 8.93,
        // and are not multiples of the note.
        a.partials = {{1, 1, 0.8}, {2.76, 0.4, 0.3}, {5.4, 0.2, 0.15}, {8.9, 0.1, 0.08}};
        a.attack = 0.001;
        a.release = 0.4;
        a.noise = 0.1;
        a.noiseTau = 0.002;
        a.noiseHz = 6000;
        add(AddPatch("glock", 79, a, 0.35));
    }
    {
        AddParams a;  // church bell
        // The partials of a tuned bell: the hum an octave below, the strike note, a minor third at
        // 1.19, the fifth and the octave. The hum rings longest at 2.5, and the minor third gives
        // the bell its sombre colour.
        a.partials = {{0.5, 0.5, 2.5}, {1, 1, 1.6}, {1.19, 0.6, 1.2}, {1.5, 0.4, 1.0}, {2.0, 0.5, 0.8},
                      {2.52, 0.25, 0.5}, {3.0, 0.2, 0.4}, {4.07, 0.1, 0.25}};
        a.attack = 0.002;
        a.release = 0.8;
        a.noise = 0.2;
        a.noiseTau = 0.004;
        a.noiseHz = 2000;
        add(AddPatch("bells_church", 72, a, 0.5));
    }

    // Voices.
    {
        VoiceParams v;
        v.scoop = 0.8;
        add(VoicePatch("voice_male", 52, v, 0.3));
    }
    {
        VoiceParams v;
        v.female = true;
        v.vibratoCents = 35;
        add(VoicePatch("voice_female", 69, v, 0.35));
    }
    {
        VoiceParams v;
        v.female = true;
        // Child, baby and chipmunk start from the female voice and scale its formants by 1.15, 1.3
        // and 1.45. Larger factors suggest a shorter vocal tract, so the voice seems smaller even
        // at the same pitch.
        v.formantScale = 1.15;
        v.vibratoCents = 20;
        v.scoop = 1.2;
        add(VoicePatch("voice_child", 72, v, 0.25));
    }
    {
        VoiceParams v;
        v.female = true;
        v.formantScale = 1.3;
        v.vibratoCents = 15;
        v.scoop = 2.5;
        v.breath = 0.08;
        add(VoicePatch("voice_baby", 74, v, 0.3));
    }
    {
        VoiceParams v;
        v.female = true;
        // Strong breath, a slow attack and a wide, slow vibrato blur the note's edges, and the
        // high reverb amount set below adds to that.
        v.breath = 0.35;
        v.vibratoHz = 4;
        v.vibratoCents = 45;
        v.scoop = 2.0;
        v.attack = 0.15;
        v.release = 0.3;
        v.ensemble = 2;
        add(VoicePatch("voice_ghost", 67, v, 0.8));
    }
    {
        VoiceParams v;
        v.female = true;
        v.ensemble = 3;
        v.vibratoCents = 22;
        v.attack = 0.08;
        v.release = 0.2;
        v.breath = 0.06;
        add(VoicePatch("voice_choir", 67, v, 0.6));
    }
    {
        VoiceParams v;
        // The same idea as the choir above, without the female flag and centred 12 semitones
        // lower.
        v.ensemble = 3;
        v.vibratoCents = 20;
        v.attack = 0.08;
        v.release = 0.2;
        add(VoicePatch("voice_choir_m", 55, v, 0.55));
    }
    {
        VoiceParams v;
        v.female = true;
        v.formantScale = 1.45;
        v.vibratoHz = 7;
        v.vibratoCents = 25;
        v.scoop = 1.5;
        add(VoicePatch("voice_chipmunk", 76, v, 0.2));
    }
    {
        VoiceParams v;
        v.robot = true;
        // No scoop: the robot lands on its pitch at once, where the singing voices slide into
        // theirs.
        v.scoop = 0;
        v.drive = 1.5;
        add(VoicePatch("voice_robot", 57, v, 0.2));
    }
    {
        VoiceParams v;  // effort grunts
        v.breath = 0.25;
        v.scoop = 0;
        v.fall = 5;
        // Fast attack, short release and no vibrato keep the grunt percussive, so the falling
        // pitch is what shapes it.
        v.attack = 0.01;
        v.release = 0.05;
        v.vibratoCents = 0;
        v.drive = 2;
        add(VoicePatch("voice_grunt", 45, v, 0.1));
    }
    {
        VoiceParams v;  // a crooner with a slow, wide vibrato
        v.vibratoHz = 5;
        v.vibratoCents = 40;
        v.scoop = 1.5;
        v.brightness = 0.8;
        add(VoicePatch("voice_crooner", 55, v, 0.35));
    }
    {
        VoiceParams v;  // chant: short shouted syllables
        v.scoop = 0.5;
        // Shouts drop in pitch as they end, less than the grunt does, and the doubled ensemble
        // makes a small crowd of them.
        v.fall = 2;
        v.attack = 0.01;
        v.release = 0.06;
        v.vibratoCents = 0;
        v.ensemble = 2;
        v.drive = 1.2;
        add(VoicePatch("voice_shout", 55, v, 0.2));
    }
    {
        VoiceParams v;
        v.female = true;
        v.scoop = 0.5;
        v.fall = 2;
        v.attack = 0.01;
        v.release = 0.06;
        v.vibratoCents = 0;
        v.ensemble = 3;
        v.formantScale = 1.1;
        add(VoicePatch("voice_kids_shout", 69, v, 0.2));
    }

    // Effects.
    const std::map<std::string, int> fxCenters = {
        {"fx_whistle", 96}, {"fx_wind", 79},     {"fx_creak", 55},  {"fx_chains", 84},
        {"fx_clank", 67},   {"fx_ding", 88},     {"fx_scan", 79},   {"fx_typebell", 88},
        {"fx_phone", 84},   {"fx_rattle", 72},   {"fx_squeak", 84}, {"fx_bikebell", 88},
        {"fx_slide", 79},   {"fx_schoolbell", 84}, {"fx_scribble", 72}, {"fx_mouse", 96},
        {"fx_munch", 60},   {"fx_scratch", 60},  {"fx_siren", 72},  {"fx_boom", 36},
        {"fx_zap", 84},     {"fx_pop", 79},      {"fx_splash", 84}, {"fx_airhorn", 67},
        {"fx_boing", 67},   {"fx_bwomp", 36},    {"fx_crackle", 60}, {"fx_cane", 60},
        {"fx_chime", 84},
    };
    // Each name here needs an entry in FindFx, and an effect known just to FindFx does not become
    // a patch. A new effect therefore has to be added in both places.
    for (const auto& [name, center] : fxCenters) {
        Patch p;
        p.name = name;
        p.kind = PatchKind::Fx;
        p.fx = FindFx(name);
        // Stops at the first patch lookup, so a misspelt name shows up at once and RenderNote can
        // call the effect pointer without checking it.
        if (!p.fx) throw std::logic_error("no effect " + name);
        p.center = center;
        p.reverb = 0.35;
        add(p);
    }
    // These overrides must follow the loop, which gives every effect 0.35. The index operator
    // would quietly create an empty patch for a name that is not in the table.
    m["fx_boom"].reverb = 0.5;
    m["fx_crackle"].reverb = 0.0;
    m["fx_wind"].reverb = 0.5;
    return m;
}

}  // namespace

// Returns nullptr for an unknown name. Otherwise the pointer stays valid for the rest of the
// program, because the table is constant once built, so callers can keep it.
const Patch* FindPatch(const std::string& name) {
    static const std::map<std::string, Patch> patches = MakePatches();
    auto it = patches.find(name);
    return it == patches.end() ? nullptr : &it->second;
}

// The engine decides the length of the result, which can differ from the note's duration.
std::vector<double> RenderNote(const Patch& patch, const Note& note, Rng& rng) {
    std::vector<double> out;
    switch (patch.kind) {
        case PatchKind::Drums: {
            // The drum lane travels in the note as an integer and is read as a character key: in
            // ASCII, 107 selects the entry 'k'.
            auto it = patch.kit->find(static_cast<char>(note.piece));
            // A lane the kit lacks is silent, not an error, so a pattern can be played on a kit
            // with fewer drums. Callers must accept an empty result.
            if (it == patch.kit->end()) return {};
            out = RenderDrum(it->second, note, rng);
            break;
        }
        case PatchKind::Sub: out = RenderSub(patch.sub, note, rng); break;
        case PatchKind::Fm: out = RenderFm(patch.fm, note, rng); break;
        case PatchKind::Add: out = RenderAdd(patch.add, note, rng); break;
        case PatchKind::Pluck: out = RenderPluck(patch.pluck, note, rng); break;
        case PatchKind::Voice: out = RenderVoice(patch.voice, note, rng); break;
        case PatchKind::Fx: out = patch.fx(note, rng); break;
    }
    // Gain scales the finished samples, after any drive in the engine, so it changes the level and
    // not the tone.
    if (patch.gain != 1) {
        for (double& s : out) s *= patch.gain;
    }
    return out;
}

}  // namespace contentgen::synth
