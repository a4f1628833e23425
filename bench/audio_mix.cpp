// Mixing cost: 32 looping voices routed through the mixer groups and the limiter, one second
// of audio per iteration (48000 frames). Target: under 20 ms per second of audio.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioPlayer.h"

namespace {

using namespace engine;

std::vector<std::unique_ptr<AudioPlayer>> Stage(int voices) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> noise(-1.f, 1.f);
    const char* groups[] = {"Beats", "Music", "Sound"};
    std::vector<std::unique_ptr<AudioPlayer>> stage;
    for (int i = 0; i < voices; ++i) {
        std::vector<float> s(2 * (24000 + 1000 * i));  // loops of different lengths
        for (float& v : s) v = noise(rng);
        auto p = std::make_unique<AudioPlayer>();
        p->SetClip(AudioClip::FromSamples("noise", std::move(s)));
        p->SetLoop(true, 0);
        p->SetVolume(0.05f, 0);
        p->SetOutputGroup(groups[i % 3], 0);
        p->Play(i * 101);
        stage.push_back(std::move(p));
    }
    return stage;
}

// The offline backend, as the headless game renders it.
void BM_Mix32VoicesOneSecondOffline(benchmark::State& state) {
    AudioEngine::Init();
    auto stage = Stage(32);
    for (auto _ : state) {
        AudioEngine::RenderOffline(AudioEngine::kSampleRate);
    }
    state.SetItemsProcessed(state.iterations() * AudioEngine::kSampleRate);
    stage.clear();
    AudioEngine::Shutdown();
}
BENCHMARK(BM_Mix32VoicesOneSecondOffline)->Unit(benchmark::kMillisecond);

// The device callback with its buffer size as argument.
void BM_Mix32VoicesOneSecondCallback(benchmark::State& state) {
    AudioEngine::Init();
    auto stage = Stage(32);
    const int buffer = static_cast<int>(state.range(0));
    std::vector<float> out(2 * static_cast<size_t>(buffer));
    for (auto _ : state) {
        for (int done = 0; done < AudioEngine::kSampleRate; done += buffer) {
            AudioDevice::Callback(nullptr, reinterpret_cast<Uint8*>(out.data()),
                                  static_cast<int>(out.size() * sizeof(float)));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * AudioEngine::kSampleRate);
    stage.clear();
    AudioEngine::Shutdown();
}
BENCHMARK(BM_Mix32VoicesOneSecondCallback)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// Volumes gliding all the time (every voice changes volume every 1/120 s): the slow path.
void BM_Mix32VoicesOneSecondGliding(benchmark::State& state) {
    AudioEngine::Init();
    auto stage = Stage(32);
    int64_t frame = 0;
    for (auto _ : state) {
        for (int step = 0; step < 120; ++step) {
            for (size_t i = 0; i < stage.size(); ++i) {
                stage[i]->SetVolume((step + static_cast<int>(i)) % 2 ? 0.05f : 0.04f, frame);
            }
            AudioEngine::RenderOffline(400);
            frame += 400;
        }
    }
    state.SetItemsProcessed(state.iterations() * AudioEngine::kSampleRate);
    stage.clear();
    AudioEngine::Shutdown();
}
BENCHMARK(BM_Mix32VoicesOneSecondGliding)->Unit(benchmark::kMillisecond);

}  // namespace
