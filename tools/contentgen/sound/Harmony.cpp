/*
 * Turns the text that describes a theme's music (note names, scale names, Roman-numeral
 * progressions) into semitone numbers, and answers pitch questions about them. The tonic and scale
 * have to be parsed first, because ParseProgression takes both to place its chord roots. The
 * lookups then work on whole MIDI semitones and compare pitch classes modulo 12; only MidiToHz
 * leaves that grid. Bad text ends in std::invalid_argument, while the lookups check nothing and
 * rely on a filled scale and chord list.
 */
#include "tools/contentgen/sound/Harmony.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace contentgen {

// Needs at least one chord, and returns a reference into `chords`, so it lasts only as long as
// that vector is unchanged. The 1e-9 slack gives a position a rounding error short of a chord's
// start to that chord: with chords at 0 and 2, 1.9999999999 finds the second one. A position that
// close to 4 matches no chord and falls through to the last.
const Chord& Harmony::ChordAt(double beatInBar) const {
    double b = std::fmod(beatInBar, 4.0);
    if (b < 0) b += 4.0;
    for (const auto& c : chords) {
        if (b >= c.startBeat - 1e-9 && b < c.startBeat + c.beats - 1e-9) return c;
    }
    return chords.back();
}

int Harmony::Degree(int degree, int octaveShift) const {
    int n = static_cast<int>(scale.size());
    // Integer division rounds toward zero, so negative degrees are rounded down by hand to keep
    // `idx` within the scale. With seven tones, degree -1 gives oct -1 and idx 6, the seventh just
    // below the tonic; degree -7 gives oct -1 and idx 0.
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int idx = degree - oct * n;
    return tonicMidi + 12 * (oct + octaveShift) + scale[idx];
}

int Harmony::SnapToScale(int midi) const {
    for (int d = 0; d < 12; ++d) {
        // Trying -d before d is what settles ties downward: on C major, 66 finds 65 before 67. At
        // d = 0 both entries are the note itself.
        for (int s : {-d, d}) {
            // The remainder of a negative number is negative in C++, so 12 is added and the
            // remainder taken again: one semitone below the tonic gives -1, then 11.
            int pc = ((midi + s - tonicMidi) % 12 + 12) % 12;
            for (int iv : scale) {
                if (iv == pc) return midi + s;
            }
        }
    }
    return midi;
}

bool Harmony::InChord(const Chord& chord, int midi) {
    int pc = ((midi - chord.rootMidi) % 12 + 12) % 12;
    for (int iv : chord.intervals) {
        // The interval is reduced too, so a tone written above the octave still matches: 14 counts
        // as 2.
        if (iv % 12 == pc) return true;
    }
    return false;
}

int Harmony::NearestChordTone(const Chord& chord, int midi) {
    // Searches outward, below before above. Over a C major chord, 62 misses at 61 and 63, then
    // finds 60 at distance 2 and returns it although 64 is just as near.
    for (int d = 0; d < 12; ++d) {
        if (InChord(chord, midi - d)) return midi - d;
        if (InChord(chord, midi + d)) return midi + d;
    }
    return midi;
}

int ParseNoteName(const std::string& text) {
    // Semitones are counted from C, not A, because octave numbers change at C.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
        throw std::invalid_argument(fmt::format("'{0}' is not a note name", text));
    }
    // Not wrapped into 0..11, so an accidental may cross the octave: "Cb4" is 59, one below C4.
    // "F#2" gives 12 * 3 + 6 = 42.
    int pc = base[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#') {
        ++pc;
        ++i;
    } else if (text[i] == 'b') {
        --pc;
        ++i;
    }
    char* end = nullptr;
    long octave = std::strtol(text.c_str() + i, &end, 10);
    // The size test catches a name that ends after its accidental, such as "C#": strtol then reads
    // nothing and stops at the terminator, which the `*end` test alone would accept as octave 0.
    if (i >= text.size() || *end != '\0' || octave < 0 || octave > 8) {
        throw std::invalid_argument(fmt::format("'{0}' is not a note name", text));
    }
    return static_cast<int>(12 * (octave + 1) + pc);
}

// The number of tones matters to callers: Degree counts an octave as that many degrees, and
// ParseProgression reads plain numerals off the scale only when there are seven.
std::vector<int> ParseScale(const std::string& name) {
    if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
    if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
    if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
    if (name == "harmonicMinor") return {0, 2, 3, 5, 7, 8, 11};
    if (name == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
    if (name == "pentatonic") return {0, 2, 4, 7, 9};
    if (name == "minorPentatonic") return {0, 3, 5, 7, 10};
    throw std::invalid_argument(fmt::format("'{0}' is not a scale name", name));
}

std::vector<Chord> ParseProgression(const std::string& text, int tonicMidi,
                                    const std::vector<int>& scale) {
    // Longer numerals stand before those they begin with, since the first prefix match wins. With
    // "v" ahead of "vii", the chord "vii" would be read as degree 5 with the suffix "ii".
    // `degreeOf` runs in the same order.
    static const char* numerals[] = {"vii", "iii", "vi", "iv", "ii", "v", "i"};
    static const int degreeOf[] = {7, 3, 6, 4, 2, 5, 1};
    // Major-scale offsets of the degrees: a Roman numeral names a degree of the major
    // scale of the tonic, shifted by b/# (so "VI" in minor is written "bVI"), unless the
    // theme's scale has seven tones, in which case the degree is taken on that scale.
    static const int majorOffsets[] = {0, 2, 4, 5, 7, 9, 11};
    std::vector<Chord> chords;
    std::istringstream in(text);
    std::string piece;
    double at = 0;
    while (in >> piece) {
        auto colon = piece.find(':');
        if (colon == std::string::npos) {
            throw std::invalid_argument(fmt::format("chord '{0}' has no ':beats'", piece));
        }
        std::string sym = piece.substr(0, colon);
        // atof gives 0 for text without a number, so "i:" and "i:x" are refused by the same test
        // as a zero length.
        double beats = std::atof(piece.c_str() + colon + 1);
        if (beats <= 0) throw std::invalid_argument(fmt::format("chord '{0}': bad beats", piece));
        int shift = 0;
        size_t i = 0;
        if (i < sym.size() && sym[i] == 'b') {
            shift = -1;
            ++i;
        } else if (i < sym.size() && sym[i] == '#') {
            shift = 1;
            ++i;
        }
        std::string rest = sym.substr(i);
        std::string lower;
        for (char c : rest) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        int degree = 0;
        size_t len = 0;
        for (int k = 0; k < 7; ++k) {
            size_t n = std::char_traits<char>::length(numerals[k]);
            if (lower.compare(0, n, numerals[k]) == 0) {
                degree = degreeOf[k];
                len = n;
                break;
            }
        }
        // Must come before `rest[0]` is read: an empty symbol matches no numeral and leaves here.
        if (degree == 0) throw std::invalid_argument(fmt::format("chord '{0}': no numeral", piece));
        bool major = std::isupper(static_cast<unsigned char>(rest[0])) != 0;
        std::string suffix = rest.substr(len);
        Chord c;
        // In natural minor on 57, "VII" takes scale[6] = 10 and "bVII" takes 11 - 1 = 10, so both
        // have root 67.
        int offset =
            scale.size() == 7 && shift == 0 ? scale[degree - 1] : majorOffsets[degree - 1] + shift;
        c.rootMidi = tonicMidi + offset;
        c.intervals = major ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
        if (suffix == "7") {
            // An upper-case fifth degree gets the minor seventh (10), which makes it a dominant
            // chord; other major chords get 11, and minor chords get 10.
            c.intervals.push_back(major && degree == 5 ? 10 : (major ? 11 : 10));
        } else if (suffix == "dom7") {
            c.intervals.push_back(10);
        } else if (suffix == "sus") {
            // Replaces the whole triad, so the case of the numeral no longer matters and
            // intervals[1] is a fourth.
            c.intervals = {0, 5, 7};
        } else if (suffix == "dim") {
            c.intervals = {0, 3, 6};
        } else if (!suffix.empty()) {
            throw std::invalid_argument(fmt::format("chord '{0}': suffix '{1}'", piece, suffix));
        }
        // Each chord starts where the last one ended, so the list is in order and without gaps, as
        // ChordAt expects.
        c.startBeat = at;
        c.beats = beats;
        at += beats;
        chords.push_back(c);
    }
    if (chords.empty() || std::abs(at - 4.0) > 1e-9) {
        throw std::invalid_argument(fmt::format("progression '{0}' does not fill one bar", text));
    }
    return chords;
}

double MidiToHz(double midi) {
    // Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace contentgen
