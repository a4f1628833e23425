#pragma once
// Reads RIFF/WAVE files: PCM 8, 16, 24 or 32-bit integer or 32/64-bit float
// (WAVE_FORMAT_EXTENSIBLE included), mono or stereo, any sample rate.
// Samples come out as float in [-1, 1), interleaved, at the file's own rate; on request 8 and
// 16-bit PCM come out as 16-bit integers instead, with the same values (float = int / 32768).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// How decoded samples are kept.
enum class WavSamples {
    Float,    ///< every format as float
    Compact,  ///< 8 and 16-bit PCM as 16-bit integers (pcm16), the other formats as float
};

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  ///< interleaved, channels x frames (empty when pcm16 is used)
    std::vector<int16_t> pcm16;  ///< interleaved 16-bit samples (WavSamples::Compact only)
    int64_t frames() const {
        const size_t n = pcm16.empty() ? samples.size() : pcm16.size();
        return channels > 0 ? static_cast<int64_t>(n) / channels : 0;
    }
};

class WavReader {
public:
    /// Decodes a WAV image held in memory. On bad input returns nullopt and sets `error` to
    /// one sentence saying what is wrong ("data chunk claims 800 bytes but 12 follow").
    static std::optional<WavData> Parse(std::span<const uint8_t> bytes, std::string& error,
                                        WavSamples form = WavSamples::Float);
    /// Reads and decodes a file; an unreadable file is an error like a corrupt one.
    static std::optional<WavData> ReadFile(const std::filesystem::path& file, std::string& error,
                                           WavSamples form = WavSamples::Float);
};

}  // namespace engine
