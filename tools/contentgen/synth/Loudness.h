#pragma once
// Loudness of a loop (ITU-R BS.1770: K-weighting, 400 ms blocks, absolute and relative
// gates), in LUFS. The loop is treated as periodic, so blocks wrap around its end.

#include <vector>

namespace contentgen::synth {

/// Integrated loudness of a mono 48 kHz loop in LUFS; -70 for silence.
double LoopLoudness(const std::vector<double>& loop);

/// Largest absolute sample.
double Peak(const std::vector<double>& samples);

}  // namespace contentgen::synth
