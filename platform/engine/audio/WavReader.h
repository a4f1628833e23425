#pragma once
// Reads RIFF/WAVE files: PCM 8, 16, 24 or 32-bit integer or 32/64-bit float
// (WAVE_FORMAT_EXTENSIBLE included), mono or stereo, any sample rate.
// Samples come out as float in [-1, 1), interleaved, at the file's own rate.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  ///< interleaved, channels x frames
    int64_t frames() const {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
};

class WavReader {
public:
    /// Decodes a WAV image held in memory. On bad input returns nullopt and sets `error` to
    /// one sentence saying what is wrong ("data chunk claims 800 bytes but 12 follow").
    static std::optional<WavData> Parse(std::span<const uint8_t> bytes, std::string& error);
    /// Reads and decodes a file; an unreadable file is an error like a corrupt one.
    static std::optional<WavData> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
