/*
 * Turns the rendered beats of one theme into levelled WAV clips and a one-minute mix of them.
 * RenderThemeAudio renders the beats in table order and hands them to FinishThemeAudio, which
 * softens drum and effect peaks, picks a gain per beat, then mixes the whole band to find one
 * shared trim. The trim depends on that mix, so clips are cut and encoded only after it is known.
 * Throughout, defs[i] and beats[i] must describe the same beat.
 */
#include "tools/contentgen/sound/ThemeAudio.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

#include "tools/contentgen/synth/Dsp.h"
#include "tools/contentgen/synth/Loudness.h"
#include "tools/contentgen/synth/Wav.h"

namespace contentgen {

using namespace dsp;

namespace {

constexpr double kClipPeakLimitDb = -1.5;  // below the -1 dBFS rule, with room for rounding
constexpr double kBandPeakLimitDb = -1.0;  // the full band stays below this

// Dividing before multiplying keeps the intermediate value no larger than the result.
long Lcm(long a, long b) {
    return a / std::gcd(a, b) * b;
}

}  // namespace

double RoleLoudnessTarget(Role role) {
    switch (role) {
        case Role::Beat:
            return -15;
        case Role::Bass:
            return -16;
        case Role::Harmony:
            return -19;
        case Role::Melody:
            return -18;
        case Role::Voice:
            return -17;
        case Role::Effects:
            return -20;
    }
    return -18;
}

// Each sequence wraps at its own length, so loops of different lengths stay aligned at sample 0.
// Empty ones are skipped because the modulo would divide by zero.
std::vector<double> MixBand(const std::vector<std::vector<double>>& sequences, double seconds) {
    std::vector<double> band(static_cast<size_t>(Samples(seconds)), 0.0);
    for (const auto& s : sequences) {
        if (s.empty()) continue;
        for (size_t i = 0; i < band.size(); ++i) band[i] += s[i % s.size()];
    }
    return band;
}

ThemeAudioResult FinishThemeAudio(const ThemeDef& theme, const std::vector<const BeatDef*>& defs,
                                  const std::vector<BeatAudio>& beats) {
    ThemeAudioResult result;
    // Drums and effects are all peaks; a soft clip a few times above their RMS tames the
    // crest so the peak rule does not leave them far quieter than the other roles.
    std::vector<BeatAudio> shaped(beats);
    for (size_t i = 0; i < shaped.size(); ++i) {
        Role role = defs[i]->role;
        if (role != Role::Beat && role != Role::Effects) continue;
        auto& seq = shaped[i].sequence;
        double sum = 0;
        for (double v : seq) sum += v * v;
        double rms = std::sqrt(sum / std::max<size_t>(seq.size(), 1));
        // With an RMS of 0.1 a drum's ceiling is 0.4: a sample of 0.8 becomes about 0.386, while
        // 0.05 stays near 0.0497. A silent sequence gives 0 and is left alone, since the tanh step
        // divides by the ceiling.
        double ceiling = (role == Role::Beat ? 4.0 : 5.0) * rms;
        if (ceiling <= 0) continue;
        for (double& v : seq) v = ceiling * std::tanh(v / ceiling);
    }
    std::vector<double> gains(beats.size());
    for (size_t i = 0; i < beats.size(); ++i) {
        double lufs = synth::LoopLoudness(shaped[i].sequence);
        double gainDb = RoleLoudnessTarget(defs[i]->role) - lufs;
        double peakDb = GainToDb(synth::Peak(shaped[i].sequence));
        // The peak limit wins over loudness: a beat needing +5 dB whose peak is at -4 dB gets only
        // +2.5 dB.
        gainDb = std::min(gainDb, kClipPeakLimitDb - peakDb);
        gains[i] = DbToGain(gainDb);
    }
    // The band over the common period of all sequences, aligned on the first downbeat.
    long periodBars = 1;
    // Loops of 4 and 6 bars line up again after 12, so a mix of that length contains every overlap
    // that can occur.
    for (const auto* d : defs) periodBars = Lcm(periodBars, static_cast<long>(d->cycle * d->clips));
    std::vector<std::vector<double>> scaled(beats.size());
    for (size_t i = 0; i < beats.size(); ++i) {
        scaled[i] = shaped[i].sequence;
        for (double& s : scaled[i]) s *= gains[i];
    }
    auto band = MixBand(scaled, periodBars * theme.timeLoop);
    double bandPeak = GainToDb(synth::Peak(band));
    // The trim only ever lowers: a band peak of +5 dB gives -6, one of -3 gives 0. Using one value
    // for the theme preserves the balance between beats.
    result.trimDb = std::min(0.0, kBandPeakLimitDb - bandPeak);
    result.bandPeakDb = bandPeak + result.trimDb;
    double trim = DbToGain(result.trimDb);

    std::vector<std::vector<double>> finalSequences;
    for (size_t i = 0; i < beats.size(); ++i) {
        const BeatDef& d = *defs[i];
        // Cutting starts from the shaped sequence without gain; passing scaled[i] would count
        // gains[i] twice.
        auto clips = CutClips(shaped[i], d.clips, gains[i] * trim);
        BeatLevel level;
        level.id = d.id;
        level.gainDb = GainToDb(gains[i] * trim);
        std::vector<double> joined;
        for (int k = 0; k < d.clips; ++k) {
            result.files[d.ClipPath(k + 1) + ".wav"] =
                synth::EncodeWav16(clips[static_cast<size_t>(k)], 1);
            joined.insert(joined.end(), clips[static_cast<size_t>(k)].begin(),
                          clips[static_cast<size_t>(k)].end());
        }
        // Measured on the rejoined clips, so the reported levels include the trim.
        level.loudness = synth::LoopLoudness(joined);
        level.peakDb = GainToDb(synth::Peak(joined));
        result.levels.push_back(level);
        finalSequences.push_back(std::move(joined));
    }
    // One minute of the band for review, faded out over its last second.
    auto review = MixBand(finalSequences, 60.0);
    FadeOutTail(review, 1.0);
    result.files[fmt::format("ContactSheets/{0}_band.wav", theme.name)] =
        synth::EncodeWav16(review, 1);
    return result;
}

ThemeAudioResult RenderThemeAudio(const BandTable& table, const std::string& theme) {
    const ThemeDef& th = table.Theme(theme);
    auto defs = table.BeatsOf(theme);
    std::vector<BeatAudio> beats;
    for (const auto* d : defs) beats.push_back(RenderBeat(th, *d));
    return FinishThemeAudio(th, defs, beats);
}

}  // namespace contentgen
