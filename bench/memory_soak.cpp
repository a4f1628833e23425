// Memory over hours of random play, headless: a player who keeps going from home to a random
// theme (1 to 10 beats, half a minute to ten minutes of music) or a random minigame (a few
// seconds to two minutes) and back, every visit drawn once (see PlayerTour.h). The argument
// is the game time in hours (default 12). Reported in MiB of resident memory:
//   first_hour_MiB   at the first return home after one hour of game time
//   end_MiB          at the end
//   growth_MiB       end minus the first hour (goal: under 50)
//   peak_MiB         the highest point of the whole run
// The draws of the player's choices come from their own seeded generator, so a run repeats.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "PlayerTour.h"
#include "app/GameSetup.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace {

void BM_MemorySoakRandomPlay(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const double hours = static_cast<double>(state.range(0));
    for (auto _ : state) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.beforeFirstFrame = tour::PlayerTour::BeforeFirstFrame;
        engine::Harness h(o);
        tour::PlayerTour player(h);
        if (!h.ok() || !player.BootToHome()) {
            state.SkipWithError("the game did not reach its home screen");
            return;
        }
        tour::Memory::ResetPeak();
        const std::vector<std::string> themes = tour::PlayerTour::Themes();
        std::mt19937 choice(20240601);
        auto uniform = [&](double a, double b) {
            return std::uniform_real_distribution<double>(a, b)(choice);
        };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(choice); };
        double firstHour = -1;
        int visits = 0;
        const double start = engine::Time::unscaledTime();
        while (engine::Time::unscaledTime() - start < hours * 3600.0) {
            bool ok = true;
            if (pick(10) < 7) {
                ok = player.PlayTheme(
                    themes[static_cast<size_t>(pick(static_cast<int>(themes.size())))],
                    1 + pick(10), uniform(30.0, 600.0));
            } else {
                const double seconds = uniform(3.0, 120.0);
                switch (pick(4)) {
                    case 0:
                        ok = player.PlaySnake(seconds);
                        break;
                    case 1:
                        ok = player.PlayClicker(seconds);
                        break;
                    case 2:
                        ok = player.PlayLooper(seconds);
                        break;
                    default:
                        ok = player.PlayAudition(seconds);
                        break;
                }
            }
            if (!ok) {
                state.SkipWithError(
                    ("visit " + std::to_string(visits + 1) + ": " + player.error()).c_str());
                return;
            }
            ++visits;
            if (firstHour < 0 && engine::Time::unscaledTime() - start >= 3600.0)
                firstHour = tour::Memory::ResidentMiB();
        }
        const double end = tour::Memory::ResidentMiB();
        state.counters["first_hour_MiB"] = firstHour;
        state.counters["end_MiB"] = end;
        state.counters["growth_MiB"] = end - firstHour;
        state.counters["peak_MiB"] = tour::Memory::PeakMiB();
        state.counters["visits"] = visits;
        state.counters["game_hours"] = (engine::Time::unscaledTime() - start) / 3600.0;
    }
}

}  // namespace

BENCHMARK(BM_MemorySoakRandomPlay)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);
