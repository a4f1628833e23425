/*
 * Turns a RIFF/WAVE image into interleaved samples. Parse walks the chunk list once, noting the
 * format fields and where the sample bytes lie, and judges the format only after the walk, so the
 * fmt and data chunks may come in either order. The samples then leave as 16-bit integers or pass
 * through Decode to become floats. ReadFile loads the whole file into memory and hands it to
 * Parse. Nothing is kept between calls.
 */
#include "platform/engine/audio/WavReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 768000;

// Assembles the value low byte first, so neither the alignment of p nor the host's byte order
// matters: bytes 34 12 (hex) give 0x1234.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// The bytes are widened to unsigned before shifting, because a byte promoted to int and shifted by
// 24 could reach the sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Relies on Parse having accepted the tag and depth: a float that is not 32-bit is read as 8
// bytes, and an integer depth other than 8, 16 or 24 as 4 bytes.
float Decode(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            // Copied rather than cast, since p may be unaligned. NaN and infinity become silence.
            std::memcpy(&v, p, 4);
            return std::isfinite(v) ? v : 0.f;
        }
        double v;
        std::memcpy(&v, p, 8);
        return std::isfinite(v) ? static_cast<float>(v) : 0.f;
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.f;
        case 24: {
            // Place the three bytes at the top of a 32-bit word, then shift the sign down.
            const int32_t s = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                                   (static_cast<uint32_t>(p[1]) << 16) |
                                                   (static_cast<uint32_t>(p[2]) << 24)) >>
                              8;
            return static_cast<float>(s / 8388608.0);
        }
        default:
            // Divided as double because a float cannot hold every 32-bit integer; rounding happens
            // once, in the cast.
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

std::optional<WavData> WavReader::Parse(std::span<const uint8_t> bytes, std::string& error,
                                        WavSamples form) {
    const uint8_t* b = bytes.data();
    const size_t size = bytes.size();
    if (size < 12) {
        error = fmt::format("file too short for a RIFF header ({0} bytes)", size);
        return std::nullopt;
    }
    // The RIFF size at offset 4 is not consulted; chunk bounds come from the real byte count.
    if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }

    std::optional<Format> format;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    size_t at = 12;
    // A chunk needs its full 8-byte header, which also keeps the subtraction for left from
    // wrapping. Fewer leftover bytes end the walk.
    while (at + 8 <= size) {
        const uint8_t* chunk = b + at;
        const size_t chunkSize = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t left = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > left) {
                error = fmt::format("fmt chunk of {0} bytes is malformed", chunkSize);
                return std::nullopt;
            }
            const uint8_t* p = b + body;
            Format f;
            f.tag = U16(p);
            f.channels = U16(p + 2);
            // Capped so the cast cannot turn negative; a capped rate still fails the
            // kMaxSampleRate check.
            f.sampleRate = static_cast<int>(std::min<uint32_t>(U32(p + 4), 0x7fffffff));
            f.blockAlign = U16(p + 12);
            f.bits = U16(p + 14);
            if (f.tag == kFormatExtensible) {
                if (chunkSize < 40) {
                    error = "extensible fmt chunk is shorter than 40 bytes";
                    return std::nullopt;
                }
                f.tag = U16(p + 24);  // first two bytes of the sub-format GUID
            }
            // If there are several fmt chunks, the last one wins; the same holds for data chunks.
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (chunkSize > left) {
                error = fmt::format("data chunk claims {0} bytes but {1} follow", chunkSize, left);
                return std::nullopt;
            }
            data = b + body;
            dataBytes = chunkSize;
        }
        if (chunkSize > left) break;  // a trailing chunk that runs past the end: ignore it
        // Chunks are padded to an even length: a 5-byte body at offset 20 puts the next header at
        // 26.
        at = body + chunkSize + (chunkSize & 1);
    }

    if (!format) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    // Tests the pointer, not the size, so an empty data chunk is valid and yields no samples.
    if (data == nullptr) {
        error = "no data chunk";
        return std::nullopt;
    }
    const Format& f = *format;
    if (f.channels != 1 && f.channels != 2) {
        error = fmt::format("{0} channels (only mono and stereo are supported)", f.channels);
        return std::nullopt;
    }
    if (f.sampleRate <= 0 || f.sampleRate > kMaxSampleRate) {
        error = fmt::format("sample rate {0} Hz is out of range", f.sampleRate);
        return std::nullopt;
    }
    const bool pcm =
        f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcm && !flt) {
        error = fmt::format("unsupported sample format (format tag {0}, {1} bits)", f.tag, f.bits);
        return std::nullopt;
    }
    const int bytesPerSample = f.bits / 8;
    // Equality means samples lie exactly bytesPerSample apart, as the loops below assume, and that
    // the division by blockAlign never sees zero.
    if (f.blockAlign != bytesPerSample * f.channels) {
        error = fmt::format("block align {0} does not match {1} channels of {2} bits", f.blockAlign,
                            f.channels, f.bits);
        return std::nullopt;
    }

    WavData out;
    out.sampleRate = f.sampleRate;
    out.channels = f.channels;
    const size_t frames =
        dataBytes / static_cast<size_t>(f.blockAlign);  // a partial tail frame is dropped
    // Ten data bytes of 16-bit stereo have a block align of 4, so they hold 2 frames and 4
    // samples.
    const size_t count = frames * static_cast<size_t>(f.channels);
    if (form == WavSamples::Compact && pcm && f.bits <= 16) {
        // 8-bit x 256 and 16-bit as they are: divided by 32768 these are Decode's floats.
        out.pcm16.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = data + i * static_cast<size_t>(bytesPerSample);
            // An 8-bit value of 200 becomes 72 * 256 = 18432, and 18432 / 32768 equals Decode's 72
            // / 128 = 0.5625.
            out.pcm16[i] = f.bits == 8 ? static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256)
                                       : static_cast<int16_t>(U16(p));
        }
        return out;
    }
    out.samples.resize(count);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] = Decode(data + i * static_cast<size_t>(bytesPerSample), f);
    }
    return out;
}

std::optional<WavData> WavReader::ReadFile(const std::filesystem::path& file, std::string& error,
                                           WavSamples form) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    // An empty file gets this far and is rejected by Parse as too short for a header.
    return Parse(bytes, error, form);
}

}  // namespace engine
