/*
 * Turns a WAV file or ready-made samples into 48 kHz sample memory that voices read through a
 * `SampleView`. File clips start with only a path; `frames()` and `samples()` call `Decode()` when
 * their cached value is missing. The two caches are separate: `ReleaseSamples()` drops the samples
 * but leaves the frame count.
 */
#include "platform/engine/audio/AudioClip.h"

#include "platform/engine/audio/Resampler.h"
#include "platform/engine/audio/WavReader.h"
#include "platform/engine/core/Log.h"

namespace engine {
namespace {
constexpr int kEngineRate = 48000;
}

float ClipSamples::At(int64_t frame, int channel) const {
    // Stereo frame 10, channel 1 reads index 21; mono ignores `channel` and reads index 10.
    const size_t at = static_cast<size_t>(frame * channels + (channels == 2 ? channel : 0));
    return pcm16.empty() ? pcmFloat[at] : static_cast<float>(pcm16[at]) * (1.f / 32768.f);
}

SampleView ClipSamples::view() const {
    SampleView v;
    v.channels = channels;
    if (!pcm16.empty())
        v.pcm16 = pcm16.data();
    else if (!pcmFloat.empty())
        v.pcmFloat = pcmFloat.data();
    return v;
}

AudioClip::AudioClip(std::filesystem::path file, std::string resourcePath)
    : file_(std::move(file)), name_(std::move(resourcePath)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> stereo48k) {
    auto clip = std::make_shared<AudioClip>(std::filesystem::path{}, std::move(name));
    auto s = std::make_shared<ClipSamples>();
    // Clearing the lowest bit makes the count even: 7 values become 6, or 3 whole frames.
    stereo48k.resize(stereo48k.size() & ~size_t{1});
    s->channels = 2;
    s->pcmFloat = std::move(stereo48k);
    clip->frames_ = s->frames();
    clip->samples_ = std::move(s);
    return clip;
}

double AudioClip::length() const {
    return static_cast<double>(frames()) / kEngineRate;
}

int64_t AudioClip::frames() const {
    // Negative means never decoded; a failed decode stores 0, so it isn't retried here.
    if (frames_ < 0) Decode();
    return frames_;
}

std::shared_ptr<const ClipSamples> AudioClip::samples() const {
    if (!samples_) Decode();
    return samples_;
}

bool AudioClip::ReleaseSamples() {
    // Without a file the samples could not be rebuilt, and dropping a failed clip's empty samples
    // would make the next play decode and log the error again.
    if (file_.empty() || failed_ || !samples_) return false;
    samples_.reset();
    return true;
}

void AudioClip::Decode() const {
    auto out = std::make_shared<ClipSamples>();
    std::string error;
    std::optional<WavData> wav = WavReader::ReadFile(file_, error, WavSamples::Compact);
    if (!wav) {
        Log::Error("Audio clip '{0}' ({1}): {2}; it plays as silence", name_, file_.string(),
                   error);
        failed_ = true;
        frames_ = 0;
        samples_ = std::move(out);
        return;
    }
    out->channels = wav->channels;
    if (wav->sampleRate == kEngineRate && !wav->pcm16.empty()) {
        out->pcm16 = std::move(wav->pcm16);
    } else {
        // Another rate, or a format finer than 16 bits: the float samples the resampler makes
        // from the file's own values, as they are mixed.
        if (!wav->pcm16.empty()) {
            wav->samples.resize(wav->pcm16.size());
            for (size_t i = 0; i < wav->pcm16.size(); ++i)
                wav->samples[i] = wav->pcm16[i] / 32768.f;
            // Frees the 16-bit copy before resampling, so both forms aren't held at once.
            wav->pcm16 = {};
        }
        out->pcmFloat =
            wav->sampleRate == kEngineRate
                ? std::move(wav->samples)
                : Resampler::Convert(wav->samples, wav->channels, wav->sampleRate, kEngineRate);
    }
    // Must precede the move, which leaves `out` null.
    frames_ = out->frames();
    samples_ = std::move(out);
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file,
                                         std::string resourcePath) {
    return std::make_shared<AudioClip>(file, std::move(resourcePath));
}

}  // namespace engine
