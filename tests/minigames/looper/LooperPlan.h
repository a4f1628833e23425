#pragma once
// Where the balls of a Looper level will be: each orbit's path as its ball rides it (start
// point nearest the marker, lap time, restart or back and forth), and a planner that finds
// the moments a player can tap without two balls ever touching, as a player watching the
// balls would. Every ball moves periodically from its launch, so how near two balls ever come
// depends only on the time between their launches: the planner tabulates that once per pair.

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "framework/config/PrefabConfig.h"
#include "framework/data/DataLevelLooper.h"
#include "minigames/looper/BallLooperController.h"
#include "minigames/looper/OrbitLooperController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/spline/SplineContainer.h"

namespace loopertest {

/// Seconds between two samples of a ball's path.
constexpr double kSample = 1.0 / 240.0;
/// Seconds between two tabulated launch offsets.
constexpr double kOffsetStep = 1.0 / 120.0;
/// Two balls touch when their centres are closer than this (two 0.15 radii).
constexpr double kTouch = 0.30;

/// One orbit as its ball rides it, sampled over one period of the ball's motion.
struct OrbitPath {
    float t0 = 0;
    double lap = 1;  // seconds per lap
    bool yoyo = false;
    int periodSteps = 1;              // period in units of the level's timeLoop
    std::vector<engine::Vec3> table;  // positions every kSample seconds from the launch

    double period() const { return lap * (yoyo ? 2 : 1); }
    /// Curve parameter `since` seconds after the launch, as the ball's legs run it.
    static float Param(double since, float t0, double lap, bool yoyo) {
        const double first = (1.0 - t0) * lap;
        if (since < first) return static_cast<float>(t0 + since / lap);
        const double after = since - first;
        const double legs = std::floor(after / lap);
        const double u = after / lap - legs;
        if (!yoyo) return static_cast<float>(u);
        return static_cast<float>(static_cast<int64_t>(legs) % 2 == 0 ? 1.0 - u : u);
    }
    engine::Vec3 At(double since) const {
        const double phase = std::fmod(std::max(since, 0.0) + 1e-9, period());
        return table[std::min(static_cast<size_t>(phase / kSample), table.size() - 1)];
    }
};

/// The paths of a level object (a template or a live copy) for its data row.
inline std::vector<OrbitPath> PathsOf(const engine::GameObject* level,
                                      const BeatFramework::DataLevelLooper& row,
                                      float lapScale = 1.f) {
    std::vector<OrbitPath> paths;
    for (engine::Transform* child : level->transform()->children()) {
        if (!child->gameObject()->GetComponent<OrbitLooperController>()) continue;
        const auto* spline = child->gameObject()->GetComponent<engine::SplineContainer>();
        OrbitPath p;
        const size_t i = paths.size();
        const int laps = i < row.mutipleTimeLoops.size() ? row.mutipleTimeLoops[i] : 1;
        p.lap = static_cast<double>(row.timeLoop * static_cast<float>(laps) * lapScale);
        p.yoyo = !child->gameObject()->CompareTag(BeatFramework::TagConfig::Restart);
        p.periodSteps = laps * (p.yoyo ? 2 : 1);
        p.t0 = BallLooperController::FindPercentPointStartInOrbit(spline);
        const int n = static_cast<int>(std::ceil(p.period() / kSample));
        for (int k = 0; k < n; ++k)
            p.table.push_back(
                spline->EvaluatePosition(OrbitPath::Param(k * kSample, p.t0, p.lap, p.yoyo)));
        paths.push_back(std::move(p));
    }
    return paths;
}

/// A run of tap moments for the next launch that keep the new ball clear of every other for
/// good: its middle (seconds of the level's clock) and its length in seconds.
struct SafeTap {
    double at;
    double window;
};

class Planner {
public:
    Planner(std::vector<OrbitPath> paths, double timeLoop)
        : paths_(std::move(paths)), timeLoop_(timeLoop) {}

    const std::vector<OrbitPath>& paths() const { return paths_; }

    /// The nearest balls `j` and `k` (j launched first, or together) ever come when `k` is
    /// launched `offset` seconds after `j`.
    double Closest(size_t j, size_t k, double offset) {
        const std::vector<float>& table = PairTable(j, k);
        const double phase = std::fmod(std::max(offset, 0.0), paths_[j].period());
        return table[std::min(static_cast<size_t>(std::lround(phase / kOffsetStep)) % table.size(),
                              table.size() - 1)];
    }

    /// The nearest any two of the balls come, launched at `launches` (in orbit order).
    double ClosestOfAll(const std::vector<double>& launches) {
        double best = 1e9;
        for (size_t k = 0; k < launches.size(); ++k)
            for (size_t j = 0; j < k; ++j)
                best = std::min(best, Closest(j, k, launches[k] - launches[j]));
        return best;
    }

    /// Every run of safe moments for the next launch after `launches`, at least `minWindow`
    /// seconds long, from `earliest` seconds after the last launch over two of the slowest
    /// periods; "safe" keeps `margin` more than touching.
    std::vector<SafeTap> SafeTaps(const std::vector<double>& launches, double margin = 0.04,
                                  double minWindow = 0.2, double earliest = 0.1) {
        const size_t k = launches.size();
        const double last = launches.empty() ? 0.0 : launches.back();
        double horizon = 0;
        for (const auto& p : paths_) horizon = std::max(horizon, p.period());
        horizon *= 2;
        std::vector<SafeTap> runs;
        double runStart = -1;
        const double step = kOffsetStep;
        for (double d = earliest; d <= earliest + horizon + 1e-9; d += step) {
            bool safe = true;
            for (size_t j = 0; j < k && safe; ++j)
                safe = Closest(j, k, last + d - launches[j]) > kTouch + margin;
            if (safe && runStart < 0) runStart = d;
            const bool end = d + step > earliest + horizon + 1e-9;
            if ((!safe || end) && runStart >= 0) {
                const double stop = safe ? d + step : d;
                if (stop - runStart >= minWindow)
                    runs.push_back({last + (runStart + stop - step) / 2, stop - runStart});
                runStart = -1;
            }
        }
        return runs;
    }

    /// The share of tap moments for the next launch that are safe (see SafeTaps), 0 to 1.
    double SafeShare(const std::vector<double>& launches) {
        const size_t k = launches.size();
        const double last = launches.empty() ? 0.0 : launches.back();
        int safe = 0, all = 0;
        for (double d = 0; d < 2 * paths_[k].period() + paths_[0].period();
             d += kOffsetStep, ++all) {
            bool ok = true;
            for (size_t j = 0; j < k && ok; ++j)
                ok = Closest(j, k, last + d - launches[j]) > kTouch + 0.04;
            safe += ok ? 1 : 0;
        }
        return all ? static_cast<double>(safe) / all : 1.0;
    }

    /// A moment for the next launch that surely makes the new ball hit another (centres
    /// closer than `depth`), from `earliest` seconds after the last launch.
    std::optional<double> CrashTap(const std::vector<double>& launches, double depth = 0.12,
                                   double earliest = 0.1) {
        const size_t k = launches.size();
        const double last = launches.empty() ? 0.0 : launches.back();
        for (double d = earliest; d <= earliest + 2 * paths_[k].period(); d += kOffsetStep)
            for (size_t j = 0; j < k; ++j)
                if (Closest(j, k, last + d - launches[j]) < depth) return last + d;
        return std::nullopt;
    }

    /// Completes `launches` (the leading auto-play launches already in) with tap moments
    /// that win the level, trying the runs of safe moments in order and going back when a
    /// later orbit finds none; false when there is none within `budget` tries. `windows`
    /// receives each run's length, `deepest` the most orbits any tried plan launched.
    bool Plan(std::vector<double>& launches, std::vector<double>& windows,
              size_t* deepest = nullptr, int budget = 3000) {
        return Search(launches, windows, deepest, budget);
    }

private:
    bool Search(std::vector<double>& launches, std::vector<double>& windows, size_t* deepest,
                int& budget) {
        if (deepest) *deepest = std::max(*deepest, launches.size());
        if (launches.size() == paths_.size()) return true;
        if (--budget < 0) return false;
        for (const SafeTap& tap : SafeTaps(launches)) {
            launches.push_back(tap.at);
            windows.push_back(tap.window);
            if (Search(launches, windows, deepest, budget)) return true;
            launches.pop_back();
            windows.pop_back();
        }
        return false;
    }

    // For each launch offset of `k` after `j` (one period of `j`), the nearest the two come
    // over one common period from `k`'s launch.
    const std::vector<float>& PairTable(size_t j, size_t k) {
        auto [it, fresh] = tables_.try_emplace({j, k});
        if (!fresh) return it->second;
        const OrbitPath& a = paths_[j];
        const OrbitPath& b = paths_[k];
        const double common = std::lcm(a.periodSteps, b.periodSteps) * timeLoop_;
        const int offsets = std::max(1, static_cast<int>(std::lround(a.period() / kOffsetStep)));
        it->second.resize(static_cast<size_t>(offsets));
        for (int o = 0; o < offsets; ++o) {
            double best = 1e9;
            for (double s = 0; s <= common + 1e-9; s += kSample)
                best = std::min(best, static_cast<double>(engine::Vec3::Distance(
                                          a.At(s + o * kOffsetStep), b.At(s))));
            it->second[static_cast<size_t>(o)] = static_cast<float>(best);
        }
        return it->second;
    }

    std::vector<OrbitPath> paths_;
    double timeLoop_;
    std::map<std::pair<size_t, size_t>, std::vector<float>> tables_;
};

}  // namespace loopertest
