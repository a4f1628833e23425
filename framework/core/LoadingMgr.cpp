#include "framework/core/LoadingMgr.h"

#include "platform/engine/core/Scene.h"

namespace BeatFramework {

void LoadingMgr::Start() {
    if (targetSceneName.empty()) targetSceneName = "Home";
    if (actionInScene) actionInScene();
    StartCoroutine(LoadAsyncScene(), "LoadAsyncScene");
}

void LoadingMgr::OnDisable() {
    if (actionOutScene) actionOutScene();
}

engine::Routine LoadingMgr::LoadAsyncScene() {
    co_await engine::WaitForSeconds(timeFakeLoading);
    engine::SceneManager::LoadSceneAsync(targetSceneName);
    // The loaded scene replaces this object, which ends the routine.
    for (;;) co_await engine::NextFrame();
}

}  // namespace BeatFramework
