#pragma once
// Effects that run over a whole loop: room reverb, echo and the dance "pump". They treat
// the buffer as one period of an endless loop (they run over it several times and keep the
// last pass), so their tails carry across the seam exactly as when the loop repeats.

#include <vector>

namespace contentgen::synth {

/// Adds a reverb of level `wet` (0..1) and room `size` (0..1) to the looped buffer.
void ApplyReverbLooped(std::vector<double>& buffer, double wet, double size);

/// Adds echoes every `delaySeconds` with `feedback` (0..0.9) at level `wet`, looped.
void ApplyDelayLooped(std::vector<double>& buffer, double delaySeconds, double feedback,
                      double wet);

/// Ducks the level after every beat (period `beatSeconds`) by `depth` (0..1), recovering
/// over most of the beat; the buffer starts on a beat.
void ApplyPump(std::vector<double>& buffer, double beatSeconds, double depth);

}  // namespace contentgen::synth
