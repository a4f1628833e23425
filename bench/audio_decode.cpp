// The resampling a clip gets on its first play when its rate is not 48 kHz (the WAV read
// before it is not measured here). One second of stereo audio per iteration.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/audio/Resampler.h"

namespace {

using namespace engine;

void BM_ResampleOneSecondStereo(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    std::vector<float> in(2 * static_cast<size_t>(rate));
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i)));
    for (auto _ : state) {
        std::vector<float> out = Resampler::Convert(in, 2, rate, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * rate);
}
BENCHMARK(BM_ResampleOneSecondStereo)
    ->Arg(44100)
    ->Arg(22050)
    ->Arg(96000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
