/*
 * Turns a beat's pattern text, such as "bass:walk", into a list of notes ordered by time.
 * MakePattern sets up one shared context, and Dispatch picks a generator by the word before the
 * colon and hands it the rest. The generators walk the bars of the whole clip sequence, look up
 * the chord under each step and append notes to the context, in whatever order suits them;
 * MakePattern sorts at the end. Random choices are seeded from the beat's id, so the same beat
 * gives the same notes. The theme must already hold a scale and at least one chord.
 */
#include "tools/contentgen/sound/Patterns.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/contentgen/core/Random.h"

namespace contentgen {

namespace {

// One onset of a grid. The step runs on past 15 when a grid covers several bars, as MakeHits
// allows.
struct Hit {
    int step = 0;  // 16th within the grid
    double vel = 1;
    int len = 1;  // steps, including '-' holds
    bool accent = false;
};

// One character is one sixteenth, except '|' and ' ', which are only for reading and take no time.
// "x--.o" gives a hit at step 0 with length 3 and a softer one at step 4 with length 1. An empty
// grid gives no hits.
std::vector<Hit> ParseGrid(const std::string& grid) {
    std::vector<Hit> hits;
    int step = 0;
    for (char c : grid) {
        if (c == '|' || c == ' ') continue;
        if (c == 'x' || c == 'o' || c == 'g') {
            Hit h;
            h.step = step;
            h.vel = c == 'x' ? 1.0 : c == 'o' ? 0.75 : 0.4;
            h.accent = c == 'x';
            hits.push_back(h);
        } else if (c == '-') {
            // A hold before the first hit has nothing to lengthen, but it still takes up its step.
            if (!hits.empty()) ++hits.back().len;
        } else if (c != '.') {
            throw std::invalid_argument(fmt::format("grid '{0}': '{1}' is not x o g - .", grid, c));
        }
        ++step;
    }
    return hits;
}

// Skips the same characters as ParseGrid, so the count equals the number of steps that function
// would walk.
int GridLength(const std::string& grid) {
    int n = 0;
    for (char c : grid) n += (c != '|' && c != ' ');
    return n;
}

// An empty string gives no parts at all, and a separator at the very end adds no empty part, but
// one in the middle does: "a..b" split at '.' gives "a", "" and "b".
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

// A swung position: off-beat eighths move later by `swing` of an eighth, and the
// sixteenths between follow, so 0.33 gives a triplet shuffle.
double SwingBeat(double beatPos, double swing) {
    // Whole beats stay put and only the inside of the beat is bent. With swing 0.33 the off-beat
    // at 0.5 moves to 0.665, and the sixteenths at 0.25 and 0.75 move to about 0.33 and 0.83. Both
    // halves meet at the off-beat and the second ends exactly at 1, so for swing below 1 the order
    // of steps never changes.
    double whole = std::floor(beatPos);
    double f = beatPos - whole;
    double g = f < 0.5 ? f * (1 + swing) : 0.5 * (1 + swing) + (f - 0.5) * (1 - swing);
    return whole + g;
}

// What the generators share: the inputs, the sequence length in bars and the growing note list.
// The first three members are references to the caller's objects, so a Ctx must not outlive the
// MakePattern call. `rng` is drawn from by the drums only; the melody and the hook open streams of
// their own.
struct Ctx {
    const ThemeDef& th;
    const BeatDef& beat;
    const synth::Patch& patch;
    int bars;
    double beatSec;
    Rng rng;
    std::vector<Note> notes;

    // Seconds from the start of the sequence. Swing is added here, so callers pass straight steps.
    // Without swing and with beats of 0.5 s, step 6 of bar 1 falls at (4 + 1.5) * 0.5 = 2.75 s.
    double Time(int bar, double step16) const {
        return (bar * 4 + SwingBeat(step16 / 4.0, th.swing)) * beatSec;
    }
    // Takes the straight step, so a swung note keeps the chord of its written place even if it
    // sounds later.
    const Chord& ChordAt(double step16) const { return th.harmony.ChordAt(step16 / 4.0); }
    // The clip index and bar within the clip of sequence bar `bar`.
    int ClipOf(int bar) const { return bar / beat.cycle; }
    // With clips of two bars, sequence bar 5 is bar 1 of clip 2.
    int BarInClip(int bar) const { return bar % beat.cycle; }
    // The octave of `pc`-note nearest to the patch's centre.
    int NearCenter(int midi, int center) const {
        while (midi < center - 6) midi += 12;
        while (midi >= center + 6) midi -= 12;
        // The result lies from center - 6 to center + 5. Those are twelve semitones, so each pitch
        // class has exactly one answer, and notes of the same name in different octaves come out
        // equal.
        return midi;
    }
    // Notes may be added in any order, since MakePattern sorts them.
    void Add(Note n) { notes.push_back(std::move(n)); }
};

// ---------------------------------------------------------------------------------------
// Drums

struct Groove {
    // The order matters: when a groove has neither an 'S' nor a 'C' lane, the first lane listed
    // carries the accents.
    std::vector<std::pair<char, std::string>> lanes;
    std::vector<std::pair<char, std::string>> fill;  // replaces lanes of the same letter
};

// Built on the first call. Each grid stands for one bar of 16 steps, and its letter ends up in the
// note's `piece`. The length is not checked: a 17th step would sound on the first beat of the next
// bar. A fill lists only the lanes it changes, and may bring in a letter the groove lacks, as 'O'
// does in "four_floor".
const std::map<std::string, Groove>& Grooves() {
    static const std::map<std::string, Groove> g = {
        {"four_floor",
         {{{'K', "x...x...x...x..."},
           {'C', "....x.......x..."},
           {'H', "..o...o...o...o."},
           {'P', "g.g.g.g.g.g.g.g."}},
          {{'K', "x...x...x...x.x."}, {'C', "....x.......x.xx"}, {'O', "..............o."}}}},
        {"backbeat",
         {{{'K', "x.....x.x......."}, {'S', "....x.......x..."}, {'H', "o.o.o.o.o.o.o.o."}},
          {{'S', "....x.......xgxx"}, {'K', "x.....x.x.....x."}}}},
        {"halftime",
         {{{'K', "x.........x....."}, {'S', "........x......."}, {'H', "o.o.o.o.o.o.o.o."}},
          {{'H', "o.o.o.o.o.o.oooo"}, {'S', "........x.....g."}}}},
        {"trap",
         {{{'K', "x......x..x....."},
           {'S', "........x......."},
           {'H', "o.o.o.o.o.oooo.o"},
           {'O', "..............o."}},
          {{'H', "oooo.o.ooooooooo"}, {'K', "x......x..x...x."}}}},
        {"march",
         {{{'K', "x.......x......."}, {'S', "x.g.x.gxx.g.x.gg"}},
          {{'S', "x.g.x.gxxgxgxxxx"}, {'T', "x..............."}}}},
        {"shuffle",
         {{{'K', "x.......x......."}, {'S', "....x.......x..."}, {'H', "x.o.x.o.x.o.x.o."}},
          {{'S', "....x.......x.gx"}}}},
        {"lullaby",
         {{{'K', "x.......x......."}, {'P', "..o...o...o...o."}, {'H', "o...o...o...o..."}},
          {{'P', "..o...o...o.o.o."}}}},
        {"dance",
         {{{'K', "x...x...x...x..."},
           {'C', "....x.......x..."},
           {'H', "o.o.o.o.o.o.o.o."},
           {'O', "..x...x...x...x."}},
          {{'C', "....x.......x.x."}, {'K', "x...x...x...x.xx"}}}},
        {"rock",
         {{{'K', "x.......x.x....."}, {'S', "....x.......x..."}, {'H', "x.o.x.o.x.o.x.o."}},
          {{'S', "....x.......x..."}, {'t', "............x.x."}, {'T', ".............x.x"}}}},
        {"glitch",
         {{{'K', "x..x....x.x....."},
           {'S', "....x.......x..x"},
           {'H', "x.xxx.x.xx.xxx.x"},
           {'X', "...........x...."}},
          {{'S', "....x.......xxxx"}, {'X', "...x.......x...."}}}},
        {"latin",
         {{{'K', "x.......x......."},
           {'T', "...x..x....x..x."},
           {'t', "..x.......x.x..."},
           {'R', "x..x..x...x.x..."}},
          {{'t', "..x.......x.xxxx"}}}},
        {"edm",
         {{{'K', "x...x...x...x..."},
           {'C', "....x.......x..."},
           {'H', "..x...x...x...x."},
           {'P', "o.o.o.o.o.o.o.o."}},
          {{'S', "....x...x.x.xxxx"}}}},
        {"breakbeat",
         {{{'K', "x.x.......xx...."}, {'S', "....x..g.g..x..g"}, {'H', "x.x.x.x.x.x.x.x."}},
          {{'S', "....x..g.g..xxgx"}}}},
        {"waltz_free",
         {{{'K', "x.......x......."}, {'S', "....x.......x..."}, {'H', "o...o...o...o..."}},
          {{'S', "....x.......x.g."}}}},
        {"spooky",
         {{{'K', "x.......x..x...."},
           {'S', "....x.......x..."},
           {'H', "x...x...x...x..."},
           {'O', "..o...o...o...o."}},
          {{'T', "............x.x."}}}},
        {"office",
         {{{'K', "x.......x.x....."}, {'S', "....x.......x..."}, {'H', "o.o.o.o.o.o.o.o."}},
          {{'S', "....x.......x.xx"}}}},
        {"kids",
         {{{'K', "x.......x......."}, {'C', "....x.......x..."}, {'H', "..o...o...o...o."}},
          {{'C', "....x.......x.x."}, {'K', "x.......x.....x."}}}},
        // Percussion layers.
        {"perc_shaker", {{{'P', "x.oox.oox.oox.oo"}}, {{'P', "x.oox.oox.ooxxxx"}}}},
        {"perc_tamb",
         {{{'H', "..x...x...x...x."}, {'P', "g.g.g.g.g.g.g.g."}}, {{'H', "..x...x...x.x.x."}}}},
        {"perc_clock",
         {{{'H', "x...x...x...x..."}, {'O', "..o...o...o...o."}, {'P', "............x..."}},
          {{'P', "....x.......x..."}}}},
        {"perc_type",
         {{{'H', "x.oxo.x.oxo.ox.o"}, {'R', "....x.......x..."}},
          {{'H', "x.oxo.x.oxoooxoo"}, {'X', "...............x"}}}},
        {"perc_claps",
         {{{'C', "....x..x....x.x."}, {'B', "x..x..x...x..x.."}}, {{'C', "....x..x....xxxx"}}}},
        {"perc_latin",
         {{{'T', "x..x..x.x..x..x."}, {'t', "..x...x...x...xx"}, {'B', "x...x...x...x..."}},
          {{'t', "..x...x...x.xxxx"}}}},
        {"perc_rattle",
         {{{'H', "x.o.x.o.x.o.x.o."}, {'X', "x..............."}}, {{'H', "x.o.x.o.x.ooxxxx"}}}},
        {"perc_toms",
         {{{'T', "x..x..x........."}, {'t', "..........x.x.x."}}, {{'t', "..........xxxxxx"}}}},
        {"perc_hats16",
         {{{'H', "xoooxoooxoooxooo"}, {'O', "......o.......o."}}, {{'H', "xoooxoooxoooxxxx"}}}},
        {"perc_march",
         {{{'S', "g.g.g.g.g.g.g.g."}, {'T', "x.......x......."}, {'B', "............x..."}},
          {{'S', "g.g.g.g.g.gggggg"}}}},
        {"perc_rim",
         {{{'R', "...x..x....x..x."}, {'O', "......o.......o."}}, {{'R', "...x..x....x.xxx"}}}},
        {"perc_brush",
         {{{'S', "o.o.o.o.o.o.o.o."}, {'R', "....x.......x..."}}, {{'S', "o.o.o.o.o.o.oooo"}}}},
        {"perc_glitch",
         {{{'X', "x..x..x...x..x.."}, {'H', "x.xxx.x.xx.xxx.x"}}, {{'X', "x..x..x...xxxxxx"}}}},
        {"perc_chains",
         {{{'P', "x.......x.....x."}, {'H', "x...x...x...x..."}}, {{'P', "x.......x...x.x."}}}},
        {"perc_office",
         {{{'R', "x..x..x...x..x.."}, {'P', "..........x....."}}, {{'R', "x..x..x...x.xxxx"}}}},
        {"perc_bounce",
         {{{'K', "x..x..x...x....."}, {'P', "o.o.o.o.o.o.o.o."}}, {{'K', "x..x..x...x..xx."}}}},
    };
    return g;
}

// Builds each bar's lanes from the groove, lays the fill over them where one is due, and turns
// every hit into a short note. An unknown name throws before any note is added.
void MakeDrums(Ctx& c, const std::string& grooveName) {
    auto it = Grooves().find(grooveName);
    if (it == Grooves().end())
        throw std::invalid_argument(fmt::format("no drum groove '{0}'", grooveName));
    const Groove& g = it->second;
    bool hasBackbeat = false;
    // Decides once for the whole groove which lanes may carry accents; the lanes of the fill are
    // not looked at.
    for (const auto& [lane, grid] : g.lanes) hasBackbeat |= lane == 'S' || lane == 'C';
    for (int bar = 0; bar < c.bars; ++bar) {
        int clip = c.ClipOf(bar);
        bool lastBar = c.BarInClip(bar) == c.beat.cycle - 1;
        // A fill closes the clip: on the last bar of every clip but the first of a set of
        // several, and on the last bar of a long single clip.
        bool fill = lastBar && ((c.beat.clips > 1 && clip % 2 == 1) ||
                                (c.beat.clips == 1 && c.beat.cycle > 1));
        // The test above picks odd clips, so in a set of three it would pass over the closing
        // clip. Together they give fills in clips 1 and 2 of three, and in clips 1 and 3 of four.
        // A single clip of one bar gets none.
        if (c.beat.clips == 3 && clip == 2 && lastBar) fill = true;
        // Being a map, this lets a fill grid replace the lane of the same letter, and it fixes the
        // order in which lanes are visited. That order matters for the random levels below: one
        // number is drawn per hit, so adding a lane or a hit changes the levels of everything
        // after it.
        std::map<char, std::string> lanes;
        for (const auto& [lane, grid] : g.lanes) lanes[lane] = grid;
        if (fill) {
            for (const auto& [lane, grid] : g.fill) lanes[lane] = grid;
        }
        for (const auto& [lane, grid] : lanes) {
            for (const Hit& h : ParseGrid(grid)) {
                Note n;
                n.time = c.Time(bar, h.step);
                n.dur = 0.1;
                n.piece = lane;
                n.vel = h.vel * (0.92 + 0.08 * c.rng.Uniform());
                // With a snare or clap lane only those accent, and a kick marked 'x' does not. In
                // "perc_shaker", which has neither, the only lane does. An 'o' or 'g' never
                // accents.
                bool accentLane =
                    hasBackbeat ? (lane == 'S' || lane == 'C') : lane == g.lanes.front().first;
                n.accent = h.accent && accentLane;
                c.Add(n);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Bass

struct BassRhythm {
    // Onsets only; the pitches are matched to hits by count, not by step. "x-----x---x-----" has
    // three onsets, at steps 0, 6 and 10, so it takes three letters.
    std::string grid;
    std::string pitches;  // per onset: R root, O octave, F fifth, T third, A approach, W walk
    std::string variant;  // pitches for odd clips
};

// Spaces in the pitch strings are dropped before use. A string shorter than its grid's onsets
// starts again from its first letter.
const std::map<std::string, BassRhythm>& BassRhythms() {
    static const std::map<std::string, BassRhythm> r = {
        {"four", {"x...x...x...x...", "RRRR", "RRFO"}},
        {"offbeat", {"..x...x...x...x.", "RRRR", "RROR"}},
        {"eighths", {"x.x.x.x.x.x.x.x.", "RORORORO", "RORORFOF"}},
        {"sync", {"x..x..x...x..x..", "RRFRO", "RRFOF"}},
        {"walk", {"x...x...x...x...", "RTFA", "RFOA"}},
        {"808", {"x-----x---x-----", "RRF", "RFO"}},
        {"oompah", {"x.......x.......", "RF", "RF"}},
        {"gallop", {"x.xxx.xxx.xxx.xx", "RRRRRRRRRRRR", "RRROOORRRFFF"}},
        {"sixteenths", {"xoxoxoxoxoxoxoxo", "RRORRROR RRORRFOR", "RRORRROF RRORRFOO"}},
        {"bounce", {"x..x.x..x..x.x..", "RRORRF", "RROROF"}},
        {"disco", {"x.o.x.o.x.o.x.o.", "RORORORO", "RORORFRO"}},
        {"sparse", {"x.......x.......", "RR", "RF"}},
        {"tresillo", {"x..x..x.x..x..x.", "RRFRRF", "RRFROF"}},
        {"pedal", {"x---------------", "R", "R"}},
    };
    return r;
}

// Picks the MIDI note for one letter. `next` and `prev` matter only to the approach note; a
// negative `prev` means no note has been played yet.
int BassPitch(const Ctx& c, char rule, const Chord& chord, const Chord& next, int center,
              int prev) {
    int root = c.NearCenter(chord.rootMidi, center);
    int third = root + chord.intervals[1];
    int fifth = root + chord.intervals[2];
    switch (rule) {
        case 'O':
            // Goes up an octave only if that stays within 14 semitones of the centre. For centre
            // 40, root 42 gives 54, but root 45 would give 57 and so stays at 45.
            return root + 12 <= center + 14 ? root + 12 : root;
        case 'F':
            // Drops the fifth an octave when it climbs too far: for centre 40 and root 45, a fifth
            // at 52 is above 48 and becomes 40.
            return fifth > center + 8 ? fifth - 12 : fifth;
        case 'T':
            return third;
        case 'A': {
            int target = c.NearCenter(next.rootMidi, center);
            int from = prev >= 0 ? prev : root;
            // Leads into the next root from the side the line is coming from. For a target of 45,
            // a line at 43 plays 44 and a line at 47 plays 46. If the chord root does not change,
            // the step is two semitones, so the approach stays a whole tone away from the note it
            // returns to.
            return target + (from < target ? -1 : 1) * (target == root ? 2 : 1);
        }
        default:
            return root;
    }
}

// Plays one grid in every bar and reads a pitch letter per onset against the chord sounding there.
// The letters come from the variant in odd clips and in odd bars of a clip, so a second clip or a
// second bar answers the first.
void MakeBass(Ctx& c, const std::string& name) {
    auto it = BassRhythms().find(name);
    if (it == BassRhythms().end())
        throw std::invalid_argument(fmt::format("no bass rhythm '{0}'", name));
    const BassRhythm& r = it->second;
    auto hits = ParseGrid(r.grid);
    int center = c.patch.centerMidi;
    // Carried across bar lines, so approach notes and glides can follow on from the last note of
    // the bar before. -1 means nothing has been played.
    double prevMidi = -1;
    for (int bar = 0; bar < c.bars; ++bar) {
        int clip = c.ClipOf(bar);
        std::string rules;
        for (char ch : (clip % 2 == 1 || (c.BarInClip(bar) % 2 == 1) ? r.variant : r.pitches))
            if (ch != ' ') rules += ch;
        // Follows the chord changes, not the grid: one note held for nearly the whole of each
        // chord, so a bar of two chords gets two notes.
        if (name == "pedal") {
            for (const auto& ch : c.th.harmony.chords) {
                Note n;
                // Chord starts are in beats and Time takes sixteenths, hence the factor 4.
                n.time = c.Time(bar, ch.startBeat * 4);
                n.dur = ch.beats * c.beatSec * 0.97;
                n.midi = c.NearCenter(ch.rootMidi, center);
                n.vel = 0.9;
                n.accent = true;
                c.Add(n);
            }
            continue;
        }
        for (size_t k = 0; k < hits.size(); ++k) {
            const Hit& h = hits[k];
            const Chord& chord = c.ChordAt(h.step);
            // The last onset of a bar looks ahead to step 16, the next downbeat. Taken modulo 16
            // that finds the first chord again, which is right as the progression repeats every
            // bar.
            int nextStep = k + 1 < hits.size() ? hits[k + 1].step : 16;
            const Chord& next = c.ChordAt(nextStep % 16);
            char rule = rules.empty() ? 'R' : rules[k % rules.size()];
            Note n;
            n.time = c.Time(bar, h.step);
            int gap = nextStep - h.step;
            // A hit drawn with holds keeps its drawn length; others are cut to 85% of at most two
            // steps. A gap of four steps gives 1.7, and a gap of one gives 0.85.
            double lenSteps = h.len > 1 ? h.len : std::min(gap, 2) * 0.85;
            // These three sound longer, at 80% of the gap whatever the grid says: quarter notes
            // last 3.2 steps and half notes 6.4.
            if (name == "walk" || name == "oompah" || name == "sparse") lenSteps = gap * 0.8;
            n.dur = lenSteps * c.beatSec / 4;
            n.midi = BassPitch(c, rule, chord, next, center, static_cast<int>(prevMidi));
            n.vel = h.vel;
            n.accent = h.step % 4 == 0;
            // A slide needs a patch with a glide time, one of the two rhythms named here, and an
            // earlier note of another pitch. This has to be tested before prevMidi is overwritten
            // below.
            if (c.patch.sub.glideSeconds > 0 && prevMidi >= 0 && prevMidi != n.midi &&
                (name == "808" || name == "sixteenths"))
                n.glideFrom = prevMidi;
            prevMidi = n.midi;
            c.Add(n);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Chords

std::vector<int> Voicing(const Chord& chord, int center, int voices,
                         const std::vector<int>& previous) {
    // Candidate voicings: every inversion of the chord tones around the centre; keep the one
    // that moves least from the previous chord (or sits closest to the centre).
    std::vector<int> tones;
    // Takes the chord tones as absolute notes. The loops below then try each inversion in five
    // octaves and price every candidate.
    for (int iv : chord.intervals) tones.push_back(chord.rootMidi + iv);
    std::vector<int> best;
    double bestCost = 1e9;
    for (int inv = 0; inv < static_cast<int>(tones.size()); ++inv) {
        for (int oct = -2; oct <= 2; ++oct) {
            std::vector<int> v;
            for (int k = 0; k < voices; ++k) {
                // Voices beyond the number of tones double them an octave up. For C major at 60
                // with four voices, inversion 1 takes indices 1, 2, 0, 1 with wraps 0, 0, 1, 1,
                // giving 64, 67, 72 and 76.
                int idx = (inv + k) % static_cast<int>(tones.size());
                int wrap = (inv + k) / static_cast<int>(tones.size());
                v.push_back(tones[idx] + 12 * (oct + wrap));
            }
            // Sorted so that the costs compare lowest voice with lowest, and so that front and
            // back are the outer notes.
            std::sort(v.begin(), v.end());
            double cost = 0;
            // The cost is the semitones all voices move, plus a weak pull to the centre that keeps
            // a long progression from drifting away. From 60 64 67 to F major, 60 65 69 moves 3
            // semitones and root position 65 69 72 moves 15. With no previous chord, or one with
            // another number of voices, only the distance to the centre counts.
            if (previous.size() == v.size()) {
                for (size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - previous[k]);
                cost += 0.3 * std::abs((v.front() + v.back()) / 2.0 - center);
            } else {
                cost = std::abs((v.front() + v.back()) / 2.0 - center);
            }
            // Strictly less, so among equal costs the first one tried wins, which is the lower
            // inversion and then the lower octave.
            if (cost < bestCost) {
                bestCost = cost;
                best = v;
            }
        }
    }
    return best;
}

// Adds one note per voice, in the order of `voicing`. `strum` is in seconds and delays each voice
// after the one before: 0.012 spreads four voices over 36 ms.
void AddChord(Ctx& c, int bar, double step, double durSteps, const std::vector<int>& voicing,
              double vel, bool accent, double strum = 0) {
    for (size_t k = 0; k < voicing.size(); ++k) {
        Note n;
        n.time = c.Time(bar, step) + strum * static_cast<double>(k);
        n.dur = durSteps * c.beatSec / 4;
        n.midi = voicing[k];
        n.vel = vel * 0.8;
        // Only the first voice is marked, so a chord counts as one accent and not as three or
        // four.
        n.accent = accent && k == 0;
        c.Add(n);
    }
}

// There are three families: held chords last as long as the harmony, arpeggios play single notes
// through the bar, and the rest strike a grid. In all of them each voicing is chosen from the one
// before, also across bar lines.
void MakeChords(Ctx& c, const std::string& style) {
    static const std::map<std::string, std::string> grids = {
        {"stabs", "..x...x...x...x."},     {"sync", "x..x..x...x..x.."},
        {"two_four", "....x.......x..."},  {"pulse8", "x.o.x.o.x.o.x.o."},
        {"strum", "x...x.x...x.x.x."},     {"charleston", "x.....x........."},
        {"offbeat16", ".x.x.x.x.x.x.x.x"}, {"tremolo", "gggggggggggggggg"},
    };
    int center = c.patch.centerMidi;
    std::vector<int> prev;
    bool arp = style == "arp8" || style == "arp16" || style == "arpdown" || style == "broken";
    bool held = style == "pad" || style == "organ" || style == "swell";
    // Checked before any note is made. It also guards the `at` call further down, whose
    // std::out_of_range would pass through MakePattern without the beat's name.
    if (!arp && !held && !grids.count(style))
        throw std::invalid_argument(fmt::format("no chord style '{0}'", style));
    for (int bar = 0; bar < c.bars; ++bar) {
        if (held) {
            for (const auto& ch : c.th.harmony.chords) {
                auto v = Voicing(ch, center, 4, prev);
                prev = v;
                AddChord(c, bar, ch.startBeat * 4, ch.beats * 4 * 0.98, v,
                         style == "swell" ? 0.8 : 0.9, true);
            }
            continue;
        }
        if (arp) {
            int step = style == "arp16" ? 1 : 2;
            int len = style == "arp16" ? 1 : 2;
            // Counts grid positions, not notes played: it also advances when "broken" skips one,
            // so the figure stays aligned with the beat. It restarts in each bar, so an
            // eighth-note arpeggio plays entries 0 to 5 and then 0 and 1 again.
            int k = 0;
            for (int s = 0; s < 16; s += step, ++k) {
                if (style == "broken" && (s % 8 == 6)) continue;
                const Chord& ch = c.ChordAt(s);
                auto v = Voicing(ch, center, 3, prev);
                prev = v;
                // The six-note shapes index three voices, which is why the voicing above asks for
                // exactly three.
                std::vector<int> seq = {v[0], v[1], v[2], v[0] + 12, v[2], v[1]};
                if (style == "arpdown") seq = {v[2] + 12, v[1] + 12, v[0] + 12, v[2], v[1], v[0]};
                if (style == "broken") seq = {v[0] - 12, v[2], v[1], v[2], v[0], v[2]};
                Note n;
                n.time = c.Time(bar, s);
                // Each note lasts 1.6 times its slot, so it rings on into the next one.
                n.dur = len * c.beatSec / 4 * 1.6;
                n.midi = seq[static_cast<size_t>(k) % seq.size()];
                n.vel = (s % 4 == 0 ? 1.0 : 0.75) * 0.85;
                n.accent = s % 8 == 0;
                c.Add(n);
            }
            continue;
        }
        auto hits = ParseGrid(grids.at(style));
        for (size_t k = 0; k < hits.size(); ++k) {
            const Hit& h = hits[k];
            const Chord& ch = c.ChordAt(h.step);
            auto v = Voicing(ch, center, style == "tremolo" ? 3 : 4, prev);
            // Saved before the strum may reverse `v`: Voicing compares voices from low to high,
            // and a reversed chord would spoil its costs.
            prev = v;
            double dur = style == "strum" ? 3.5 : style == "charleston" ? 1.5 : 1.2;
            if (style == "tremolo") dur = 0.9;
            double strum = 0;
            if (style == "strum") {
                strum = 0.012;
                // Off the beat the chord is played from the top down. AddChord then starts with
                // the highest voice, which also takes the accent.
                if (h.step % 4 != 0) std::reverse(v.begin(), v.end());  // up-strokes
            }
            AddChord(c, bar, h.step, dur, v, h.vel, h.accent || h.step % 8 == 0, strum);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Melodies

const std::vector<std::string>& RhythmsFor(const std::string& density) {
    // The melody draws its rhythms by index, so reordering or adding entries changes the tunes of
    // existing beats. Entry 0 of "sparse" is also used directly, as the closing bar of four-bar
    // clips.
    static const std::map<std::string, std::vector<std::string>> r = {
        {"sparse",
         {"x.......x.......", "x...x.......x...", "x.....x.x.......", "x.......x...x...",
          "x-----x-x-------"}},
        {"medium",
         {"x...x.x.x...x...", "x.x...x.x...x.x.", "x..x..x.x...x...", "x...x...x.x.x...",
          "x.x.x...x...x...", "x..x..x...x.x..."}},
        {"busy", {"x.xxx.x.x.xxx.x.", "xxx.x.xxx.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xx.xx.x.xx.x.x"}},
    };
    auto it = r.find(density);
    if (it == r.end()) throw std::invalid_argument(fmt::format("no melody density '{0}'", density));
    return it->second;
}

// A melody over the sequence: every clip keeps the same rhythm (the character's mouth
// follows it) and gets its own line of pitches.
void MakeMelody(Ctx& c, const std::string& density, bool sung,
                const std::vector<std::string>& syllables, bool legato) {
    // The rhythm has its own random stream, drawn once for the whole beat, which is how all clips
    // come to share it. The two draws may pick the same entry.
    const auto& pool = RhythmsFor(density);
    Rng rhythmRng(c.beat.id, 11);
    std::vector<std::string> barRhythm(static_cast<size_t>(c.beat.cycle));
    std::string a = pool[static_cast<size_t>(rhythmRng.Int(0, static_cast<int>(pool.size()) - 1))];
    std::string b = pool[static_cast<size_t>(rhythmRng.Int(0, static_cast<int>(pool.size()) - 1))];
    for (int j = 0; j < c.beat.cycle; ++j) barRhythm[static_cast<size_t>(j)] = (j % 2 == 0) ? a : b;
    // A four-bar clip then runs a, b, a and a bar of two half-note onsets, which leaves room at
    // the phrase end.
    if (c.beat.cycle == 4) barRhythm[3] = RhythmsFor("sparse")[0];
    const Harmony& h = c.th.harmony;
    int center = c.patch.centerMidi;
    // Runs on through bars and clips, so the words continue where they left off and a later clip
    // may start in the middle of the text.
    int sylIndex = 0;
    for (int clip = 0; clip < c.beat.clips; ++clip) {
        // A stream per clip keeps the lines apart: adding a clip leaves the pitches of the earlier
        // ones as they were.
        Rng pr(c.beat.id, 100 + static_cast<uint64_t>(clip));
        // Work in scale degrees around the centre.
        int centerDeg = 0;
        while (h.Degree(centerDeg) < center - 1) ++centerDeg;
        while (h.Degree(centerDeg) > center + 1) --centerDeg;
        // Starts a step below to two steps above the degree found for the patch's centre.
        int deg = centerDeg + pr.Int(-1, 2);
        // Reset for every clip, so the first note of a clip never glides from the clip before,
        // which may not be the one heard before it.
        double prevMidi = -1;
        for (int j = 0; j < c.beat.cycle; ++j) {
            int bar = clip * c.beat.cycle + j;
            auto hits = ParseGrid(barRhythm[static_cast<size_t>(j)]);
            for (size_t k = 0; k < hits.size(); ++k) {
                const Hit& hit = hits[k];
                int nextStep = k + 1 < hits.size() ? hits[k + 1].step : 16;
                const Chord& ch = c.ChordAt(hit.step);
                // Strong places are steps 0 and 8 and any step where a chord begins. There the
                // melody is moved onto a chord tone; elsewhere passing scale notes are kept.
                bool strong = hit.step % 8 == 0 || std::abs(hit.step / 4.0 - ch.startBeat) < 1e-9;
                // A walk in scale steps, mostly by two or fewer, with a 15% chance of a doubled
                // move.
                int move = pr.Int(-2, 2);
                if (pr.Chance(0.15)) move *= 2;
                deg += move;
                // Stay within about an octave of the centre, leaning back toward it.
                if (deg > centerDeg + 4) deg -= 2 + pr.Int(0, 1);
                // A pull and not a hard limit. From four steps above the centre a move of 4
                // reaches 8, and the line comes back to 6 or 5, so it can stay outside the range
                // for a while.
                if (deg < centerDeg - 3) deg += 2 + pr.Int(0, 1);
                // The lines below may move the pitch off this degree. The two loops after them
                // bring `deg` back to it, so the next move starts from the note really played. For
                // a chord tone outside the scale, `deg` settles on the scale note just beneath.
                int midi = h.Degree(deg);
                if (strong) midi = Harmony::NearestChordTone(ch, midi);
                // End the sequence's last phrase on the chord's root.
                bool cadence = j == c.beat.cycle - 1 && k + 1 == hits.size() && c.beat.cycle > 1;
                // `j` counts bars within the clip, so each clip of two or more bars closes on the
                // root, not just the final one. One-bar clips have no such ending and keep their
                // free last note.
                if (cadence)
                    midi = Harmony::NearestChordTone(ch, c.NearCenter(ch.rootMidi, center));
                // Keep the scale degree in step with the pitch actually chosen.
                while (h.Degree(deg) < midi) ++deg;
                while (h.Degree(deg) > midi) --deg;
                Note n;
                n.time = c.Time(bar, hit.step);
                int gap = nextStep - hit.step;
                // Connected lines fill 92% of the gap, others 80% of at most three steps: a gap of
                // four steps gives 3.68 or 2.4.
                double len = legato ? gap * 0.92 : std::min(gap, 3) * 0.8;
                // Holds drawn in the grid override both rules.
                if (hit.len > 1) len = hit.len * 0.95;
                n.dur = len * c.beatSec / 4;
                n.midi = midi;
                n.vel = hit.vel * (strong ? 1.0 : 0.85);
                n.accent = true;
                // Slides from the previous pitch only when the next onset is at most a beat away;
                // notes with more room start straight on their pitch.
                if (prevMidi >= 0 && gap <= 4) n.glideFrom = prevMidi;
                if (sung)
                    n.syllable = syllables[static_cast<size_t>(sylIndex++) % syllables.size()];
                prevMidi = midi;
                c.Add(n);
            }
        }
    }
}

// Plays the same two-beat figure twice in every bar, moved to the chord under each note. The
// figure is drawn once, before the loops, so bars and clips share it.
void MakeHook(Ctx& c) {
    // A two-beat riff in scale steps above the chord root, seeded by the beat; each clip
    // moves its last note.
    Rng r(c.beat.id, 21);
    static const std::vector<std::string> rhythms = {"x.xx.x..", "x..x.xx.", "xx.x.x..",
                                                     "x.x.xx.x"};
    std::string grid = rhythms[static_cast<size_t>(r.Int(0, 3))];
    auto hits = ParseGrid(grid);
    std::vector<int> steps;
    // The first note sits on the chord root; the others lie from one scale step below it to four
    // above.
    for (size_t k = 0; k < hits.size(); ++k) steps.push_back(k == 0 ? 0 : r.Int(-1, 4));
    const Harmony& h = c.th.harmony;
    for (int bar = 0; bar < c.bars; ++bar) {
        int clip = c.ClipOf(bar);
        for (int half = 0; half < 2; ++half) {
            for (size_t k = 0; k < hits.size(); ++k) {
                int s = hits[k].step + half * 8;
                const Chord& ch = c.ChordAt(s);
                // Snapped because a chord root can lie outside the scale, as with a "b" prefix;
                // the two loops below can then find a degree that matches it exactly. In C major
                // with the root at 65, `d` is 3, and a step of 2 gives degree 5, which is 69.
                int base = h.SnapToScale(c.NearCenter(ch.rootMidi, c.patch.centerMidi));
                int d = 0;
                while (h.Degree(d) < base) ++d;
                while (h.Degree(d) > base) --d;
                int st = steps[k];
                // Only odd clips change, and only at the end of the bar: the last note of the
                // second half goes two scale steps higher.
                if (k + 1 == hits.size() && (clip % 2 == 1) && half == 1) st += 2;
                Note n;
                n.time = c.Time(bar, s);
                n.dur = c.beatSec / 4 * 1.5;
                n.midi = h.Degree(d + st);
                n.vel = hits[k].vel * 0.9;
                n.accent = k == 0;
                c.Add(n);
            }
        }
    }
}

// Holds a single inner or top voice per chord. The voicing is still led as a full three-note
// chord, so the one voice heard moves by small steps too.
void MakeCounter(Ctx& c) {
    std::vector<int> prev;
    for (int bar = 0; bar < c.bars; ++bar) {
        int clip = c.ClipOf(bar);
        for (const auto& ch : c.th.harmony.chords) {
            auto v = Voicing(ch, c.patch.centerMidi, 3, prev);
            prev = v;
            // Index 2 is the top voice and 1 the middle one. Bar 0 of clip 0 takes the top, and
            // both bar 1 of clip 0 and bar 0 of clip 1 take the middle.
            int pick = (clip + c.BarInClip(bar)) % 2 == 0 ? 2 : 1;
            Note n;
            n.time = c.Time(bar, ch.startBeat * 4);
            n.dur = ch.beats * c.beatSec * 0.95;
            n.midi = v[static_cast<size_t>(pick)];
            n.vel = 0.85;
            n.accent = true;
            c.Add(n);
        }
    }
}

// Speaks the syllables on chord roots with short, equally strong notes. Needs at least one
// syllable, which Dispatch checks.
void MakeChant(Ctx& c, const std::vector<std::string>& syllables) {
    static const std::vector<std::string> rhythms = {"....x.......x...", "x.......x.x.....",
                                                     "x...x...x...x...", "x.....x.....x..."};
    // The rhythm follows the number of syllables: one is called on beats 2 and 4, two and three
    // get three onsets a bar, and four or more get one on every beat.
    size_t which = syllables.size() == 1   ? 0
                   : syllables.size() == 2 ? 1
                   : syllables.size() == 3 ? 3
                                           : 2;
    auto hits = ParseGrid(rhythms[which]);
    // Not reset at the bar line. Two syllables over three onsets run a b a in the first bar and b
    // a b in the second.
    int sy = 0;
    for (int bar = 0; bar < c.bars; ++bar) {
        int clip = c.ClipOf(bar);
        for (size_t k = 0; k < hits.size(); ++k) {
            const Chord& ch = c.ChordAt(hits[k].step);
            int root = c.NearCenter(ch.rootMidi, c.patch.centerMidi);
            Note n;
            n.time = c.Time(bar, hits[k].step);
            n.dur = c.beatSec * 0.45;
            const int center = c.patch.centerMidi;
            // Every second onset of an odd clip sings the fifth. The comparison counts as 1 or 0,
            // so it takes the fifth down an octave when it is too high: for centre 60 and root 65,
            // 72 is above 67 and becomes 60.
            n.midi = (k % 2 == 1 && clip % 2 == 1)
                         ? root + ch.intervals[2] - 12 * (root + ch.intervals[2] > center + 7)
                         : root;
            n.vel = 1.0;
            n.accent = true;
            n.syllable = syllables[static_cast<size_t>(sy++) % syllables.size()];
            c.Add(n);
        }
    }
}

// Sings every chord in three voices that start together on the same syllable, held for 92% of the
// chord so that a short breath separates the chords. Only the lowest voice is accented, so each
// chord counts once.
void MakeChoir(Ctx& c, const std::string& syllable) {
    std::vector<int> prev;
    for (int bar = 0; bar < c.bars; ++bar) {
        for (const auto& ch : c.th.harmony.chords) {
            auto v = Voicing(ch, c.patch.centerMidi, 3, prev);
            prev = v;
            for (size_t k = 0; k < v.size(); ++k) {
                Note n;
                n.time = c.Time(bar, ch.startBeat * 4);
                n.dur = ch.beats * c.beatSec * 0.92;
                n.midi = v[k];
                n.vel = 0.7;
                n.accent = k == 0;
                n.syllable = syllable;
                c.Add(n);
            }
        }
    }
}

// The grid covers either one bar, repeated in every bar, or a whole clip. Its length is checked
// first, because a grid of any other size would leave steps that fit no bar.
void MakeHits(Ctx& c, const std::string& grid) {
    int len = GridLength(grid);
    if (len != 16 && len != 16 * c.beat.cycle) {
        throw std::invalid_argument(fmt::format("hits grid '{0}' is {1} steps, not 16 or {2}", grid,
                                                len, 16 * c.beat.cycle));
    }
    auto hits = ParseGrid(grid);
    for (int clip = 0; clip < c.beat.clips; ++clip) {
        for (int j = 0; j < c.beat.cycle; ++j) {
            int bar = clip * c.beat.cycle + j;
            for (const Hit& h : hits) {
                int step = h.step;
                if (len > 16) {
                    // In a clip-long grid each bar takes only its own sixteen steps: step 20
                    // belongs to bar 1 and plays there at step 4.
                    if (step / 16 != j) continue;
                    step %= 16;
                }
                const Chord& ch = c.ChordAt(step);
                int root = c.NearCenter(ch.rootMidi, c.patch.centerMidi);
                Note n;
                n.time = c.Time(bar, step);
                n.dur = h.len * c.beatSec / 4;
                // Later clips answer a fifth (or a third) higher.
                n.midi = clip == 0 ? root : root + (clip == 1 ? ch.intervals[2] : ch.intervals[1]);
                n.vel = h.vel;
                // Here the field carries the clip's index, not a lane letter as it does for drums.
                n.piece = clip;
                n.accent = true;
                c.Add(n);
            }
        }
    }
}

// Runs through twelve scale notes on the last beat of each clip and lands on the downbeat that
// follows.
void MakeGliss(Ctx& c, bool up) {
    const Harmony& h = c.th.harmony;
    int d0 = 0;
    while (h.Degree(d0) < c.patch.centerMidi - 12) ++d0;
    int count = 12;
    for (int bar = 0; bar < c.bars; ++bar) {
        // Bars other than the clip's last stay silent, apart from a landing note that falls at the
        // start of the next clip.
        if (c.BarInClip(bar) != c.beat.cycle - 1) continue;
        double start = c.Time(bar, 12);
        double span = c.beatSec * 0.95;
        for (int k = 0; k < count; ++k) {
            Note n;
            // Evenly spaced in time and not swung; the twelve onsets fit into 95% of the beat.
            // Each note lasts a full beat, so they pile up into one sweep.
            n.time = start + span * k / count;
            n.dur = c.beatSec;
            // Upward the run covers d0 to d0 + 11 and aims at d0 + 12; downward it covers d0 + 12
            // to d0 + 1 and aims at d0. The landing degree is thus never part of the run.
            n.midi = h.Degree(up ? d0 + k : d0 + count - k);
            n.vel = 0.5 + 0.5 * k / count;
            n.accent = k == 0;
            c.Add(n);
        }
        // The run lands on the chord root of the next downbeat.
        const Chord& ch = c.ChordAt(0);
        Note land;
        // After the last clip this time equals the full length of the sequence, so code that
        // places notes has to cope with an onset right at the end of the loop.
        land.time = c.Time(bar + 1, 0);
        land.dur = c.beatSec * 2;
        land.midi = Harmony::NearestChordTone(ch, h.Degree(up ? d0 + count : d0));
        land.vel = 1;
        land.accent = true;
        c.Add(land);
    }
}

// Cuts at the first colon only. Without one the argument is empty, which lets kinds such as "lead"
// and "choir" fall back on their defaults.
std::pair<std::string, std::string> SplitPattern(const std::string& pattern) {
    auto colon = pattern.find(':');
    if (colon == std::string::npos) return {pattern, ""};
    return {pattern.substr(0, colon), pattern.substr(colon + 1)};
}

// The one place where pattern words meet generators; a new kind needs a branch here. Errors are
// thrown without the beat's name, which MakePattern adds.
void Dispatch(Ctx& c, const std::string& pattern) {
    auto [kind, arg] = SplitPattern(pattern);
    if (kind == "drums") {
        // Drum notes carry lane letters and no pitch, so they make sense only for a kit.
        if (c.patch.kind != synth::PatchKind::Drums)
            throw std::invalid_argument("drums pattern on a patch that is not a kit");
        MakeDrums(c, arg);
    } else if (kind == "bass") {
        MakeBass(c, arg);
    } else if (kind == "chords") {
        MakeChords(c, arg);
    } else if (kind == "lead") {
        MakeMelody(c, arg.empty() ? "medium" : arg, false, {},
                   c.patch.kind == synth::PatchKind::Sub);
    } else if (kind == "hook") {
        MakeHook(c);
    } else if (kind == "counter") {
        MakeCounter(c);
    } else if (kind == "sing") {
        auto parts = Split(arg, '/');
        auto syl = Split(parts[0], '.');
        // The syllables are indexed modulo their number, so an empty list would divide by zero.
        if (syl.empty() || syl[0].empty()) throw std::invalid_argument("sing needs syllables");
        // The part after a slash sets the density: "sing:la.li/busy" sings two syllables on a busy
        // rhythm, and without the slash the rhythm is sparse.
        MakeMelody(c, parts.size() > 1 ? parts[1] : "sparse", true, syl, true);
    } else if (kind == "chant") {
        auto syl = Split(arg, '.');
        if (syl.empty() || syl[0].empty()) throw std::invalid_argument("chant needs syllables");
        MakeChant(c, syl);
    } else if (kind == "choir") {
        MakeChoir(c, arg.empty() ? "ah" : arg);
    } else if (kind == "hits") {
        MakeHits(c, arg);
    } else if (kind == "gliss") {
        // Any argument but "down", including none, runs upward.
        MakeGliss(c, arg != "down");
    } else {
        throw std::invalid_argument(fmt::format("no pattern '{0}'", pattern));
    }
}

}  // namespace

std::vector<Note> MakePattern(const ThemeDef& theme, const BeatDef& beat,
                              const synth::Patch& patch) {
    // Values follow the order of the fields in Ctx, so a new field has to be added in the matching
    // place here. Stream 1 of the beat's id belongs to the drums.
    Ctx c{theme, beat, patch, beat.clips * beat.cycle, theme.BeatSeconds(), Rng(beat.id, 1), {}};
    try {
        Dispatch(c, beat.pattern);
    } catch (const std::invalid_argument& e) {
        // Adds the beat's id and its pattern to the message, so the faulty entry can be found.
        // Exceptions of other types pass through unchanged.
        throw std::invalid_argument(
            fmt::format("{0}: pattern '{1}': {2}", beat.id, beat.pattern, e.what()));
    }
    // Generators write lane by lane or chord by chord, so times are out of order until here. The
    // sort is stable: notes at the same time keep the order they were made in, which keeps the
    // result the same on every run.
    std::stable_sort(c.notes.begin(), c.notes.end(),
                     [](const Note& a, const Note& b) { return a.time < b.time; });
    return c.notes;
}

}  // namespace contentgen
