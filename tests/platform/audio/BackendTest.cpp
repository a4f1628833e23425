// The same schedule through the offline backend, the device callback with different buffer
// sizes and a real (dummy-driver) SDL device gives the same samples; recordings hold them.

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioPlayer.h"
#include "platform/engine/audio/WavReader.h"

namespace audiotest {
namespace {

// Proves that the way audio is pulled from the engine does not change the sound. Schedule sets up
// one fixed set of players and timed changes, which is rendered offline, through the device
// callback at several buffer sizes, and by a real SDL device thread. Each run begins with a new
// Init, so its timeline starts at 0, and the players must stay alive while it renders. Results are
// compared for exact equality, and a recording is read back and compared in the same way.
class BackendTest : public AudioTest {};

// A busy schedule: loops and one-shots, pauses, seeks, restarts, volume glides, group
// routing, an exposed parameter, the listener pause, and enough voices to work the limiter.
std::vector<std::unique_ptr<AudioPlayer>> Schedule() {
    // The fixed seed makes each call draw the same noise, without which two runs could not be
    // compared. The generator is shared, so the order of the add calls decides which clip gets
    // which samples.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-0.4f, 0.4f);
    std::vector<std::unique_ptr<AudioPlayer>> players;
    // The vector owns the player and the caller gets a plain pointer. It stays valid as the vector
    // grows, because growth moves the unique_ptrs and not the players.
    auto add = [&](int64_t frames, bool loop, const char* group) {
        auto p = std::make_unique<AudioPlayer>();
        p->SetClip(
            AudioClip::FromSamples("noise", Stereo(frames, [&](int64_t) { return noise(rng); })));
        p->SetLoop(loop, 0);
        p->SetOutputGroup(group, 0);
        players.push_back(std::move(p));
        return players.back().get();
    };
    // Eight loops of 3000 to 6619 frames starting at 13, 1013 and so on up to 7013, so starts and
    // loop ends seldom meet a buffer edge.
    for (int i = 0; i < 8; ++i) add(3000 + 517 * i, true, "Beats")->Play(1000 * i + 13);
    AudioPlayer* music = add(48000, true, "Music");
    music->PlayFrom(0.25, 0);
    AudioPlayer* sfx = add(2000, false, "Sound");
    sfx->Play(5000);
    sfx->Play(5900);  // restart while playing
    sfx->Play(40000);
    // Indexes 0 to 7 are the loops above. The last argument of each call is a timeline frame, and
    // the calls are not in time order: the pause at 33333 is set after a volume change at 60000.
    players[2]->Pause(7777);
    players[2]->UnPause(23456);
    players[3]->SetVolume(0.3f, 11111);
    players[4]->SetMute(true, 15000);
    players[4]->SetMute(false, 16001);
    players[5]->SetTime(0.01, 20000);
    players[6]->SetOutputGroup("Music", 30000);
    AudioEngine::SetFloat("MusicVolume", -12.f, 25000);
    AudioEngine::SetFloat("MusicVolume", -90.f, 60000);
    AudioListener::SetPause(true, 33333);
    AudioListener::SetPause(false, 38000);
    players[0]->Stop(70000);
    return players;
}

// Two seconds at 48 kHz, well past the last scheduled change at frame 70000.
constexpr int64_t kTotal = 96000;

// Plays the schedule by calling the device callback directly on this thread, with no device open,
// and returns exactly kTotal frames.
std::vector<float> ThroughCallback(int bufferFrames) {
    AudioEngine::Init();
    auto players = Schedule();
    std::vector<float> out(static_cast<size_t>(2 * kTotal));
    std::vector<float> buffer(static_cast<size_t>(2 * bufferFrames));
    for (int64_t at = 0; at < kTotal; at += bufferFrames) {
        // The callback takes its length in bytes: 256 frames are 512 floats, or 2048 bytes.
        AudioDevice::Callback(nullptr, reinterpret_cast<Uint8*>(buffer.data()),
                              static_cast<int>(buffer.size() * sizeof(float)));
        // The last buffer may run past the end. With 997 frames, 96 buffers cover 95712, so just
        // 288 frames of the 97th are kept.
        const int64_t n = std::min<int64_t>(bufferFrames, kTotal - at);
        std::copy(buffer.begin(), buffer.begin() + 2 * n, out.begin() + 2 * at);
    }
    return out;
}

TEST_F(BackendTest, OfflineAndDeviceCallbackGiveIdenticalSamples) {
    AudioEngine::Init();
    auto players = Schedule();
    const std::vector<float> offline = Render(kTotal);
    // Lets go of the players before ThroughCallback starts the engine anew.
    players.clear();
    ASSERT_EQ(static_cast<int64_t>(offline.size()), 2 * kTotal);
    float peak = 0.f;
    for (float s : offline) peak = std::fmax(peak, std::fabs(s));
    // Guards against an empty success: two silent renders would also be equal.
    EXPECT_GT(peak, 0.5f);  // the schedule is audible

    // 256 and 1 divide 96000 evenly, while 4096 and 997 do not. A size of 1 puts a buffer edge at
    // every frame, so each change falls on one.
    for (int buffer : {256, 4096, 1, 997}) {
        SCOPED_TRACE(buffer);
        const std::vector<float> device = ThroughCallback(buffer);
        ASSERT_EQ(device.size(), offline.size());
        for (size_t i = 0; i < offline.size(); ++i) {
            ASSERT_EQ(device[i], offline[i]) << "sample " << i << " (frame " << i / 2 << ")";
        }
    }
}

// A real SDL device on the dummy driver: what its thread renders equals the offline mix.
TEST_F(BackendTest, DummyDeviceMatchesOffline) {
    AudioEngine::Init();
    auto players = Schedule();
    const std::vector<float> offline = Render(kTotal);
    players.clear();

    AudioEngine::Init();
    players = Schedule();
    // Must come before Open, since the device thread may render at once and the first samples
    // would be missing from the capture.
    AudioEngine::StartCapture();
    if (!AudioDevice::Open({.bufferFrames = 512, .latencyFrames = 2048})) {
        GTEST_SKIP() << "no SDL audio device: " << SDL_GetError();
    }
    EXPECT_EQ(AudioEngine::latencyFrames(), 2048);
    std::vector<float> heard;
    // The audio lasts 2 s, so 20 s is ample. A device that stalls then fails the size check below
    // instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (static_cast<int64_t>(heard.size()) < 2 * kTotal &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        AudioEngine::Update();
        std::vector<float> more = AudioEngine::TakeCapture();
        heard.insert(heard.end(), more.begin(), more.end());
    }
    AudioDevice::Close();
    EXPECT_EQ(AudioEngine::latencyFrames(), 0);
    // The device renders whole buffers and may run past the end, so more samples are fine and only
    // the offline length is compared.
    ASSERT_GE(static_cast<int64_t>(heard.size()), 2 * kTotal);
    for (size_t i = 0; i < offline.size(); ++i) ASSERT_EQ(heard[i], offline[i]) << "sample " << i;
}

TEST_F(BackendTest, RecordingHoldsTheRenderedSamples) {
    auto players = Schedule();
    ASSERT_TRUE(AudioEngine::StartRecording(File("out.wav")));
    const std::vector<float> rendered = Render(20000);
    AudioEngine::StopRecording();
    std::string error;
    auto wav = WavReader::ReadFile(File("out.wav"), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->sampleRate, 48000);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->samples, rendered);

    // Float WAV needs more than the PCM header: an fmt chunk carrying its extension size
    // and a fact chunk with the frame count, and the RIFF size must cover every chunk.
    std::ifstream in(File("out.wav"), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(bytes.size(), 12u);
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    EXPECT_EQ(u32(4), bytes.size() - 8);
    std::map<std::string, std::pair<size_t, uint32_t>> chunks;  // id -> body offset, size
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4) + (u32(at + 4) & 1)) {
        chunks[std::string(reinterpret_cast<const char*>(&bytes[at]), 4)] = {at + 8, u32(at + 4)};
    }
    ASSERT_TRUE(chunks.contains("fmt ") && chunks.contains("fact") && chunks.contains("data"));
    const auto [fmtAt, fmtSize] = chunks["fmt "];
    EXPECT_EQ(u16(fmtAt), 3u);  // IEEE float
    ASSERT_GE(fmtSize, 18u);
    EXPECT_EQ(u16(fmtAt + 16), fmtSize - 18);  // the extension size matches the chunk
    EXPECT_EQ(chunks["fact"].second, 4u);
    EXPECT_EQ(u32(chunks["fact"].first), 20000u);
    EXPECT_EQ(chunks["data"].second, 20000u * 2 * 4);

    EXPECT_FALSE(AudioEngine::StartRecording(File("no/such/dir/out.wav")));
    EXPECT_EQ(Log::Count("Audio recording: cannot create"), 1u);
}

}  // namespace
}  // namespace audiotest
