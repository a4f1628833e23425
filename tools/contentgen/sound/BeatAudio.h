#pragma once
// The sound of one beat: its pattern played by its patch over the whole clip sequence
// (clips x cycle bars), rendered as one loop and cut into clips of exactly
// round(timeLoop x cycle x 48000) frames.

#include <vector>

#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/synth/Note.h"

namespace contentgen {

struct BeatAudio {
    std::vector<double> sequence;  // all clips back to back, one loop of the sequence
    long clipFrames = 0;
    std::vector<Note> events;  // what was played (times from the sequence start)
};

/// Renders a beat at its raw level (before loudness normalisation). Throws
/// std::invalid_argument naming the beat when its instrument or pattern is unknown.
BeatAudio RenderBeat(const ThemeDef& theme, const BeatDef& beat);

/// The clips of a rendered beat at gain `gain`. Each clip loops without a click: where the
/// sequence's content at a clip boundary would jump when that clip repeats on its own, the
/// clip gets a fade of a millisecond at both ends.
std::vector<std::vector<double>> CutClips(const BeatAudio& audio, int clips, double gain);

/// The largest jump between neighbouring samples inside a clip, and the jump at its seam
/// (last sample to first), in sample units.
struct SeamCheck {
    double largestStep = 0;
    double seamStep = 0;
};
SeamCheck CheckSeam(const std::vector<double>& clip);

}  // namespace contentgen
