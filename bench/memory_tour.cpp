// Memory of a player's tour of the whole game: every theme's stage and the four minigames,
// each drawn, home between them (see PlayerTour.h), twice. Reported in MiB of resident memory
// as the kernel counts it:
//   home_MiB           the home screen, drawn, before the tour
//   tour_peak_MiB      the highest point of the first tour
//   tour_end_MiB       back home after the first tour
//   second_peak_MiB    the highest point of the second tour
//   second_added_MiB   what the second tour left on top of the first (end minus end)
//   peak_above_home_MiB  tour peak minus the home figure
//   held_*_MiB         what the resource store held after the visit that left the most
//                      resident: pictures on the device and in memory, decoded samples
// Goals: a headless peak under 250 MiB, a second tour adding under 5 MiB; in a window, a peak
// within 100 MiB of the window's own home figure.
//
// BM_MemoryTourHeadless runs at the headless screen size; BM_MemoryTourWindow opens a real
// window of 450 x 1050 on the renderer the window gets (run it under a display, for example
// xvfb-run; SDL_RENDER_DRIVER=software picks the software renderer), paced to the wall clock:
// it takes as long as the tours' game time (some seven minutes). One pass each; run one
// benchmark per process (--benchmark_filter), as the kernel's peak is the process's own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "PlayerTour.h"
#include "app/GameSetup.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/RenderDevice.h"

namespace {

void RunTour(benchmark::State& state, bool window) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.window = window;
        // A window draws every frame, at the pace of a 60 Hz display.
        if (window) o.step = 1.0 / 60.0;
        o.beforeFirstFrame = tour::PlayerTour::BeforeFirstFrame;
        engine::Harness h(o);
        if (!h.ok()) {
            state.SkipWithError("the engine did not start (a window needs a display)");
            return;
        }
        tour::PlayerTour player(h);
        if (!player.BootToHome()) {
            state.SkipWithError(player.error().c_str());
            return;
        }
        player.Draw();
        h.Step(10);
        const double home = tour::Memory::ResidentMiB();
        double worstStep = 0;
        std::string worstAt;
        tour::HeldResources held;
        auto onStep = [&](const std::string& where) {
            const double now = tour::Memory::ResidentMiB();
            if (now > worstStep) {
                worstStep = now;
                worstAt = where;
                held = tour::HeldResources::Now();
            }
        };
        // One tour: its peak and what is resident after it, or false.
        auto tourOnce = [&](double& peak, double& end) {
            tour::Memory::ResetPeak();
            if (!player.Tour(onStep)) return false;
            h.Step(10);
            peak = tour::Memory::PeakMiB();
            end = tour::Memory::ResidentMiB();
            return true;
        };
        double peak1 = 0, end1 = 0, peak2 = 0, end2 = 0;
        if (!tourOnce(peak1, end1) || !tourOnce(peak2, end2)) {
            state.SkipWithError(player.error().c_str());
            return;
        }
        state.counters["home_MiB"] = home;
        state.counters["tour_peak_MiB"] = peak1;
        state.counters["tour_end_MiB"] = end1;
        state.counters["second_peak_MiB"] = peak2;
        state.counters["second_added_MiB"] = end2 - end1;
        state.counters["peak_above_home_MiB"] = std::max(peak1, peak2) - home;
        state.counters["held_device_pictures_MiB"] = held.devicePictures;
        state.counters["held_memory_pictures_MiB"] = held.memoryPictures;
        state.counters["held_samples_MiB"] = held.samples;
        state.counters["screen_w"] = engine::RenderDevice::width();
        state.counters["screen_h"] = engine::RenderDevice::height();
        state.SetLabel("highest after a visit: " + worstAt);
    }
}

void BM_MemoryTourHeadless(benchmark::State& state) {
    RunTour(state, false);
}
void BM_MemoryTourWindow(benchmark::State& state) {
    RunTour(state, true);
}

}  // namespace

BENCHMARK(BM_MemoryTourHeadless)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MemoryTourWindow)->Iterations(1)->Unit(benchmark::kSecond);
