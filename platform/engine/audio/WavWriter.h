#pragma once
// Writes interleaved float audio to a WAV file as 32-bit IEEE float (a bit-exact record of
// the mix), with the header float WAV requires: an 18-byte fmt chunk and a fact chunk holding
// the frame count. The header's sizes are patched in Close(); a file that is never closed
// still holds its samples but claims an empty data chunk.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Creates (or truncates) `file` for `channels` channels at `sampleRate` Hz. On failure
    /// returns false and sets `error`.
    bool Open(const std::filesystem::path& file, int sampleRate, int channels, std::string& error);
    /// Appends `frames` interleaved frames. A write error is reported once through `error`
    /// (returns false) and later appends do nothing.
    bool Append(const float* interleaved, int64_t frames, std::string& error);
    /// Patches the header and closes the file; false with the reason in `error` when it failed
    /// now or an earlier append failed. Safe to call twice.
    bool Close(std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    int64_t framesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 2;
    int sampleRate_ = 48000;
    int64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace engine
