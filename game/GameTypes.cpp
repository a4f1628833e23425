/*
 * Enters the game layer's component types in the type registry under text names and hooks the
 * scene switcher into the framework's root. Each field name is paired here with the member it
 * stands for. The two callbacks at the end let the framework build the SceneMgr and ask for the
 * home screen without including game code.
 */
#include "game/GameTypes.h"

#include "framework/core/GameMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/LoadingOverlay.h"
#include "game/screens/StagePopups.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UIHome.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "game/stage/SlotConfig.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/resources/TypeRegistry.h"

using namespace BeatFramework;

void RegisterGameLayer() {
    using engine::TypeRegistry;
    // The root, with its reference to the stage (the framework registers it without it).
    TypeRegistry::Register<GameMgr>("GameMgr")
        .Field("mainCamera", &GameMgr::mainCamera)
        .Field("gameplayMgr", &GameMgr::gameplayMgr);
    TypeRegistry::Register<SlotConfig>("SlotConfig")
        .Field("frequenceSounds", &SlotConfig::frequenceSounds)
        .Field("cycleLoop", &SlotConfig::cycleLoop)
        .Field("isReplayAnimNextStep", &SlotConfig::isReplayAnimNextStep);
    TypeRegistry::Register<SlotBeatController>("SlotBeatController");
    TypeRegistry::Register<GameplayMgr>("GameplayMgr")
        .Field("minDistance2Slot", &GameplayMgr::minDistance2Slot);
    TypeRegistry::Register<UIGameplay>("UIGameplay");
    TypeRegistry::Register<UIHome>("UIHome");
    TypeRegistry::Register<PopupSetting>("PopupSetting");
    TypeRegistry::Register<PopupTutorial>("PopupTutorial");
    TypeRegistry::Register<PopupChooseBackground>("PopupChooseBackground");
    TypeRegistry::Register<LoadingOverlay>("LoadingOverlay")
        .Field("duration", &LoadingOverlay::duration);

    // The SceneMgr is stored in the root it is built for and keeps that same root as a plain
    // pointer, so it relies on the root staying alive.
    GameMgr::SetManagerBuilder("SceneMgr",
                               [](GameMgr& g) { g.sceneMgr = MakeOwned<SceneMgr>(&g); });
    // The root is looked up at each call, not captured, so a call made before the root or its
    // SceneMgr exists does nothing.
    GameMgr::Calls().loadSceneHome = [] {
        if (GameMgr::instance && GameMgr::instance->sceneMgr)
            GameMgr::instance->sceneMgr->LoadSceneHome();
    };
}
