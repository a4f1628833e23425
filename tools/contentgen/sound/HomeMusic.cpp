/*
 * Renders the home-screen loops and the interface sounds to WAV bytes, keyed by output path. A
 * home track is assembled part by part: each bar is posed as a tiny theme with one one-bar beat,
 * MakePattern writes its notes, and these are rendered into a mono loop that gets its effects
 * before being panned into the stereo mix. One gain is then chosen for the whole mix from its
 * loudness and peak. The interface sounds skip the pattern code and are built sample by sample or
 * from single notes. Random draws come from fixed seeds.
 */
#include "tools/contentgen/sound/HomeMusic.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "tools/contentgen/sound/Patterns.h"
#include "tools/contentgen/synth/Dsp.h"
#include "tools/contentgen/synth/Effects.h"
#include "tools/contentgen/synth/Loudness.h"
#include "tools/contentgen/synth/Patches.h"
#include "tools/contentgen/synth/Wav.h"

namespace contentgen {

using namespace dsp;

namespace {

// One instrument line of a track. The gain is applied as notes are mixed in, so the part's effects
// work on the scaled signal; the pan comes after them.
struct Part {
    const char* instrument;
    const char* pattern;
    double gainDb;
    double pan;  // -1 left .. 1 right
};

// The loop lasts bars x repeats x 240 / bpm seconds: four chords played four times at 100 bpm make
// 16 bars of 2.4 s, or 38.4 s. `key` is a note name, one space and a scale name, and is split at
// that space.
struct Track {
    double bpm;
    const char* key;
    std::vector<const char*> bars;  // the chord of each bar of the phrase, as a one-bar progression
    int repeats;                    // times the phrase plays in the loop
    double swing;
    double reverb;
    std::vector<Part> parts;
};

// Track numbers start at 1; anything outside the table throws std::out_of_range. The table is
// built once and lives until the program ends, so the reference stays valid.
const Track& TrackDef(int n) {
    static const std::vector<Track> tracks = {
        {100,
         "C4 major",
         {"I:4", "V:4", "vi:4", "IV:4"},
         4,
         0.1,
         0.35,
         {{"kit_soft", "drums:backbeat", -3, 0},
          {"bass_round", "bass:eighths", -4, 0},
          {"ep", "chords:sync", -6, -0.35},
          {"marimba", "chords:arp8", -9, 0.4},
          {"whistle_lead", "lead:sparse", -8, 0.1}}},
        {120,
         "G3 major",
         {"I:4", "vi:4", "IV:4", "V:4"},
         4,
         0,
         0.25,
         {{"kit_kids", "drums:kids", -3, 0},
          {"bass_pluck", "bass:bounce", -4, 0},
          {"uke", "chords:strum", -7, -0.4},
          {"glock", "hook", -10, 0.35},
          {"xylophone", "lead:medium", -9, 0.15}}},
        {90,
         "F3 major",
         {"I:4", "iii:4", "vi:4", "IV:4"},
         3,
         0.25,
         0.4,
         {{"kit_jazz", "drums:shuffle", -4, 0},
          {"bass_upright", "bass:walk", -4, 0},
          {"piano", "chords:broken", -6, -0.25},
          {"pad_warm", "chords:pad", -13, 0.3},
          {"musicbox", "lead:sparse", -11, 0.25}}},
        {128,
         "A3 minor",
         {"vi:4", "IV:4", "I:4", "V:4"},
         4,
         0,
         0.25,
         {{"kit_dance", "drums:dance", -4, 0},
          {"bass_round", "bass:offbeat", -4, 0},
          {"stab_super", "chords:stabs", -9, -0.3},
          {"pluck_synth", "chords:arp16", -11, 0.35},
          {"lead_square", "lead:medium", -10, 0.1}}},
        {96,
         "D4 major",
         {"I:4", "IV:4", "ii:4", "V:4"},
         3,
         0.15,
         0.3,
         {{"kit_latin", "drums:latin", -4, 0},
          {"bass_pluck", "bass:tresillo", -4, 0},
          {"marimba", "chords:two_four", -7, -0.35},
          {"steelpan", "lead:medium", -8, 0.3},
          {"kit_latin", "drums:perc_shaker", -10, 0.25}}},
    };
    if (n < 1 || n > static_cast<int>(tracks.size())) throw std::out_of_range("no home track");
    return tracks[static_cast<size_t>(n - 1)];
}

}  // namespace

// Every bar is generated on its own, as bar 0 of clip 0. Anything MakePattern carries from bar to
// bar, such as the previous voicing or the last bass note, therefore starts afresh at each bar
// line, and with one clip of one bar the drum fills and the bass variants never play.
std::map<std::string, std::vector<uint8_t>> MakeHomeTrack(int n) {
    const Track& tr = TrackDef(n);
    // Four beats of 60 / bpm seconds.
    double barSec = 240.0 / tr.bpm;
    int phraseBars = static_cast<int>(tr.bars.size());
    int totalBars = phraseBars * tr.repeats;
    size_t frames = static_cast<size_t>(Samples(barSec * totalBars));
    std::vector<double> left(frames, 0.0), right(frames, 0.0);
    for (size_t p = 0; p < tr.parts.size(); ++p) {
        const Part& part = tr.parts[p];
        const synth::Patch* patch = synth::FindPatch(part.instrument);
        if (!patch) throw std::logic_error(std::string("home track: no patch ") + part.instrument);
        std::vector<double> mono(frames, 0.0);
        for (int bar = 0; bar < totalBars; ++bar) {
            ThemeDef th;
            th.name = fmt::format("Home{0}", n);
            th.timeLoop = barSec;
            th.swing = tr.swing;
            th.reverb = tr.reverb;
            auto space = std::string(tr.key).find(' ');
            th.harmony.tonicMidi = ParseNoteName(std::string(tr.key).substr(0, space));
            th.harmony.scale = ParseScale(std::string(tr.key).substr(space + 1));
            th.harmony.chords = ParseProgression(tr.bars[static_cast<size_t>(bar % phraseBars)],
                                                 th.harmony.tonicMidi, th.harmony.scale);
            // The id seeds the random draws, so bars with equal ids sound alike. In a four-chord
            // phrase, bars 0-3 end in 0-3 and bars 4-7 in 4-7, then bar 8 is back at 0: two passes
            // differ, and the third repeats the first.
            BeatDef b;
            // The phrase repeats with a little change on its second half.
            b.id = fmt::format("home{0}_{1}_{2}", n, p,
                               (bar % phraseBars) + phraseBars * ((bar / phraseBars) % 2));
            b.theme = th.name;
            b.cycle = 1;
            b.clips = 1;
            b.instrument = part.instrument;
            b.pattern = part.pattern;
            auto notes = MakePattern(th, b, *patch);
            for (size_t k = 0; k < notes.size(); ++k) {
                Note note = notes[k];
                // Each note has its own stream, numbered from 500 to stay clear of streams 1, 11,
                // 21 and 100, which MakePattern uses with the same id.
                Rng rng(b.id, 500 + k);
                auto s = synth::RenderNote(*patch, note, rng);
                // Note times count from the start of their bar, so the bar's offset is added to
                // place them in the loop.
                AddCircular(mono, std::lround((note.time + bar * barSec) * kRate), s,
                            DbToGain(part.gainDb));
            }
        }
        // The effects run once over the finished part, not bar by bar, so that echoes and reverb
        // carry across the bar lines.
        synth::ApplyPump(mono, barSec / 4, patch->pumpDepth);
        if (patch->delaySend > 0)
            synth::ApplyDelayLooped(mono, patch->delayBeats * barSec / 4, 0.35, patch->delaySend);
        synth::ApplyReverbLooped(mono, patch->reverbSend * (0.4 + tr.reverb), tr.reverb);
        // Equal-power panning: -1 gives angle 0 and only the left channel, 0 gives both channels
        // 0.707, and 1 gives only the right.
        double angle = (part.pan + 1) * kPi / 4;
        for (size_t i = 0; i < frames; ++i) {
            left[i] += mono[i] * std::cos(angle);
            right[i] += mono[i] * std::sin(angle);
        }
    }
    std::vector<double> mid(frames);
    for (size_t i = 0; i < frames; ++i) mid[i] = 0.5 * (left[i] + right[i]);
    // The gain that would bring the loop to a loudness of -16, measured on the average of both
    // channels.
    double gainDb = -16 - synth::LoopLoudness(mid);
    double peak = std::max(synth::Peak(left), synth::Peak(right));
    // The peak may hold that gain back. A mix at loudness -20 asks for +4 dB, but if its peak is
    // at -3 dB only +1.5 dB is allowed. The louder channel decides, and both get the same gain,
    // which keeps the panning.
    gainDb = std::min(gainDb, -1.5 - GainToDb(peak));
    double g = DbToGain(gainDb);
    std::vector<double> inter(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        inter[2 * i] = left[i] * g;
        inter[2 * i + 1] = right[i] * g;
    }
    return {{fmt::format("Audio/Music/bgmusic_{0}.wav", n), synth::EncodeWav16(inter, 2)}};
}

std::map<std::string, std::vector<uint8_t>> MakeUiSounds() {
    std::map<std::string, std::vector<uint8_t>> files;
    // Shared by the click and the bells, in that order. The click draws once per sample, so a
    // change to its length or its noise changes the state the bells receive.
    Rng rng("ui_sounds", 1);
    {
        // Button click: a short wooden pop.
        std::vector<double> b(static_cast<size_t>(Samples(0.09)));
        double ph = 0;
        Svf f;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / kRate;
            // The pitch drops from 1400 Hz toward 500 Hz. Because it moves, the phase is summed
            // sample by sample, in cycles; a sine of frequency times time would bend the pitch
            // wrongly.
            ph += (500 + 900 * std::exp(-t / 0.012)) / kRate;
            b[i] = 0.6 * std::sin(kTwoPi * ph) * Perc(t, 0.018, 0.0007) +
                   0.25 * f.Band(Noise(rng), 3000, 1.5) * Perc(t, 0.004, 0.0003);
        }
        files["Audio/Sound/button_click.wav"] = synth::EncodeWav16(b, 1);
    }
    {
        // Success: two rising bell notes.
        const synth::Patch* bell = synth::FindPatch("celesta");
        std::vector<double> b(static_cast<size_t>(Samples(0.6)), 0.0);
        for (int k = 0; k < 2; ++k) {
            Note n;
            // The second note is seven semitones, a fifth, above the first and enters 70 ms later.
            n.midi = k == 0 ? 84 : 91;
            n.dur = 0.2;
            n.vel = 0.5;
            auto s = synth::RenderNote(*bell, n, rng);
            long off = Samples(0.07 * k);
            for (size_t i = 0;
                 i < s.size() && off + static_cast<long>(i) < static_cast<long>(b.size()); ++i)
                b[static_cast<size_t>(off) + i] += s[i];
        }
        // The two bells peak near full scale on their own; taken down 6 dB they sit at the
        // failure sound's level, under the music, and a quick run of entries (each rings on
        // under the next) stays clear of the master limiter.
        for (double& v : b) v *= DbToGain(-6.0);
        // Needed after the mixing loop, which cuts whatever rings past 0.6 s; the fade keeps that
        // cut from clicking.
        FadeOutTail(b, 0.05);
        files["Audio/Sound/clickNodeSuccess.wav"] = synth::EncodeWav16(b, 1);
    }
    {
        // Failure: a low buzzing "bonk" that falls.
        std::vector<double> b(static_cast<size_t>(Samples(0.35)));
        // Oscillator and filter carry their state from sample to sample, so they are made once,
        // outside the loop.
        Osc o;
        Svf f;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / kRate;
            // Falls from 180 Hz to about 89 Hz by the end of the 0.35 s.
            double hz = 180 * std::exp(-t / 0.5);
            b[i] = 0.45 * f.Low(o.Pulse(hz, 0.4), 1200) * Perc(t, 0.12, 0.003);
        }
        files["Audio/Sound/clickNodeFail.wav"] = synth::EncodeWav16(b, 1);
    }
    return files;
}

}  // namespace contentgen
