#include "tools/contentgen/sound/BeatAudio.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "tools/contentgen/sound/Patterns.h"
#include "tools/contentgen/synth/Dsp.h"
#include "tools/contentgen/synth/Effects.h"
#include "tools/contentgen/synth/Patches.h"

namespace contentgen {

using namespace dsp;

BeatAudio RenderBeat(const ThemeDef& theme, const BeatDef& beat) {
    const synth::Patch* patch = synth::FindPatch(beat.instrument);
    if (!patch)
        throw std::invalid_argument(
            fmt::format("{0}: no instrument '{1}'", beat.id, beat.instrument));
    BeatAudio audio;
    audio.clipFrames = beat.ClipFrames(theme);
    audio.events = MakePattern(theme, beat, *patch);
    audio.sequence.assign(static_cast<size_t>(audio.clipFrames * beat.clips), 0.0);
    for (size_t i = 0; i < audio.events.size(); ++i) {
        const Note& n = audio.events[i];
        Rng rng(beat.id, 1000 + i);
        auto samples = synth::RenderNote(*patch, n, rng);
        AddCircular(audio.sequence, std::lround(n.time * kRate), samples);
    }
    synth::ApplyPump(audio.sequence, theme.BeatSeconds(), patch->pumpDepth);
    if (patch->delaySend > 0) {
        synth::ApplyDelayLooped(audio.sequence, patch->delayBeats * theme.BeatSeconds(), 0.35,
                                patch->delaySend);
    }
    synth::ApplyReverbLooped(audio.sequence, patch->reverbSend * (0.4 + theme.reverb),
                             theme.reverb);
    // Remove any offset: a gentle high-pass run twice round the loop (the second pass is
    // the steady state of the loop, so the seam stays continuous).
    OnePole dc;
    std::vector<double> out(audio.sequence.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < out.size(); ++i) out[i] = dc.High(audio.sequence[i], 15);
    }
    audio.sequence.swap(out);
    return audio;
}

SeamCheck CheckSeam(const std::vector<double>& clip) {
    SeamCheck s;
    for (size_t i = 1; i < clip.size(); ++i)
        s.largestStep = std::max(s.largestStep, std::abs(clip[i] - clip[i - 1]));
    if (!clip.empty()) s.seamStep = std::abs(clip.front() - clip.back());
    return s;
}

std::vector<std::vector<double>> CutClips(const BeatAudio& audio, int clips, double gain) {
    std::vector<std::vector<double>> out;
    size_t n = static_cast<size_t>(audio.clipFrames);
    for (int k = 0; k < clips; ++k) {
        std::vector<double> clip(audio.sequence.begin() + static_cast<long>(k * n),
                                 audio.sequence.begin() + static_cast<long>((k + 1) * n));
        for (double& s : clip) s *= gain;
        {
            // A clip of a longer sequence ends where the next clip goes on, so looped alone
            // it can jump: far more than the steps beside the seam. The fade also covers
            // the rare loop whose seam step is simply its steepest one (the 2 % margin
            // keeps the rule true after rounding to 16 bits).
            SeamCheck s = CheckSeam(clip);
            double beside =
                n > 2 ? std::max(std::abs(clip[1] - clip[0]), std::abs(clip[n - 1] - clip[n - 2]))
                      : 0.0;
            if (s.seamStep > 2.0 * beside + 1e-9 || s.seamStep > 0.98 * s.largestStep) {
                size_t fade = static_cast<size_t>(Samples(0.001));
                for (size_t i = 0; i < fade && i < n; ++i) {
                    double w = Smooth01(static_cast<double>(i) / fade);
                    clip[i] *= w;
                    clip[n - 1 - i] *= w;
                }
            }
        }
        out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace contentgen
