/*
 * Holds the instruments and effects as a registry of named patches and renders single notes with
 * them. MakePatches lists the patches as data: Add files a parameter set under its engine with the
 * help of EngineOf, while DrumPatch and FxPatch look up a kit or a function by the patch's own
 * name. The registry is built at the first call of FindPatch and stays unchanged from then on. A
 * caller passes the patch it found to RenderNote, which switches on the kind stored at
 * registration and reads the member that belongs to that kind.
 */
#include "tools/contentgen/synth/Patches.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace contentgen::synth {

namespace {

using Registry = std::map<std::string, Patch>;

// Fills in the shared definition and marks the engine, but leaves the engine's own data at its
// defaults. The caller has to set the member that matches kind afterwards, because that is the one
// RenderNote reads.
Patch OfKind(PatchDef def, PatchKind kind) {
    Patch x;
    // The cast picks out the base class, so only the PatchDef part of x is assigned and the other
    // members stay as constructed.
    static_cast<PatchDef&>(x) = std::move(def);
    x.kind = kind;
    return x;
}

// Files the patch under its own name, so key and name agree. Registering a name a second time
// silently replaces the earlier patch.
void Put(Registry& m, Patch p) {
    std::string name = p.name;
    m[name] = std::move(p);
}

// The engine of each parameter set, and where a patch keeps that set.
constexpr auto EngineOf(const SubParams&) {
    // The argument only selects the overload by its type; its value is not read. The second half
    // is a pointer to member, whose type differs from engine to engine, so each one needs its own
    // function. Add checks the slot's type when it assigns through it, but nothing checks the
    // kind, so the two halves must be kept in step by hand.
    return std::pair{PatchKind::Sub, &Patch::sub};
}
constexpr auto EngineOf(const FmParams&) {
    return std::pair{PatchKind::Fm, &Patch::fm};
}
constexpr auto EngineOf(const AddParams&) {
    return std::pair{PatchKind::Add, &Patch::add};
}
constexpr auto EngineOf(const PluckParams&) {
    return std::pair{PatchKind::Pluck, &Patch::pluck};
}
// A further engine with a parameter set needs an overload like this one, a member in Patch, a
// PatchKind and a case in RenderNote.
constexpr auto EngineOf(const VoiceParams&) {
    return std::pair{PatchKind::Voice, &Patch::voice};
}

/// Registers a patch of the engine that `params` belongs to.
template <class Params>
void Add(Registry& m, PatchDef def, Params params) {
    // For FmParams kind is PatchKind::Fm and slot is &Patch::fm, so the assignment below amounts
    // to x.fm = params. The type of def is not deduced, which lets callers write it as a bare
    // braced list; the parameter set must name its type, since Params is deduced from it.
    const auto [kind, slot] = EngineOf(params);
    Patch x = OfKind(std::move(def), kind);
    // params is this function's own copy, so it can be moved from, which spares copying the
    // partials vector of an AddParams.
    x.*slot = std::move(params);
    Put(m, std::move(x));
}

// An entry names only what differs from the defaults, so changing a default in a parameter struct
// changes the sound of each patch that leaves that field out. Designators have to follow the
// declaration order of the struct. Kits and effects are looked up while the registry is being
// built, and an unknown name throws out of here.
Registry MakePatches() {
    Registry m;

    // Drum kits.
    for (const char* kit : {"kit_electro", "kit_soft", "kit_spooky", "kit_march", "kit_jazz",
                            "kit_office", "kit_baby", "kit_kids", "kit_rock", "kit_dance",
                            "kit_trap", "kit_glitch", "kit_latin", "kit_edm"})
        Put(m, DrumPatch({.name = kit, .reverbSend = 0.12}));

    // Basses.
    Add(m, {.name = "bass_acid", .centerMidi = 40, .reverbSend = 0.05, .pumpDepth = 0.5},
        SubParams{.saw = 1,
                  .cutoffHz = 300,
                  .envCutoffHz = 2200,
                  .filterTauSeconds = 0.09,
                  .q = 4,
                  .keyTrack = 0.3,
                  .amp = {.attackSeconds = 0.003,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.6,
                          .releaseSeconds = 0.05},
                  .glideSeconds = 0.05,
                  .drive = 1.5});
    // SubParams has saw = 1 by default, so a patch built on other oscillators must set it to 0, as
    // this one and several below do. Left out, a full-level saw would join the sine.
    Add(m, {.name = "bass_sub", .centerMidi = 38, .reverbSend = 0.0},
        SubParams{.saw = 0,
                  .triangle = 0.3,
                  .sine = 1,
                  .cutoffHz = 900,
                  .amp = {.attackSeconds = 0.006,
                          .decaySeconds = 0.3,
                          .sustainLevel = 0.8,
                          .releaseSeconds = 0.06},
                  .drive = 1.2});
    // The pitch starts 7 semitones above the note, about 1.5 times its frequency, and falls away
    // with a time constant of 25 ms, which gives the onset its thump. At note 36, about 65 Hz,
    // that means starting near 98 Hz. The glide applies only to notes that carry a glideFrom.
    Add(m, {.name = "bass_808", .centerMidi = 36, .reverbSend = 0.0},
        SubParams{.saw = 0,
                  .sine = 1,
                  .cutoffHz = 1500,
                  .amp = {.attackSeconds = 0.004,
                          .decaySeconds = 0.8,
                          .sustainLevel = 0.5,
                          .releaseSeconds = 0.1},
                  .glideSeconds = 0.09,
                  .pitchDropSemitones = 7,
                  .pitchDropTauSeconds = 0.025,
                  .drive = 2.0});
    // decaySeconds is the time for a ringing string to fall by 60 dB, and dampSeconds takes over
    // once the note ends. A note held for 0.3 s is therefore cut off by the damping long before
    // its own 1.2 s decay is through.
    Add(m, {.name = "bass_pluck", .centerMidi = 40, .reverbSend = 0.05},
        PluckParams{.brightness = 0.35,
                    .decaySeconds = 1.2,
                    .dampSeconds = 0.06,
                    .body = 0.5,
                    .bodyHz = 110});
    Add(m, {.name = "bass_upright", .centerMidi = 40, .reverbSend = 0.12},
        PluckParams{.brightness = 0.2,
                    .decaySeconds = 0.9,
                    .dampSeconds = 0.08,
                    .pickPosition = 0.18,
                    .body = 1.0,
                    .bodyHz = 95});
    // keyTrack is left at 0.5, so the resting cutoff drops with low notes. At note 41, about 87
    // Hz, the factor is (87 / 262)^0.5 = 0.58, which turns 350 Hz into about 202 Hz.
    Add(m, {.name = "bass_tuba", .centerMidi = 41, .reverbSend = 0.18},
        SubParams{.saw = 1,
                  .square = 0.3,
                  .cutoffHz = 350,
                  .envCutoffHz = 900,
                  .filterTauSeconds = 0.08,
                  .q = 1.2,
                  .amp = {.attackSeconds = 0.02,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.7,
                          .releaseSeconds = 0.07},
                  .vibratoHz = 5,
                  .vibratoCents = 8,
                  .drive = 0.6});
    // A time constant of 0 means that a partial sustains, so the four tones hold for as long as
    // the note does. The ratio 0.5 sounds an octave below the played note. A positive third number
    // would make that partial die away under a held key.
    Add(m, {.name = "bass_organ", .centerMidi = 40, .reverbSend = 0.2},
        AddParams{.partials = {{0.5, 0.6, 0}, {1, 1, 0}, {2, 0.5, 0}, {3, 0.2, 0}},
                  .attackSeconds = 0.008,
                  .releaseSeconds = 0.06,
                  .keyClick = 0.1});
    // A pulse width of 0.5 makes the pulse a square wave. With keyTrack at 0 the pitch factor is 1
    // for each note, so the cutoff stays at 6000 Hz across the range.
    Add(m, {.name = "bass_chip", .centerMidi = 40, .reverbSend = 0.05},
        SubParams{.saw = 0,
                  .pulse = 1,
                  .pulseWidth = 0.5,
                  .cutoffHz = 6000,
                  .keyTrack = 0,
                  .amp = {.attackSeconds = 0.002,
                          .decaySeconds = 0.1,
                          .sustainLevel = 0.8,
                          .releaseSeconds = 0.02}});
    Add(m, {.name = "bass_wobble", .centerMidi = 38, .reverbSend = 0.05},
        SubParams{.saw = 1,
                  .square = 0.5,
                  .sub = 0.6,
                  .cutoffHz = 250,
                  .envCutoffHz = 0,
                  .q = 3,
                  .keyTrack = 0,
                  .amp = {.attackSeconds = 0.005,
                          .decaySeconds = 0.3,
                          .sustainLevel = 0.9,
                          .releaseSeconds = 0.05},
                  .drive = 2.0,
                  .tremoloHz = 0});
    // percussive defaults to true, which makes the level a plain exponential decay that ignores
    // the hold time. Turning it off gives the amp envelope control, so a held bass note keeps
    // sounding at its sustain level. indexSustain likewise keeps some modulation after the first
    // 70 ms.
    Add(m, {.name = "bass_fm", .centerMidi = 40, .reverbSend = 0.05},
        FmParams{.ratio = 1,
                 .index = 3.5,
                 .indexTauSeconds = 0.07,
                 .indexSustain = 0.15,
                 .amp = {.attackSeconds = 0.003,
                         .decaySeconds = 0.3,
                         .sustainLevel = 0.7,
                         .releaseSeconds = 0.06},
                 .percussive = false});
    // The filter opens to 500 + 900 = 1400 Hz at the envelope's peak, before key tracking, and
    // settles back to 500 Hz, so the sum of the two fields sets the bright onset.
    Add(m, {.name = "bass_round", .centerMidi = 40, .reverbSend = 0.05},
        SubParams{.saw = 0.8,
                  .square = 0.4,
                  .cutoffHz = 500,
                  .envCutoffHz = 900,
                  .filterTauSeconds = 0.12,
                  .q = 1.0,
                  .amp = {.attackSeconds = 0.004,
                          .decaySeconds = 0.25,
                          .sustainLevel = 0.7,
                          .releaseSeconds = 0.06},
                  .drive = 0.8});

    // Keys, pads and plucked chords.
    // Drawbar organ 888000000 plus a little 4'.
    Add(m, {.name = "organ", .centerMidi = 60, .reverbSend = 0.35},
        AddParams{
            .partials =
                {{0.5, 0.7, 0}, {1, 1, 0}, {1.5, 0.6, 0}, {2, 0.45, 0}, {4, 0.2, 0}, {6, 0.08, 0}},
            .attackSeconds = 0.006,
            .releaseSeconds = 0.08,
            .tremoloHz = 6.5,
            .tremoloDepth = 0.12,
            .vibratoHz = 6.5,
            .vibratoCents = 6,
            .keyClick = 0.06});
    // Two modulators run in parallel on different time scales. The one at ratio 1 fades over 0.35
    // s and shapes the body of the tone; the one at ratio 14 is gone after a few times 20 ms and
    // adds only a bright tick at the onset. At note 62, about 294 Hz, the second runs near 4100
    // Hz.
    Add(m, {.name = "ep", .centerMidi = 62, .reverbSend = 0.25},
        FmParams{.ratio = 1,
                 .index = 1.8,
                 .indexTauSeconds = 0.35,
                 .ratio2 = 14,
                 .index2 = 0.6,
                 .index2TauSeconds = 0.02,
                 .decayTauSeconds = 1.2,
                 .amp = {.attackSeconds = 0.002,
                         .decaySeconds = 0.8,
                         .sustainLevel = 0.0,
                         .releaseSeconds = 0.15},
                 .detuneCents = 5,
                 .vibratoHz = 4.5,
                 .vibratoCents = 3});
    // Higher partials decay faster, from 1.6 s down to 0.2 s, so the tone darkens as it rings.
    // stretch pushes them sharp as a stiff string does: the seventh goes to 7 x (1 + 0.0004 x 49)
    // = 7.14 times the fundamental, while the first hardly moves.
    Add(m, {.name = "piano", .centerMidi = 62, .reverbSend = 0.25},
        AddParams{.partials = {{1, 1, 1.6},
                               {2, 0.55, 1.0},
                               {3, 0.3, 0.6},
                               {4, 0.18, 0.45},
                               {5, 0.1, 0.35},
                               {6, 0.06, 0.25},
                               {7, 0.04, 0.2}},
                  .attackSeconds = 0.002,
                  .releaseSeconds = 0.2,
                  .noise = 0.15,
                  .noiseTauSeconds = 0.01,
                  .noiseHz = 2500,
                  .stretch = 0.0004});
    // The partial at 1.004 lies about 7 cents above the fundamental and beats against it, like two
    // strings slightly out of tune. At note 62, about 294 Hz, the difference is 1.2 Hz, so a
    // little more than one beat a second.
    Add(m, {.name = "honky", .centerMidi = 62, .reverbSend = 0.22},
        AddParams{.partials = {{1, 1, 1.2},
                               {1.004, 0.8, 1.1},
                               {2, 0.5, 0.7},
                               {3, 0.35, 0.4},
                               {4, 0.2, 0.3},
                               {5, 0.12, 0.2}},
                  .attackSeconds = 0.002,
                  .releaseSeconds = 0.15,
                  .noise = 0.2,
                  .noiseHz = 3000});
    // The attack takes 250 ms, so a note shorter than that is released before it reaches full
    // level. The patch suits held chords rather than quick figures.
    Add(m, {.name = "pad_warm", .centerMidi = 60, .reverbSend = 0.45},
        SubParams{.saw = 1,
                  .unison = 5,
                  .detuneCents = 14,
                  .cutoffHz = 1200,
                  .envCutoffHz = 600,
                  .filterTauSeconds = 0.8,
                  .keyTrack = 0.3,
                  .amp = {.attackSeconds = 0.25,
                          .decaySeconds = 0.8,
                          .sustainLevel = 0.8,
                          .releaseSeconds = 0.4},
                  .vibratoHz = 0.3,
                  .vibratoCents = 4});
    // The modulation is slow against the note: one tremolo cycle takes 2 s and one vibrato cycle
    // about 1.4 s, so a short note hears only part of a swing.
    Add(m, {.name = "pad_eerie", .centerMidi = 60, .reverbSend = 0.7},
        SubParams{.saw = 0.5,
                  .triangle = 0.3,
                  .sine = 0.8,
                  .unison = 4,
                  .detuneCents = 22,
                  .cutoffHz = 900,
                  .keyTrack = 0.4,
                  .amp = {.attackSeconds = 0.45,
                          .decaySeconds = 1.0,
                          .sustainLevel = 0.85,
                          .releaseSeconds = 0.6},
                  .vibratoHz = 0.7,
                  .vibratoCents = 18,
                  .tremoloHz = 0.5,
                  .tremoloDepth = 0.3});
    // Seven detuned copies give the width. The cutoff peaks at 1400 + 4500 = 5900 Hz before key
    // tracking and falls back with a time constant of 120 ms, so the brightness sits at the onset.
    Add(m, {.name = "stab_super", .centerMidi = 62, .reverbSend = 0.3, .pumpDepth = 0.4},
        SubParams{.saw = 1,
                  .unison = 7,
                  .detuneCents = 24,
                  .cutoffHz = 1400,
                  .envCutoffHz = 4500,
                  .filterTauSeconds = 0.12,
                  .keyTrack = 0.2,
                  .amp = {.attackSeconds = 0.003,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.35,
                          .releaseSeconds = 0.08}});
    // The sustain level of 0 is what makes this a pluck: the note fades to silence after its decay
    // even while it is held, and the filter closes faster still.
    Add(m, {.name = "pluck_synth", .centerMidi = 64, .reverbSend = 0.3, .delaySend = 0.3},
        SubParams{.saw = 1,
                  .square = 0.3,
                  .cutoffHz = 600,
                  .envCutoffHz = 3500,
                  .filterTauSeconds = 0.07,
                  .q = 1.5,
                  .amp = {.attackSeconds = 0.002,
                          .decaySeconds = 0.15,
                          .sustainLevel = 0.0,
                          .releaseSeconds = 0.08}});
    Add(m, {.name = "guitar", .centerMidi = 57, .reverbSend = 0.2},
        PluckParams{.brightness = 0.55,
                    .decaySeconds = 2.2,
                    .dampSeconds = 0.1,
                    .body = 0.3,
                    .bodyHz = 200});
    // body stays at 0 here, unlike in the clean guitar, so the character comes from the brighter
    // string and the strong drive.
    Add(m, {.name = "guitar_dist", .centerMidi = 52, .reverbSend = 0.15},
        PluckParams{.brightness = 0.7, .decaySeconds = 2.5, .dampSeconds = 0.08, .drive = 3.0});
    Add(m, {.name = "uke", .centerMidi = 64, .reverbSend = 0.2},
        PluckParams{.brightness = 0.8,
                    .decaySeconds = 1.2,
                    .dampSeconds = 0.08,
                    .body = 0.4,
                    .bodyHz = 350});
    // The ratios 3.93 and 9.2 are not whole numbers, as in a struck bar rather than a string. The
    // upper two die within a fraction of the fundamental's 0.45 s, so the knock gives way to an
    // almost pure tone.
    Add(m, {.name = "marimba", .centerMidi = 64, .reverbSend = 0.25},
        AddParams{.partials = {{1, 1, 0.45}, {3.93, 0.35, 0.09}, {9.2, 0.1, 0.03}},
                  .attackSeconds = 0.001,
                  .releaseSeconds = 0.1,
                  .noise = 0.25,
                  .noiseTauSeconds = 0.004,
                  .noiseHz = 1500});
    // The second partial sits at three times the fundamental, where the marimba has nearly four.
    // With shorter decays and mallet noise around 4000 Hz this sounds drier and harder.
    Add(m, {.name = "xylophone", .centerMidi = 76, .reverbSend = 0.25},
        AddParams{.partials = {{1, 1, 0.3}, {3.0, 0.4, 0.12}, {6.1, 0.15, 0.05}},
                  .attackSeconds = 0.001,
                  .releaseSeconds = 0.1,
                  .noise = 0.3,
                  .noiseTauSeconds = 0.003,
                  .noiseHz = 4000});
    // Music box tine.
    Add(m, {.name = "musicbox", .centerMidi = 79, .reverbSend = 0.4},
        FmParams{.ratio = 5.8,
                 .index = 0.9,
                 .indexTauSeconds = 0.05,
                 .decayTauSeconds = 0.9,
                 .clickNoise = 0.1,
                 .clickHz = 6000});
    // percussive is left at true, so the note rings with its 0.9 s time constant however short the
    // event is.
    Add(m, {.name = "celesta", .centerMidi = 76, .reverbSend = 0.35},
        FmParams{.ratio = 4, .index = 1.1, .indexTauSeconds = 0.2, .decayTauSeconds = 0.9});
    // Steel pan.
    Add(m, {.name = "steelpan", .centerMidi = 69, .reverbSend = 0.3},
        FmParams{.ratio = 2,
                 .index = 1.4,
                 .indexTauSeconds = 0.07,
                 .decayTauSeconds = 0.55,
                 .detuneCents = 6});
    // The long damping lets strings ring on after their notes end, so successive notes blend.
    // Plucking in the middle, at 0.5, weakens the even harmonics, which gives a hollow tone.
    Add(m, {.name = "harp", .centerMidi = 67, .reverbSend = 0.45},
        PluckParams{
            .brightness = 0.5, .decaySeconds = 2.5, .dampSeconds = 0.6, .pickPosition = 0.5});
    // The pulse width sets the colour of the chip patches. At 0.25 every fourth harmonic is
    // missing, while 0.5 in bass_chip removes the even ones and 0.125 in lead_chip only every
    // eighth.
    Add(m, {.name = "chip_square", .centerMidi = 64, .reverbSend = 0.1},
        SubParams{.saw = 0,
                  .pulse = 1,
                  .pulseWidth = 0.25,
                  .cutoffHz = 9000,
                  .keyTrack = 0,
                  .amp = {.attackSeconds = 0.002,
                          .decaySeconds = 0.15,
                          .sustainLevel = 0.5,
                          .releaseSeconds = 0.03}});
    // Strings ensemble.
    Add(m, {.name = "strings", .centerMidi = 60, .reverbSend = 0.45},
        SubParams{.saw = 1,
                  .unison = 4,
                  .detuneCents = 10,
                  .cutoffHz = 1800,
                  .keyTrack = 0.4,
                  .amp = {.attackSeconds = 0.12,
                          .decaySeconds = 0.5,
                          .sustainLevel = 0.9,
                          .releaseSeconds = 0.3},
                  .vibratoHz = 5,
                  .vibratoCents = 10});
    // The amplitude takes 20 ms to rise while the cutoff falls back from 3000 Hz with a time
    // constant of 100 ms, so the brightest moment comes early in the note.
    Add(m, {.name = "brass_stab", .centerMidi = 60, .reverbSend = 0.25},
        SubParams{.saw = 1,
                  .unison = 2,
                  .detuneCents = 8,
                  .cutoffHz = 500,
                  .envCutoffHz = 2500,
                  .filterTauSeconds = 0.1,
                  .amp = {.attackSeconds = 0.02,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.6,
                          .releaseSeconds = 0.08}});
    // Accordion-like reed: two detuned pulses.
    Add(m, {.name = "accordion", .centerMidi = 62, .reverbSend = 0.25},
        SubParams{.saw = 0,
                  .pulse = 1,
                  .pulseWidth = 0.3,
                  .unison = 2,
                  .detuneCents = 12,
                  .cutoffHz = 2400,
                  .keyTrack = 0.2,
                  .amp = {.attackSeconds = 0.03,
                          .decaySeconds = 0.3,
                          .sustainLevel = 0.85,
                          .releaseSeconds = 0.08},
                  .tremoloHz = 5.5,
                  .tremoloDepth = 0.1});

    // Leads.
    Add(m, {.name = "lead_square", .centerMidi = 72, .reverbSend = 0.25, .delaySend = 0.25},
        SubParams{.saw = 0,
                  .square = 1,
                  .cutoffHz = 2500,
                  .envCutoffHz = 2000,
                  .filterTauSeconds = 0.1,
                  .keyTrack = 0.5,
                  .amp = {.attackSeconds = 0.004,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.7,
                          .releaseSeconds = 0.06},
                  .vibratoHz = 5.5,
                  .vibratoCents = 15,
                  .glideSeconds = 0.03});
    // glideSeconds matters only for a note whose glideFrom holds a previous pitch; at -1 the note
    // starts on its own pitch.
    Add(m, {.name = "lead_saw", .centerMidi = 72, .reverbSend = 0.25, .delaySend = 0.25},
        SubParams{.saw = 1,
                  .unison = 3,
                  .detuneCents = 9,
                  .cutoffHz = 2200,
                  .envCutoffHz = 2500,
                  .filterTauSeconds = 0.15,
                  .amp = {.attackSeconds = 0.005,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.7,
                          .releaseSeconds = 0.08},
                  .vibratoHz = 5.5,
                  .vibratoCents = 12,
                  .glideSeconds = 0.04});
    // Theremin: a sine gliding between notes with a wide vibrato.
    Add(m, {.name = "theremin", .centerMidi = 74, .reverbSend = 0.6},
        SubParams{.saw = 0,
                  .triangle = 0.15,
                  .sine = 1,
                  .cutoffHz = 4000,
                  .amp = {.attackSeconds = 0.08,
                          .decaySeconds = 0.3,
                          .sustainLevel = 0.9,
                          .releaseSeconds = 0.25},
                  .vibratoHz = 6,
                  .vibratoCents = 35,
                  .vibratoDelaySeconds = 0.05,
                  .glideSeconds = 0.16});
    // Recorder / flute.
    Add(m, {.name = "recorder", .centerMidi = 76, .reverbSend = 0.3},
        SubParams{.saw = 0,
                  .triangle = 0.25,
                  .sine = 1,
                  .noise = 0.04,
                  .cutoffHz = 3500,
                  .amp = {.attackSeconds = 0.03,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.85,
                          .releaseSeconds = 0.06},
                  .vibratoHz = 5,
                  .vibratoCents = 12,
                  .vibratoDelaySeconds = 0.2});
    // Clarinet: odd harmonics.
    Add(m, {.name = "clarinet", .centerMidi = 67, .reverbSend = 0.3},
        SubParams{.saw = 0,
                  .square = 1,
                  .cutoffHz = 1300,
                  .keyTrack = 0.6,
                  .amp = {.attackSeconds = 0.03,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.85,
                          .releaseSeconds = 0.07},
                  .vibratoHz = 5,
                  .vibratoCents = 8});
    // Kazoo: a buzzy saw through a narrow nasal band.
    Add(m, {.name = "kazoo", .centerMidi = 67, .reverbSend = 0.2},
        SubParams{.saw = 1,
                  .cutoffHz = 1100,
                  .q = 2.5,
                  .keyTrack = 0.8,
                  .amp = {.attackSeconds = 0.02,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.85,
                          .releaseSeconds = 0.05},
                  .vibratoHz = 6,
                  .vibratoCents = 25,
                  .drive = 1.5,
                  .bandPass = true});
    // Harmonica.
    Add(m, {.name = "harmonica", .centerMidi = 69, .reverbSend = 0.25},
        SubParams{.saw = 0.4,
                  .pulse = 1,
                  .pulseWidth = 0.35,
                  .cutoffHz = 1600,
                  .q = 1.5,
                  .keyTrack = 0.5,
                  .amp = {.attackSeconds = 0.025,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.8,
                          .releaseSeconds = 0.07},
                  .tremoloHz = 5,
                  .tremoloDepth = 0.2});
    // A whistled melody.
    Add(m, {.name = "whistle_lead", .centerMidi = 81, .reverbSend = 0.3},
        SubParams{.saw = 0,
                  .sine = 1,
                  .noise = 0.02,
                  .cutoffHz = 6000,
                  .amp = {.attackSeconds = 0.02,
                          .decaySeconds = 0.1,
                          .sustainLevel = 0.9,
                          .releaseSeconds = 0.05},
                  .vibratoHz = 5.5,
                  .vibratoCents = 20,
                  .glideSeconds = 0.05});
    // Brass lead.
    Add(m, {.name = "brass", .centerMidi = 67, .reverbSend = 0.3},
        SubParams{.saw = 1,
                  .unison = 2,
                  .detuneCents = 6,
                  .cutoffHz = 600,
                  .envCutoffHz = 3000,
                  .filterTauSeconds = 0.06,
                  .keyTrack = 0.5,
                  .amp = {.attackSeconds = 0.03,
                          .decaySeconds = 0.2,
                          .sustainLevel = 0.8,
                          .releaseSeconds = 0.08},
                  .vibratoHz = 5.5,
                  .vibratoCents = 10,
                  .vibratoDelaySeconds = 0.25});
    Add(m, {.name = "lead_chip", .centerMidi = 72, .reverbSend = 0.1, .delaySend = 0.3},
        SubParams{.saw = 0,
                  .pulse = 1,
                  .pulseWidth = 0.125,
                  .cutoffHz = 9000,
                  .keyTrack = 0,
                  .amp = {.attackSeconds = 0.002,
                          .decaySeconds = 0.1,
                          .sustainLevel = 0.7,
                          .releaseSeconds = 0.03},
                  .vibratoHz = 6,
                  .vibratoCents = 20,
                  .vibratoDelaySeconds = 0.15});
    // Glockenspiel.
    Add(m, {.name = "glock", .centerMidi = 79, .reverbSend = 0.35},
        AddParams{.partials = {{1, 1, 0.8}, {2.76, 0.4, 0.3}, {5.4, 0.2, 0.15}, {8.9, 0.1, 0.08}},
                  .attackSeconds = 0.001,
                  .releaseSeconds = 0.4,
                  .noise = 0.1,
                  .noiseTauSeconds = 0.002,
                  .noiseHz = 6000});
    // Church bell.
    Add(m, {.name = "bells_church", .centerMidi = 72, .reverbSend = 0.5},
        AddParams{.partials = {{0.5, 0.5, 2.5},
                               {1, 1, 1.6},
                               {1.19, 0.6, 1.2},
                               {1.5, 0.4, 1.0},
                               {2.0, 0.5, 0.8},
                               {2.52, 0.25, 0.5},
                               {3.0, 0.2, 0.4},
                               {4.07, 0.1, 0.25}},
                  .attackSeconds = 0.002,
                  .releaseSeconds = 0.8,
                  .noise = 0.2,
                  .noiseTauSeconds = 0.004,
                  .noiseHz = 2000});

    // Voices.
    Add(m, {.name = "voice_male", .centerMidi = 52, .reverbSend = 0.3},
        VoiceParams{.scoopSemitones = 0.8});
    Add(m, {.name = "voice_female", .centerMidi = 69, .reverbSend = 0.35},
        VoiceParams{.female = true, .vibratoCents = 35});
    // The voices of children and small creatures are graded together: as the centre note climbs
    // through 69, 72, 74 and 76, formantScale goes through 1.1, 1.15, 1.3 and 1.45. Retuning one
    // of them alone changes its place in that order.
    Add(m, {.name = "voice_child", .centerMidi = 72, .reverbSend = 0.25},
        VoiceParams{
            .female = true, .formantScale = 1.15, .vibratoCents = 20, .scoopSemitones = 1.2});
    Add(m, {.name = "voice_baby", .centerMidi = 74, .reverbSend = 0.3},
        VoiceParams{.female = true,
                    .formantScale = 1.3,
                    .breath = 0.08,
                    .vibratoCents = 15,
                    .scoopSemitones = 2.5});
    Add(m, {.name = "voice_ghost", .centerMidi = 67, .reverbSend = 0.8},
        VoiceParams{.female = true,
                    .breath = 0.35,
                    .vibratoHz = 4,
                    .vibratoCents = 45,
                    .scoopSemitones = 2.0,
                    .attackSeconds = 0.15,
                    .releaseSeconds = 0.3,
                    .ensemble = 2});
    Add(m, {.name = "voice_choir", .centerMidi = 67, .reverbSend = 0.6},
        VoiceParams{.female = true,
                    .breath = 0.06,
                    .vibratoCents = 22,
                    .attackSeconds = 0.08,
                    .releaseSeconds = 0.2,
                    .ensemble = 3});
    // Shares ensemble, attack and release with voice_choir, so the two sections start and stop
    // alike. It is centred 12 semitones lower and leaves female and breath at their defaults.
    Add(m, {.name = "voice_choir_m", .centerMidi = 55, .reverbSend = 0.55},
        VoiceParams{
            .vibratoCents = 20, .attackSeconds = 0.08, .releaseSeconds = 0.2, .ensemble = 3});
    Add(m, {.name = "voice_chipmunk", .centerMidi = 76, .reverbSend = 0.2},
        VoiceParams{.female = true,
                    .formantScale = 1.45,
                    .vibratoHz = 7,
                    .vibratoCents = 25,
                    .scoopSemitones = 1.5});
    // The scoop is set to 0 explicitly, since leaving the field out would take the default of the
    // struct instead.
    Add(m, {.name = "voice_robot", .centerMidi = 57, .reverbSend = 0.2},
        VoiceParams{.scoopSemitones = 0, .robot = true, .drive = 1.5});
    // Effort grunts.
    Add(m, {.name = "voice_grunt", .centerMidi = 45, .reverbSend = 0.1},
        VoiceParams{.breath = 0.25,
                    .vibratoCents = 0,
                    .scoopSemitones = 0,
                    .fallSemitones = 5,
                    .attackSeconds = 0.01,
                    .releaseSeconds = 0.05,
                    .drive = 2});
    // A crooner with a slow, wide vibrato.
    Add(m, {.name = "voice_crooner", .centerMidi = 55, .reverbSend = 0.35},
        VoiceParams{.vibratoHz = 5, .vibratoCents = 40, .scoopSemitones = 1.5, .brightness = 0.8});
    // Chant: short shouted syllables.
    Add(m, {.name = "voice_shout", .centerMidi = 55, .reverbSend = 0.2},
        VoiceParams{.vibratoCents = 0,
                    .scoopSemitones = 0.5,
                    .fallSemitones = 2,
                    .attackSeconds = 0.01,
                    .releaseSeconds = 0.06,
                    .ensemble = 2,
                    .drive = 1.2});
    // Uses the fall, attack and release of voice_shout, with one more voice in the ensemble and a
    // centre 14 semitones higher.
    Add(m, {.name = "voice_kids_shout", .centerMidi = 69, .reverbSend = 0.2},
        VoiceParams{.female = true,
                    .formantScale = 1.1,
                    .vibratoCents = 0,
                    .scoopSemitones = 0.5,
                    .fallSemitones = 2,
                    .attackSeconds = 0.01,
                    .releaseSeconds = 0.06,
                    .ensemble = 3});

    // Effects: the note each is pitched around, and its send to the room.
    struct FxEntry {
        // Serves as the patch's name and as the key given to FindFx, so it has to match an entry
        // of that table exactly.
        const char* name;
        // Some effects, such as fx_boom, fx_munch, fx_rattle and fx_cane, do not read the pitch of
        // their note, so for them this number leaves the rendered samples unchanged.
        int centerMidi;
        // Set to 0 for fx_crackle, which keeps the surface noise dry; the wind and the boom get
        // more than the rest.
        double reverbSend;
    };
    const FxEntry effects[] = {
        {"fx_whistle", 96, 0.35}, {"fx_wind", 79, 0.5},        {"fx_creak", 55, 0.35},
        {"fx_chains", 84, 0.35},  {"fx_clank", 67, 0.35},      {"fx_ding", 88, 0.35},
        {"fx_scan", 79, 0.35},    {"fx_typebell", 88, 0.35},   {"fx_phone", 84, 0.35},
        {"fx_rattle", 72, 0.35},  {"fx_squeak", 84, 0.35},     {"fx_bikebell", 88, 0.35},
        {"fx_slide", 79, 0.35},   {"fx_schoolbell", 84, 0.35}, {"fx_scribble", 72, 0.35},
        {"fx_mouse", 96, 0.35},   {"fx_munch", 60, 0.35},      {"fx_scratch", 60, 0.35},
        {"fx_siren", 72, 0.35},   {"fx_boom", 36, 0.5},        {"fx_zap", 84, 0.35},
        {"fx_pop", 79, 0.35},     {"fx_splash", 84, 0.35},     {"fx_airhorn", 67, 0.35},
        {"fx_boing", 67, 0.35},   {"fx_bwomp", 36, 0.35},      {"fx_crackle", 60, 0.0},
        {"fx_cane", 60, 0.35},    {"fx_chime", 84, 0.35},
    };
    // An entry without a matching effect function throws in FxPatch, so a mistyped name shows at
    // the first lookup of any patch and not only when the effect is played.
    for (const FxEntry& e : effects)
        Put(m, FxPatch({.name = e.name, .centerMidi = e.centerMidi, .reverbSend = e.reverbSend}));
    return m;
}

}  // namespace

// Ties the patch to the kit of the same name and throws std::logic_error when there is none, so a
// patch of kind Drums made here has a kit that RenderNote can dereference.
Patch DrumPatch(PatchDef def) {
    // The lookup and the error message both read def.name, so they must come before def is moved
    // into OfKind.
    const DrumKit* kit = FindKit(def.name);
    if (!kit) throw std::logic_error("no drum kit " + def.name);
    Patch x = OfKind(std::move(def), PatchKind::Drums);
    // Only the pointer is stored; the patch does not own the kit, which has to outlive it.
    x.kit = kit;
    return x;
}

// Works like DrumPatch, with a function pointer in place of a kit. The null check here is what
// lets RenderNote call patch.fx without testing it again.
Patch FxPatch(PatchDef def) {
    FxFunction fx = FindFx(def.name);
    if (!fx) throw std::logic_error("no effect " + def.name);
    Patch x = OfKind(std::move(def), PatchKind::Fx);
    x.fx = fx;
    return x;
}

// Returns nullptr for an unknown name. The pointer is otherwise good for the rest of the program,
// because the registry is static and const and a map does not move its elements.
const Patch* FindPatch(const std::string& name) {
    // The first call builds the registry, and concurrent first calls wait for it. If building
    // throws, the exception reaches the caller and the next call tries again.
    static const Registry patches = MakePatches();
    auto it = patches.find(name);
    return it == patches.end() ? nullptr : &it->second;
}

// Dispatches on the kind alone. Calling this with a kind whose member was not filled in would
// render default parameters or, for drums and effects, follow a pointer that was not set.
std::vector<double> RenderNote(const Patch& patch, const Note& note, Rng& rng) {
    std::vector<double> out;
    switch (patch.kind) {
        case PatchKind::Drums: {
            // The kit is keyed by character, so the integer piece is turned back into one: 107
            // looks up lane 'k' in ASCII.
            auto it = patch.kit->find(static_cast<char>(note.piece));
            // A lane the kit does not have yields an empty buffer rather than an error, so callers
            // must accept a result without samples.
            if (it == patch.kit->end()) return {};
            out = RenderDrum(it->second, note, rng);
            break;
        }
        case PatchKind::Sub:
            out = RenderSub(patch.sub, note, rng);
            break;
        case PatchKind::Fm:
            out = RenderFm(patch.fm, note, rng);
            break;
        case PatchKind::Add:
            out = RenderAdd(patch.add, note, rng);
            break;
        case PatchKind::Pluck:
            out = RenderPluck(patch.pluck, note, rng);
            break;
        case PatchKind::Voice:
            out = RenderVoice(patch.voice, note, rng);
            break;
        case PatchKind::Fx:
            // The function was found once, when the patch was made, so playing an effect needs no
            // lookup by name.
            out = patch.fx(note, rng);
            break;
    }
    // The gain applies equally to all kinds, after the engine and thus after any drive, so it
    // changes the level but not the distortion. A gain of 1 skips the pass over the samples.
    if (patch.gain != 1) {
        for (double& s : out) s *= patch.gain;
    }
    return out;
}

}  // namespace contentgen::synth
