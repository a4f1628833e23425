// Cost of the saved-settings reads and writes. Readers ask the store on every use (nothing is
// cached), and every write is synced to disk before it returns, so both costs are worth knowing.

#include <benchmark/benchmark.h>

#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

using BeatFramework::PrefsMgr;
using engine::PreferenceStore;

// A store in a fresh temporary folder for one benchmark; removed afterwards.
class BenchStore {
public:
    explicit BenchStore(bool inMemory) {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        if (inMemory)
            PreferenceStore::OpenInMemory();
        else
            PreferenceStore::Open(folder_.path());
    }
    ~BenchStore() { PreferenceStore::Close(); }

private:
    testsupport::TempFolder folder_;
};

void BM_ReadSavedSwitch(benchmark::State& state) {
    BenchStore store(false);
    PrefsMgr::SetIsMusicOn(false);
    for (auto _ : state) benchmark::DoNotOptimize(PrefsMgr::IsMusicOn());
}
BENCHMARK(BM_ReadSavedSwitch);

void BM_ReadPlaceholderKey(benchmark::State& state) {
    BenchStore store(false);
    PrefsMgr::SetBestScoreLevelSnake(7, 120);
    for (auto _ : state) benchmark::DoNotOptimize(PrefsMgr::GetBestScoreLevelSnake(7));
}
BENCHMARK(BM_ReadPlaceholderKey);

// Synced write to the file: the disk's sync time dominates.
void BM_WriteSavedInt(benchmark::State& state) {
    BenchStore store(false);
    int n = 0;
    for (auto _ : state) PrefsMgr::SetCntSecssionPlay(++n);
}
BENCHMARK(BM_WriteSavedInt)->Unit(benchmark::kMicrosecond);

void BM_WriteInMemory(benchmark::State& state) {
    BenchStore store(true);
    int n = 0;
    for (auto _ : state) PrefsMgr::SetCntSecssionPlay(++n);
}
BENCHMARK(BM_WriteInMemory);

// The ads kill switch is read at every ad decision.
void BM_RemoteAdsSwitch(benchmark::State& state) {
    BeatFramework::RemoteConfigMgr mgr(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(BeatFramework::RemoteConfigMgr::IsOffAfsByRemote());
}
BENCHMARK(BM_RemoteAdsSwitch);

}  // namespace
