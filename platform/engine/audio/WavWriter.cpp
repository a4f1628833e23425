#include "platform/engine/audio/WavWriter.h"

#include <bit>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The canonical header of a non-PCM WAV file: RIFF, a fmt chunk of 18 bytes (the 16 common
// bytes plus a zero extension size), a fact chunk with the frame count, then the data chunk's
// own header. Float WAV requires the last two; readers that follow the format warn without them.
constexpr size_t kHeaderBytes = 58;
constexpr uint32_t kFmtBytes = 18;
// Bytes the RIFF size counts besides the samples: "WAVE", the fmt, fact and data chunk headers.
constexpr uint32_t kRiffOverhead = 4 + (8 + kFmtBytes) + (8 + 4) + 8;

void MakeHeader(uint8_t* h, int sampleRate, int channels, uint64_t dataBytes) {
    const uint32_t blockAlign = static_cast<uint32_t>(channels * 4);
    // A recording past 4 GiB cannot state its size; claim the most whole frames that fit.
    uint64_t data = dataBytes;
    const uint64_t maxData = 0xFFFFFFFFull - kRiffOverhead;
    if (data > maxData) data = maxData - maxData % blockAlign;
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, kRiffOverhead + static_cast<uint32_t>(data));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, kFmtBytes);
    Put16(h + 20, 3);  // IEEE float
    Put16(h + 22, static_cast<uint32_t>(channels));
    Put32(h + 24, static_cast<uint32_t>(sampleRate));
    Put32(h + 28, static_cast<uint32_t>(sampleRate) * blockAlign);
    Put16(h + 32, blockAlign);
    Put16(h + 34, 32);
    Put16(h + 36, 0);  // extension size: plain float carries no extra fmt bytes
    std::memcpy(h + 38, "fact", 4);
    Put32(h + 42, 4);
    Put32(h + 46, static_cast<uint32_t>(data / blockAlign));  // frames, one per channel group
    std::memcpy(h + 50, "data", 4);
    Put32(h + 54, static_cast<uint32_t>(data));
}

}  // namespace

WavWriter::~WavWriter() {
    std::string ignored;
    Close(ignored);
}

bool WavWriter::Open(const std::filesystem::path& file, int sampleRate, int channels,
                     std::string& error) {
    std::string ignored;
    Close(ignored);
    file_ = std::fopen(file.string().c_str(), "wb");
    if (file_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    channels_ = channels;
    frames_ = 0;
    failed_ = false;
    uint8_t header[kHeaderBytes];
    MakeHeader(header, sampleRate, channels, 0);
    if (std::fwrite(header, 1, kHeaderBytes, file_) != kHeaderBytes) {
        error = std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    sampleRate_ = sampleRate;
    return true;
}

bool WavWriter::Append(const float* interleaved, int64_t frames, std::string& error) {
    if (file_ == nullptr || failed_ || frames <= 0) return true;  // a failure is reported once
    static_assert(std::endian::native == std::endian::little, "WAV floats are little-endian");
    const size_t count = static_cast<size_t>(frames * channels_);
    if (std::fwrite(interleaved, sizeof(float), count, file_) != count) {
        error = std::strerror(errno);
        failed_ = true;
        return false;
    }
    // Counted only after a complete write, so the size Close derives from it covers whole blocks
    // only.
    frames_ += frames;
    return true;
}

bool WavWriter::Close(std::string& error) {
    if (file_ == nullptr) return true;
    bool ok = !failed_;
    if (failed_) error = "an earlier write failed, so the file lacks audio";
    uint8_t header[kHeaderBytes];
    MakeHeader(header, sampleRate_, channels_, static_cast<uint64_t>(frames_) * channels_ * 4);
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(header, 1, kHeaderBytes, file_) != kHeaderBytes) {
        error = std::strerror(errno);
        ok = false;
    }
    // fclose flushes buffered data, so it can fail even after every fwrite succeeded. It runs in
    // all cases; the ok test only keeps an earlier reason from being overwritten.
    if (std::fclose(file_) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    file_ = nullptr;
    return ok;
}

}  // namespace engine
