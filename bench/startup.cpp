// Start-up to the home screen drawn, in wall-clock time, without the waits the start-up makes
// on purpose (0.6 s on the loading scene, 1.9 s before the home screen opens; the switch
// curtain then fades over 0.35 s). Those waits cost only idle frames; what is measured is the
// work on top of them: the engine's start with the loading scene, and every frame's time above
// an idle frame's (the frame that loads the "Home" scene, the one in which the root builds its
// managers and reads the tables, the one that opens the home screen), plus the first frame
// that draws the home screen (its pictures decoded and uploaded).
//
// BM_StartupToHome runs headless, where frames are not drawn: the home screen's first drawn
// frame is drawn once it opens. BM_StartupToHomeWindow opens a real 450 x 1050 window (run it
// under a display, for example xvfb-run), where every frame is drawn on the window's renderer
// (SDL_RENDER_DRIVER=software picks the software one); the display's vertical sync is off so
// that the work is measured, not the refresh.
//
// An engine runs once per process (its resource caches outlive a restart), so the benchmark
// makes one pass; run the program several times for a spread.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/ui/Canvas.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool HomeShown() {
    engine::GameObject* home = engine::Harness::Find("CanvasHome/UIHome (1)");
    return home && home->activeInHierarchy();
}

void RunStartup(benchmark::State& state, bool window) {
    if (window) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.window = window;
        o.paceToWallClock = false;  // frames are timed
        o.beforeFirstFrame = [] {
            engine::Application::OverrideReachability(
                engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        };
        engine::Harness h(o);
        const double engineStartMs = MsSince(start);
        if (!h.ok()) {
            state.SkipWithError(window ? "the engine did not start (a window needs a display)"
                                       : "the engine did not start");
            return;
        }
        std::vector<double> frames;
        double sceneFrameMs = 0, rootFrameMs = 0, homeFrameMs = 0;
        while (!HomeShown() && frames.size() < 2000) {
            const bool hadScene = engine::Harness::Find("GameMgr") != nullptr;
            const bool hadManagers = BeatFramework::GameMgr::instance &&
                                     BeatFramework::GameMgr::instance->startupComplete();
            const Clock::time_point f = Clock::now();
            h.Step();
            const double ms = MsSince(f);
            frames.push_back(ms);
            auto* root = BeatFramework::GameMgr::instance;
            if (!hadScene && engine::Harness::Find("GameMgr")) sceneFrameMs = ms;
            if (!hadManagers && root && root->startupComplete()) rootFrameMs = ms;
            if (HomeShown()) homeFrameMs = ms;
        }
        if (!HomeShown()) {
            state.SkipWithError("the home screen did not open");
            return;
        }
        // A frame that draws the home screen: headless the first one, decoding and uploading its
        // pictures; in a window the one after the frame that opened it (which drew it first,
        // its time above an idle frame's counted above).
        const Clock::time_point drawStart = Clock::now();
        if (window) {
            h.Step();
        } else {
            engine::Canvas::RefreshAll();
            engine::Graphics::RenderFrame();
        }
        const double firstDrawMs = MsSince(drawStart);
        const double totalMs = MsSince(start);
        std::vector<double> sorted = frames;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                         sorted.end());
        const double idleMs = sorted[sorted.size() / 2];
        double workMs = engineStartMs + firstDrawMs;
        for (double ms : frames) workMs += std::max(0.0, ms - idleMs);
        state.SetIterationTime(workMs / 1000.0);
        state.counters["engine_start_ms"] = engineStartMs;
        state.counters["home_scene_frame_ms"] = sceneFrameMs;
        state.counters["managers_frame_ms"] = rootFrameMs;
        state.counters["home_screen_frame_ms"] = homeFrameMs;
        state.counters["idle_frame_ms"] = idleMs;
        state.counters["first_draw_ms"] = firstDrawMs;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["wall_with_idle_frames_ms"] = totalMs;
    }
}

void BM_StartupToHome(benchmark::State& state) {
    RunStartup(state, false);
}
void BM_StartupToHomeWindow(benchmark::State& state) {
    RunStartup(state, true);
}

}  // namespace

BENCHMARK(BM_StartupToHome)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToHomeWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
