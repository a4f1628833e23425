/*
 * Makes the Looper available to the engine and the root: it ties the component classes to string
 * names, stores a builder for the controller and sets the hook that enters a level. The controller
 * isn't created here; the builder fills miniGameLooper when it is run, and the hook reaches the
 * controller through that same pointer.
 */
#include "minigames/looper/LooperSetup.h"

#include "framework/core/GameMgr.h"
#include "minigames/looper/BallLooperController.h"
#include "minigames/looper/LooperMinigameController.h"
#include "minigames/looper/LooperResultPopups.h"
#include "minigames/looper/OrbitLooperController.h"
#include "minigames/looper/PopupChooseBall.h"
#include "minigames/looper/PopupChooseLevelLooper.h"
#include "minigames/looper/UIGameplayLooper.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/TypeRegistry.h"

using namespace BeatFramework;

void RegisterMinigameLooper() {
    using engine::TypeRegistry;
    // isAutoPlay is set in the level template, so it is exposed under a name here.
    TypeRegistry::Register<OrbitLooperController>("OrbitLooperController")
        .Field("isAutoPlay", &OrbitLooperController::isAutoPlay);
    TypeRegistry::Register<BallLooperController>("BallLooperController")
        .Field("particleApplyColor", &BallLooperController::particleApplyColor)
        .Field("spritesApplyColor", &BallLooperController::spritesApplyColor)
        .Field("isRotateToOrbit", &BallLooperController::isRotateToOrbit);
    TypeRegistry::Register<UIGameplayLooper>("UIGameplayLooper");
    TypeRegistry::Register<UILooperFailed>("UILooperFailed");
    TypeRegistry::Register<UILooperVictory>("UILooperVictory");
    TypeRegistry::Register<PopupChooseLevelLooper>("PopupChooseLevelLooper");
    TypeRegistry::Register<PopupChooseBall>("PopupChooseBall");

    // The controller's constructor subscribes to game events, so GameEvents must already exist
    // when this builder runs.
    GameMgr::SetManagerBuilder("LooperMinigameController", [](GameMgr& g) {
        g.miniGameLooper = MakeOwned<LooperMinigameController>();
    });
    // The root and controller are looked up at each call, so a call made before either exists does
    // nothing.
    GameMgr::Calls().enterGameLooper = [] {
        if (GameMgr* g = GameMgr::instance; g && g->miniGameLooper) g->miniGameLooper->EnterGame();
    };
}
