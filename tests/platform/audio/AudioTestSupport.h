#pragma once
// Helpers for the audio tests: synthetic clips whose samples tell their position, offline
// rendering into a vector, WAV images built byte by byte, and a fresh engine per test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioPlayer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace audiotest {

using namespace engine;

/// Interleaved stereo of `frames` frames, both channels from `value(i)`.
template <typename F>
std::vector<float> Stereo(int64_t frames, F value) {
    std::vector<float> s(static_cast<size_t>(2 * frames));
    for (int64_t i = 0; i < frames; ++i) s[2 * i] = s[2 * i + 1] = static_cast<float>(value(i));
    return s;
}

/// A clip of `frames` frames, silent but for the given (frame, value) clicks.
inline std::shared_ptr<AudioClip> ClickClip(int64_t frames,
                                            std::vector<std::pair<int64_t, float>> clicks) {
    std::vector<float> s(static_cast<size_t>(2 * frames), 0.f);
    for (auto [at, v] : clicks) s[2 * at] = s[2 * at + 1] = v;
    return AudioClip::FromSamples("click", std::move(s));
}

/// Sample value of RampClip at clip frame i: distinct for every frame, at most 0.5.
inline float RampValue(int64_t i, int64_t frames) {
    return 0.5f * static_cast<float>(i + 1) / static_cast<float>(frames);
}

/// A clip whose every frame holds RampValue(i): the output tells the position played.
inline std::shared_ptr<AudioClip> RampClip(int64_t frames) {
    return AudioClip::FromSamples("ramp",
                                  Stereo(frames, [&](int64_t i) { return RampValue(i, frames); }));
}

/// Gives `p` its clip, loop flag and output group, and starts it at timeline frame `at`.
inline void StartAt(AudioPlayer& p, std::shared_ptr<AudioClip> clip, int64_t at, bool loop = false,
                    const std::string& group = "") {
    p.SetClip(std::move(clip));
    p.SetLoop(loop, 0);
    p.SetOutputGroup(group, 0);
    p.Play(at);
}

/// Renders `frames` frames offline and returns them (interleaved stereo).
inline std::vector<float> Render(int64_t frames) {
    AudioEngine::StartCapture();
    AudioEngine::RenderOffline(frames);
    return AudioEngine::TakeCapture();
}

/// Left channel of frame i.
inline float L(const std::vector<float>& s, int64_t i) {
    return s[static_cast<size_t>(2 * i)];
}

/// A fresh engine and clocks for each test; a scratch folder for files.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        AudioEngine::Init();
        Log::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("beatmix_audio_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        AudioEngine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path File(const std::string& name) const { return dir_ / name; }
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
};

/// Builds WAV images, including broken ones.
struct WavBytes {
    std::vector<uint8_t> b;

    void Tag(const char* t) { b.insert(b.end(), t, t + 4); }
    void U16(uint32_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Riff() {
        Tag("RIFF");
        U32(0);  // patched by Done()
        Tag("WAVE");
    }
    void Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1) {
        const uint16_t align =
            static_cast<uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
        Tag("fmt ");
        U32(16);
        U16(tag);
        U16(channels);
        U32(rate);
        U32(rate * align);
        U16(align);
        U16(bits);
    }
    void Data(const std::vector<uint8_t>& payload, int64_t claimed = -1) {
        Tag("data");
        U32(static_cast<uint32_t>(claimed >= 0 ? claimed : static_cast<int64_t>(payload.size())));
        b.insert(b.end(), payload.begin(), payload.end());
        if (payload.size() & 1) b.push_back(0);
    }
    std::vector<uint8_t> Done() {
        if (b.size() >= 8) {
            const uint32_t size = static_cast<uint32_t>(b.size() - 8);
            for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(size >> (8 * i));
        }
        return b;
    }

    /// 16-bit PCM payload of the given samples.
    static std::vector<uint8_t> Pcm16(const std::vector<float>& samples) {
        std::vector<uint8_t> p;
        for (float s : samples) {
            const int v = static_cast<int>(
                std::lround(std::fmax(-1.f, std::fmin(s, 32767.f / 32768.f)) * 32768.f));
            p.push_back(static_cast<uint8_t>(v & 0xff));
            p.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
        }
        return p;
    }
};

}  // namespace audiotest
