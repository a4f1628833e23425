// The start-up read of every data table: GameDataMgr reads the eight tables and every Audition
// level file in one frame. Measured with the texts already in memory (what the reader and the
// indexing cost) and from the content folders on disk (with the file reads).

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "framework/data/CSVSerializer.h"
#include "framework/data/DataBeat.h"
#include "framework/data/GameDataMgr.h"
#include "tests/support/ContentFolderSource.h"

namespace {

const std::vector<std::filesystem::path> kFolders{BEATMIX_SOURCE_CONTENT,
                                                  BEATMIX_GENERATED_CONTENT};

// Serves texts read once from disk, so that only the reading of the tables is measured.
class CachedSource : public BeatFramework::GameDataSource {
public:
    std::string LoadTextFile(std::string_view path) override {
        auto it = texts_.find(path);
        if (it == texts_.end())
            it = texts_.emplace(std::string(path), disk_.LoadTextFile(path)).first;
        return it->second;
    }
    engine::GameObject* LoadTemplate(std::string_view) override { return nullptr; }

private:
    beatmix_test::ContentFolderSource disk_{kFolders};
    std::map<std::string, std::string, std::less<>> texts_;
};

void ReportBeats(benchmark::State& state, const BeatFramework::GameDataMgr& data) {
    state.counters["beats"] = static_cast<double>(data.dictDataBeat.size());
    state.counters["auditionLevels"] = static_cast<double>(data.dataAuditionMode.size());
}

void BM_StartUpReadFromMemory(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);  // the missing-template warnings
    CachedSource source;
    BeatFramework::GameDataMgr warm(nullptr, source);
    for (auto _ : state) {
        BeatFramework::GameDataMgr data(nullptr, source);
        benchmark::DoNotOptimize(data.dictDataBeat.size());
    }
    ReportBeats(state, warm);
}
BENCHMARK(BM_StartUpReadFromMemory)->Unit(benchmark::kMicrosecond);

void BM_StartUpReadFromDisk(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    beatmix_test::ContentFolderSource source(kFolders);
    for (auto _ : state) {
        BeatFramework::GameDataMgr data(nullptr, source);
        benchmark::DoNotOptimize(data.dictDataBeat.size());
    }
}
BENCHMARK(BM_StartUpReadFromDisk)->Unit(benchmark::kMicrosecond);

// The largest table alone: splitting, then mapping to records.
void BM_ParseDataBeats(benchmark::State& state) {
    beatmix_test::ContentFolderSource source(kFolders);
    const std::string text = source.LoadTextFile("dataBeats");
    for (auto _ : state) benchmark::DoNotOptimize(CSVSerializer::ParseCSV(text, ','));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDataBeats)->Unit(benchmark::kMicrosecond);

void BM_DeserializeDataBeats(benchmark::State& state) {
    beatmix_test::ContentFolderSource source(kFolders);
    const std::string text = source.LoadTextFile("dataBeats");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CSVSerializer::Deserialize<BeatFramework::DataBeat>(text, "dataBeats"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeserializeDataBeats)->Unit(benchmark::kMicrosecond);

}  // namespace
