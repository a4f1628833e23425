#pragma once
// An audio clip: a sound decoded once to 48 kHz and kept compact: 16-bit integers where the
// file holds 8 or 16-bit PCM at 48 kHz (every shipped clip), float otherwise, with the file's
// own channel count. The mixer expands it while mixing (see Mixer.h).
//
// A clip made from a file records the file only; it decodes on its first play or its first
// length query (main thread), so indexing hundreds of clips at start costs nothing. A file
// that cannot be read or decoded logs one error naming the clip, the file and what is wrong,
// and the clip then behaves as silence of length 0.
//
// The decoded samples are shared (ClipSamples); the engine keeps them alive while a voice
// may read them, and frees them on the main thread only. A clip whose samples nothing else
// holds may release them (the resource store does so when the scene changes); its next play
// decodes the file again, and its length stays known meanwhile.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioCommand.h"

namespace engine {

/// Decoded sample memory at 48 kHz, interleaved, one or two channels: 16-bit samples (a
/// sample sounds as value / 32768) or float ones. Immutable once made.
struct ClipSamples {
    int channels = 2;
    std::vector<int16_t> pcm16;
    std::vector<float> pcmFloat;  ///< used when pcm16 is empty

    int64_t frames() const {
        const size_t n = pcm16.empty() ? pcmFloat.size() : pcm16.size();
        return channels > 0 ? static_cast<int64_t>(n / static_cast<size_t>(channels)) : 0;
    }
    /// The sample heard on `channel` (0 left, 1 right) at `frame`, as the mixer reads it; a
    /// mono clip gives its one sample to both sides.
    float At(int64_t frame, int channel) const;
    /// What a voice reads.
    SampleView view() const;
    /// Bytes of sample memory.
    size_t bytes() const {
        return pcm16.size() * sizeof(int16_t) + pcmFloat.size() * sizeof(float);
    }
};

class AudioClip {
public:
    /// A clip backed by a WAV file, decoded on first use. `resourcePath` names it in messages.
    AudioClip(std::filesystem::path file, std::string resourcePath);
    /// A clip from samples already at 48 kHz, interleaved stereo (an odd trailing value is
    /// dropped). For generated sounds and tests; kept as float.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> stereo48k);

    /// The clip's resource path (or the name given to FromSamples).
    const std::string& name() const { return name_; }
    /// The backing file; empty for clips made from samples.
    const std::filesystem::path& file() const { return file_; }
    /// Length in seconds (frames / 48000). Decodes on first call; 0 for a broken file.
    double length() const;
    /// Length in sample frames at 48 kHz. Decodes on the first call only; 0 for a broken file.
    int64_t frames() const;
    /// The decoded samples; never null (empty for a broken file). Decodes when they are not
    /// held (the first call, or the first after ReleaseSamples).
    std::shared_ptr<const ClipSamples> samples() const;
    /// True while decoded samples are held (or once decoding failed).
    bool isLoaded() const { return samples_ != nullptr; }
    /// True when decoding failed (the clip is silent).
    bool loadFailed() const { return failed_; }
    /// The decoded samples held now (nullptr when none), to compare with what voices read.
    const ClipSamples* heldSamples() const { return samples_.get(); }
    /// Lets go of the decoded samples of a file-backed clip; they are freed once no voice or
    /// player holds them either, and the next play decodes the file again. True when it let
    /// go. A clip made from samples, or one whose file failed (its error is logged once),
    /// keeps what it has.
    bool ReleaseSamples();

private:
    void Decode() const;

    std::filesystem::path file_;
    std::string name_;
    mutable std::shared_ptr<const ClipSamples> samples_;
    mutable int64_t frames_ = -1;  // known once decoded
    mutable bool failed_ = false;
};

/// The loader of `.wav` resources: records the file and returns a clip that decodes lazily.
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file,
                                         std::string resourcePath);

}  // namespace engine
