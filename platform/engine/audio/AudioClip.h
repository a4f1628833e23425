#pragma once
// An audio clip: a sound decoded once to interleaved stereo float at 48 kHz.
//
// A clip made from a file records the file only; it decodes on its first play or its first
// length query (main thread), so indexing hundreds of clips at start costs nothing. A file
// that cannot be read or decoded logs one error naming the clip, the file and what is wrong,
// and the clip then behaves as silence of length 0.
//
// The decoded samples are shared (ClipSamples); the engine keeps them alive while a voice
// may read them, and frees them on the main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Decoded sample memory: interleaved stereo float at 48 kHz. Immutable once made.
struct ClipSamples {
    std::vector<float> data;
    int64_t frames() const { return static_cast<int64_t>(data.size() / 2); }
};

class AudioClip {
public:
    /// A clip backed by a WAV file, decoded on first use. `resourcePath` names it in messages.
    AudioClip(std::filesystem::path file, std::string resourcePath);
    /// A clip from samples already at 48 kHz, interleaved stereo (an odd trailing value is
    /// dropped). For generated sounds and tests.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> stereo48k);

    /// The clip's resource path (or the name given to FromSamples).
    const std::string& name() const { return name_; }
    /// The backing file; empty for clips made from samples.
    const std::filesystem::path& file() const { return file_; }
    /// Length in seconds (frames / 48000). Decodes on first call; 0 for a broken file.
    double length() const;
    /// Length in sample frames at 48 kHz. Decodes on first call; 0 for a broken file.
    int64_t frames() const;
    /// The decoded samples; never null (empty for a broken file). Decodes on first call.
    std::shared_ptr<const ClipSamples> samples() const;
    /// True once decoded (or once decoding failed).
    bool isLoaded() const { return samples_ != nullptr; }
    /// True when decoding failed (the clip is silent).
    bool loadFailed() const { return failed_; }

private:
    void Decode() const;

    std::filesystem::path file_;
    std::string name_;
    mutable std::shared_ptr<const ClipSamples> samples_;
    mutable bool failed_ = false;
};

/// The loader of `.wav` resources: records the file and returns a clip that decodes lazily.
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file,
                                         std::string resourcePath);

}  // namespace engine
