#include "tools/contentgen/core/Generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "tools/contentgen/art/ArtJobs.h"
#include "tools/contentgen/art/Look.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/Csv.h"
#include "tools/contentgen/core/JobPool.h"
#include "tools/contentgen/core/Output.h"
#include "tools/contentgen/sound/BeatAudio.h"
#include "tools/contentgen/sound/HomeMusic.h"
#include "tools/contentgen/sound/Patterns.h"
#include "tools/contentgen/sound/ThemeAudio.h"
#include "tools/contentgen/synth/Patches.h"

namespace contentgen {

namespace {

// Every row must name a patch, a pattern that fits it and a look that parses, before any
// job starts: a bad cell stops the run with its beat named, not halfway through.
void Validate(const BandTable& table) {
    for (const auto& b : table.Beats()) {
        const synth::Patch* patch = synth::FindPatch(b.instrument);
        try {
            art::ParseLook(b);
            // Throws on a pattern it does not know, or one that does not fit the patch.
            if (patch) MakePattern(table.Theme(b.theme), b, *patch);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(fmt::format("bands.csv: {0}", e.what()));
        }
        if (!patch) {
            throw std::runtime_error(
                fmt::format("bands.csv, beat {0}: no instrument '{1}'", b.id, b.instrument));
        }
    }
}

// When the hand-written theme table is there, its step lengths must be ours: every clip is
// cut to them, and a different value would drift against the loop clock.
void CrossCheckModes(const BandTable& table, const std::string& sourceDir) {
    if (sourceDir.empty()) return;
    std::filesystem::path path = std::filesystem::path(sourceDir) / "dataMode.csv";
    if (!std::filesystem::exists(path)) return;
    auto csv = CsvTable::Load(path.string());
    auto mode = csv.FindColumn("mode");
    auto loop = csv.FindColumn("timeLoop");
    if (!mode || !loop) return;
    for (size_t r = 0; r < csv.Rows().size(); ++r) {
        const auto& row = csv.Rows()[r];
        for (const auto& th : table.Themes()) {
            if (row[*mode] != th.name) continue;
            double v = std::atof(row[*loop].c_str());
            if (std::abs(v - th.timeLoop) > 1e-6) {
                throw std::runtime_error(fmt::format(
                    "{0} line {1}: timeLoop of {2} is {3}, but its clips are cut to {4} s (themes.csv)",
                    path.string(), csv.LineOf(r), th.name, row[*loop], th.timeLoop));
            }
        }
    }
}

}  // namespace

std::string DefaultTablesDir() {
#ifdef CONTENTGEN_TABLES_DIR
    return CONTENTGEN_TABLES_DIR;
#else
    return "tools/contentgen";
#endif
}

int RunGenerator(const GeneratorOptions& options) {
    auto started = std::chrono::steady_clock::now();
    try {
        BandTable table = BandTable::Load(options.tablesDir);
        Validate(table);
        CrossCheckModes(table, options.sourceDir);
        std::vector<const ThemeDef*> themes;
        for (const auto& th : table.Themes()) {
            if (options.themes.empty() || std::find(options.themes.begin(), options.themes.end(),
                                                    th.name) != options.themes.end()) {
                themes.push_back(&th);
            }
        }
        for (const auto& name : options.themes) table.Theme(name);  // unknown names throw

        Output out(options.outDir);
        ArtSession art(table, options.sourceDir);

        // Phase 1: everything that stands alone. Longest jobs first keeps the threads busy.
        std::vector<Job> jobs;
        std::map<std::string, BeatAudio> audio;
        std::mutex audioMutex;
        if (options.sound) {
            for (const ThemeDef* th : themes) {
                for (const BeatDef* b : table.BeatsOf(th->name)) {
                    jobs.push_back({"sound " + b->id, [&, th, b] {
                                        BeatAudio a = RenderBeat(*th, *b);
                                        std::lock_guard<std::mutex> lock(audioMutex);
                                        audio[b->id] = std::move(a);
                                    }});
                }
            }
            if (options.shared) {
                for (int n = 1; n <= 5; ++n) {
                    jobs.push_back({fmt::format("home track {0}", n),
                                    [&, n] { out.WriteAll(MakeHomeTrack(n)); }});
                }
                jobs.push_back({"ui sounds", [&] { out.WriteAll(MakeUiSounds()); }});
            }
        }
        if (options.art) {
            for (const ThemeDef* th : themes) art.AddThemeJobs(*th, out, jobs);
            if (options.shared) art.AddSharedJobs(out, jobs);
        }
        RunJobs(std::move(jobs), options.threads);

        // Phase 2: what needs a whole theme: the normalised clips, the band and the
        // contact sheets.
        std::vector<Job> finish;
        std::mutex reportMutex;
        std::vector<std::string> report;
        for (const ThemeDef* th : themes) {
            if (options.sound) {
                finish.push_back(
                    {"band " + th->name, [&, th] {
                         auto defs = table.BeatsOf(th->name);
                         std::vector<BeatAudio> beats;
                         // Each beat's audio is finished by this job alone and not
                         // read again.
                         for (const auto* d : defs) beats.push_back(std::move(audio.at(d->id)));
                         auto result = FinishThemeAudio(*th, defs, beats);
                         out.WriteAll(result.files);
                         // Loudness per role after the trim: the two beats of each role.
                         std::string roles;
                         for (size_t i = 0; i + 1 < result.levels.size(); i += 2) {
                             roles += fmt::format(
                                 " {0} {1:.1f}", RoleName(defs[i]->role),
                                 (result.levels[i].loudness + result.levels[i + 1].loudness) / 2);
                         }
                         std::lock_guard<std::mutex> lock(reportMutex);
                         report.push_back(fmt::format(
                             "{0:<10} band peak {1:6.2f} dBFS, trim {2:6.2f} dB, LUFS{3}", th->name,
                             result.bandPeakDb, result.trimDb, roles));
                     }});
            }
            if (options.art) art.AddContactSheetJob(*th, out, finish);
        }
        RunJobs(std::move(finish), options.threads);
        out.Finish(options.themes.empty() && options.sound && options.art && options.shared);
        std::sort(report.begin(), report.end());
        for (const auto& line : report) fmt::print("contentgen: {0}\n", line);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        fmt::print("contentgen: {0} files in {1:.1f} s on {2} threads\n", out.Written().size(),
                   seconds, options.threads);
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "contentgen: {0}\n", e.what());
        return 1;
    }
}

}  // namespace contentgen
