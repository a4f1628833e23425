// One frame of a full stage: every basic slot filled with a beat of the theme, animating and
// playing. Measures the frame's update and audio mixing (no rendering) on the fixed step.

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

static void BM_FullStageFrame(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    auto h = std::make_unique<engine::Harness>(beatmix::GameHarnessOptions());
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
        auto* slot = stage->trContainBeatsBasicMode->GetChild(i)->gameObject()->GetComponent<SlotBeatController>();
        slot->ApplyBeat(ids[static_cast<size_t>(i) % ids.size()], false);
    }
    h->Advance(1.0);  // every clip decoded and playing
    for (auto _ : state) h->Step();
    state.counters["slots"] = slots;
    state.counters["filled"] = stage->CountSlotFilled();
}
BENCHMARK(BM_FullStageFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
