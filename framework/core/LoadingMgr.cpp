#include "framework/core/LoadingMgr.h"

#include "framework/core/LoadingError.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Scene.h"

namespace BeatFramework {
namespace {

std::string FailureMessage(const engine::SceneLoadFailure& failure) {
    return "start-up failed: the scene '" + failure.name + "' cannot be loaded: " + failure.error;
}

}  // namespace

void LoadingMgr::Start() {
    // Back after a scene failed to load: show why and stay.
    if (const auto& failed = engine::SceneManager::lastFailure()) {
        ReportStartupFailure(FailureMessage(*failed));
        return;
    }
    if (targetSceneName.empty()) targetSceneName = "Home";
    if (actionInScene) actionInScene();
    StartCoroutine(LoadAsyncScene(), "LoadAsyncScene");
}

void LoadingMgr::OnDisable() {
    if (actionOutScene) actionOutScene();
}

engine::Routine LoadingMgr::LoadAsyncScene() {
    co_await engine::WaitForSeconds(engine::Clock::Game, timeFakeLoading);
    const std::string loadingScene = gameObject()->scene() ? gameObject()->scene()->name() : "";
    engine::SceneManager::SetLoadFailedHandler(
        [loadingScene](const std::string& name, const std::string& error) {
            if (loadingScene.empty() || name == loadingScene) {
                // The loading scene itself failed (on the way back): nowhere to show the message.
                // The log carries it, and the run ends, in the window as well.
                engine::Log::Error("{}", FailureMessage({name, error}));
                engine::Application::Quit(1);
                return;
            }
            engine::SceneManager::LoadSceneAsync(loadingScene);
        });
    engine::SceneManager::LoadSceneAsync(targetSceneName);
    // The loaded scene replaces this object, which ends the routine.
    for (;;) co_await engine::NextFrame();
}

}  // namespace BeatFramework
