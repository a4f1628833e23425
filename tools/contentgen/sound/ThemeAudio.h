#pragma once
// The sound files of one theme: every beat's clips, loudness-normalised per role and
// trimmed together so that the theme's full band (all 12 beats from the same downbeat)
// stays under 0 dBFS, plus a one-minute recording of that band for review.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/sound/BeatAudio.h"

namespace contentgen {

struct BeatLevel {
    std::string id;
    double loudness = 0;  // LUFS after gain
    double peakDb = 0;    // dBFS after gain
    double gainDb = 0;
};

struct ThemeAudioResult {
    std::map<std::string, std::vector<uint8_t>> files;  // output path (with extension) -> bytes
    std::vector<BeatLevel> levels;
    double bandPeakDb = 0;  // of the full band over its common period
    double trimDb = 0;      // applied to every beat of the theme to keep the band under 0 dBFS
};

/// Loudness target of a role in LUFS before the theme's trim.
double RoleLoudnessTarget(Role role);

/// Normalises and encodes a theme from its rendered beats (`beats[i]` is beat number i+1).
ThemeAudioResult FinishThemeAudio(const ThemeDef& theme, const std::vector<const BeatDef*>& defs,
                                  const std::vector<BeatAudio>& beats);

/// Renders and finishes one theme in this thread (what the generator's jobs do together).
ThemeAudioResult RenderThemeAudio(const BandTable& table, const std::string& theme);

/// The band of a theme: every beat's sequence repeated from the same downbeat and summed,
/// `seconds` long (a whole number of frames).
std::vector<double> MixBand(const std::vector<std::vector<double>>& sequences, double seconds);

}  // namespace contentgen
