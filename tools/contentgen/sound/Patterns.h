#pragma once
// The patterns of bands.csv (its pattern column): which notes a beat plays over its whole
// clip sequence (clips x cycle bars), on the theme's one-bar progression.
//
//   drums:<groove>        a drum groove (four_floor, backbeat, trap, march, ...)
//   bass:<rhythm>         a bass line (four, offbeat, eighths, sync, walk, 808, oompah, ...)
//   chords:<style>        chords (pad, stabs, sync, arp8, arp16, strum, two_four, pulse8, ...)
//   lead:<density>        a generated melody (sparse, medium, busy)
//   hook                  a short riff repeated on every half bar
//   counter               long notes above the melody
//   sing:<syl.syl>        a sung melody on those syllables
//   chant:<syl.syl>       rhythmic shouted syllables
//   choir:<syllable>      sustained voiced chords
//   hits:<grid>           events on a 16-step grid (one bar, or one grid per bar of the cycle)
//   gliss:<up|down>       a run across the scale ending on the bar
//
// Grids use x (accent), o (normal), g (ghost), - (hold the previous), . (rest).

#include <string>
#include <vector>

#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/synth/Note.h"
#include "tools/contentgen/synth/Patches.h"

namespace contentgen {

/// All events of the beat's clip sequence, times in seconds from its start, in time order.
/// Throws std::invalid_argument naming the pattern when it is unknown or malformed.
std::vector<Note> MakePattern(const ThemeDef& theme, const BeatDef& beat,
                              const synth::Patch& patch);

}  // namespace contentgen
