/*
 * Decodes a clip on demand and keeps the result. length() and frames() go through samples(), which
 * calls Decode() while samples_ is null, and both outcomes of Decode() set samples_, so a file is
 * read at most once. FromSamples() fills samples_ up front and so never reaches the file step.
 */
#include "platform/engine/audio/AudioClip.h"

#include "platform/engine/audio/Resampler.h"
#include "platform/engine/audio/WavReader.h"
#include "platform/engine/core/Log.h"

namespace engine {
namespace {
constexpr int kEngineRate = 48000;
}

AudioClip::AudioClip(std::filesystem::path file, std::string resourcePath)
    : file_(std::move(file)), name_(std::move(resourcePath)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> stereo48k) {
    auto clip = std::make_shared<AudioClip>(std::filesystem::path{}, std::move(name));
    auto s = std::make_shared<ClipSamples>();
    // Clears the lowest bit of the count so that only whole stereo pairs remain: 7 values become
    // 6, which is 3 frames.
    stereo48k.resize(stereo48k.size() & ~size_t{1});
    s->data = std::move(stereo48k);
    clip->samples_ = std::move(s);
    return clip;
}

double AudioClip::length() const {
    return static_cast<double>(frames()) / kEngineRate;
}

int64_t AudioClip::frames() const {
    return samples()->frames();
}

std::shared_ptr<const ClipSamples> AudioClip::samples() const {
    if (!samples_) Decode();
    return samples_;
}

void AudioClip::Decode() const {
    auto out = std::make_shared<ClipSamples>();
    std::string error;
    std::optional<WavData> wav = WavReader::ReadFile(file_, error);
    if (!wav) {
        Log::Error("Audio clip '{0}' ({1}): {2}; it plays as silence", name_, file_.string(),
                   error);
        failed_ = true;
        // Storing an empty buffer makes samples_ non-null, so a broken file is neither read nor
        // reported again.
        samples_ = std::move(out);
        return;
    }
    std::vector<float> atRate =
        wav->sampleRate == kEngineRate
            ? std::move(wav->samples)
            : Resampler::Convert(wav->samples, wav->channels, wav->sampleRate, kEngineRate);
    if (wav->channels == 2) {
        out->data = std::move(atRate);
    } else {
        // One value per frame becomes two: {a, b} turns into {a, a, b, b}.
        out->data.resize(atRate.size() * 2);
        for (size_t i = 0; i < atRate.size(); ++i)
            out->data[2 * i] = out->data[2 * i + 1] = atRate[i];
    }
    samples_ = std::move(out);
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file,
                                         std::string resourcePath) {
    return std::make_shared<AudioClip>(file, std::move(resourcePath));
}

}  // namespace engine
