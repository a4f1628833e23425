#pragma once
// Keys, scales and the one-bar chord progression of a theme. Every beat of a theme plays
// over the same progression, aligned to the bar, so any mix of its beats is one song: the
// stage's loop clock only guarantees that clips start together on a bar, never which bar
// of a longer phrase the others are in, so the harmony repeats every bar.

#include <string>
#include <vector>

namespace contentgen {

/// A chord of the progression: root as a MIDI note, its tones as semitones above the root.
struct Chord {
    int rootMidi = 57;
    std::vector<int> intervals;  // e.g. {0, 4, 7} major, {0, 3, 7, 10} minor seventh
    double startBeat = 0;        // within the bar, 0..4
    double beats = 4;            // length in beats
};

/// A theme's key: tonic and scale, with its progression over one bar of four beats.
struct Harmony {
    int tonicMidi = 57;
    std::vector<int> scale;  // semitones above the tonic, ascending, within one octave
    std::vector<Chord> chords;

    /// The chord sounding at `beatInBar` (0..4, wraps).
    const Chord& ChordAt(double beatInBar) const;
    /// The MIDI note of scale degree `degree` (0 = tonic; negative and above 6 go to other
    /// octaves) counted from the tonic of `octaveShift` octaves up.
    int Degree(int degree, int octaveShift = 0) const;
    /// The scale note nearest to `midi` (ties go down).
    int SnapToScale(int midi) const;
    /// True when `midi` is a tone of `chord` in any octave.
    static bool InChord(const Chord& chord, int midi);
    /// The chord tone nearest to `midi`.
    static int NearestChordTone(const Chord& chord, int midi);
};

/// Parses a note name such as "A3", "F#2", "Bb4" to a MIDI number (C4 = 60); throws
/// std::invalid_argument on anything else.
int ParseNoteName(const std::string& text);
/// Scale intervals by name: major, minor, dorian, mixolydian, harmonicMinor, pentatonic,
/// minorPentatonic, phrygian; throws std::invalid_argument on another name.
std::vector<int> ParseScale(const std::string& name);
/// Parses a progression such as "i:2 VI:1 VII:1" (Roman numerals on the scale, upper case
/// major, lower case minor, optional "7" or "sus" suffix, optional "b"/"#" prefix; beats
/// after the colon must add up to 4). Throws std::invalid_argument naming the bad piece.
std::vector<Chord> ParseProgression(const std::string& text, int tonicMidi,
                                    const std::vector<int>& scale);

/// Frequency in Hz of a MIDI note (A4 = 69 = 440 Hz); fractional notes allowed.
double MidiToHz(double midi);

}  // namespace contentgen
