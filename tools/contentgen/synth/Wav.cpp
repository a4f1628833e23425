/*
 * Converts between interleaved samples and the bytes of a 16-bit PCM WAV, both ways through
 * little-endian helpers that work on any host byte order. The encoder writes a fixed 44-byte
 * header and then the samples. The decoder walks the chunks in file order, skips unknown ones and
 * returns at the first data chunk.
 */
#include "tools/contentgen/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace contentgen::synth {

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t Get32(const uint8_t* p) {
    // The top byte is widened first because p[3] promotes to int, where a value of 128 or more
    // shifted by 24 would reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::vector<uint8_t> EncodeWav16(const std::vector<double>& interleaved, int channels, int rate) {
    std::vector<uint8_t> b;
    uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * 2));
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (double s : interleaved) {
        // Scaling by 32767 keeps both ends symmetric: -1 gives -32767, and 0.5 gives 16383.5,
        // rounded away from zero to 16384.
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return b;
}

WavData DecodeWav16(const std::vector<uint8_t>& bytes, const std::string& what) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error(what + ": not a WAV file");
    }
    WavData w;
    size_t pos = 12;
    bool haveFmt = false;
    while (pos + 8 <= bytes.size()) {
        uint32_t size = Get32(&bytes[pos + 4]);
        const uint8_t* body = bytes.data() + pos + 8;
        // Every read from body below relies on this bound.
        if (pos + 8 + size > bytes.size()) throw std::runtime_error(what + ": truncated chunk");
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0) {
            if (size < 16) throw std::runtime_error(what + ": fmt chunk too short");
            if (Get16(body) != 1 || Get16(body + 14) != 16)
                throw std::runtime_error(what + ": not 16-bit PCM");
            w.channels = Get16(body + 2);
            w.rate = static_cast<int>(Get32(body + 4));
            haveFmt = true;
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            if (!haveFmt) throw std::runtime_error(what + ": data before fmt");
            // An odd trailing byte is dropped.
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = static_cast<int16_t>(Get16(body + 2 * i));
            return w;
        }
        // Chunks are padded to even length, so a 5-byte body advances pos by 14.
        pos += 8 + size + (size & 1);
    }
    throw std::runtime_error(what + ": no data chunk");
}

}  // namespace contentgen::synth
