// One frame of a full stage: every basic slot filled with a beat of the theme, animating and
// playing. BM_FullStageFrame measures the frame's update and audio mixing headless (no
// rendering) on the fixed step; BM_FullStageFrameWindow the whole frame a player meets, drawn
// and presented in a real 450 x 1050 window on the renderer the window gets (run it under a
// display, for example xvfb-run; SDL_RENDER_DRIVER=software for the software renderer), with
// the display's vertical sync off so that the work is measured.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "game/core/SceneMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"

using namespace BeatFramework;

static void RunFullStage(benchmark::State& state, bool window) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    if (window) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    engine::HarnessOptions o = beatmix::GameHarnessOptions();
    o.window = window;
    o.paceToWallClock = false;  // frames are timed
    auto h = std::make_unique<engine::Harness>(o);
    if (!h->ok()) {
        state.SkipWithError(window ? "no window (run under a display)"
                                   : "the engine did not start");
        return;
    }
    h->Advance(3.0);
    PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
    GeneralVariables::gameMode = GameMode::Basic;
    GeneralVariables::beatModeSelected = BeatMode::Gym;
    GameMgr::instance->sceneMgr->LoadGameplay();
    h->Step();
    GameplayMgr* stage = GameMgr::instance->gameplayMgr.get();
    const auto& ids = *GameMgr::instance->gameDataMgr->dictModePlayBeats.Find(BeatMode::Gym);
    int slots = stage->trContainBeatsBasicMode->childCount();
    for (int i = 0; i < slots; ++i) {
        auto* slot = stage->trContainBeatsBasicMode->GetChild(i)
                         ->gameObject()
                         ->GetComponent<SlotBeatController>();
        slot->ApplyBeat(ids[static_cast<size_t>(i) % ids.size()], false);
    }
    h->Advance(1.0);  // every clip decoded and playing
    for (auto _ : state) h->Step();
    state.counters["slots"] = slots;
    state.counters["filled"] = stage->CountSlotFilled();
}

static void BM_FullStageFrame(benchmark::State& state) {
    RunFullStage(state, false);
}
static void BM_FullStageFrameWindow(benchmark::State& state) {
    RunFullStage(state, true);
}
BENCHMARK(BM_FullStageFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FullStageFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
