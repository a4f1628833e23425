#pragma once
// WAV files: 16-bit PCM at 48 kHz, mono or interleaved stereo.

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen::synth {

/// Encodes samples in [-1, 1] (clamped, rounded to the nearest step) as a WAV file.
std::vector<uint8_t> EncodeWav16(const std::vector<double>& interleaved, int channels,
                                 int rate = 48000);

/// Decoded WAV content (for the tests and cross-checks).
struct WavData {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
};
/// Decodes a 16-bit PCM WAV; throws std::runtime_error naming `what` on anything else.
WavData DecodeWav16(const std::vector<uint8_t>& bytes, const std::string& what);

}  // namespace contentgen::synth
