/*
 * Queues scene loads and carries them out later, when ProcessPendingLoads runs. Each request
 * shares an AsyncOperation with its caller, who follows the outcome there; the builder installed
 * through SetSceneBuilder fills the new scene. The queue, callbacks and last failure live in one
 * function-local static that has no lock.
 */
#include "platform/engine/core/Scene.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    SceneManager::SceneBuilder builder;
    SceneManager::SceneExists exists;
    SceneManager::LoadFailedHandler onFailed;
    std::optional<SceneLoadFailure> lastFailure;
    std::vector<PendingLoad> pending;
};

SceneState& S() {
    static SceneState s;
    return s;
}

// `line` is logged; `error`, the problem itself, goes to the operation and the handler.
void Fail(PendingLoad& load, const std::string& line, std::string error) {
    Log::Error("{}", line);
    load.op->failed = true;
    load.op->error = std::move(error);
    load.op->progress = 1.f;
    // A failed load also counts as done, so code waiting on isDone does not wait forever and must
    // check `failed` for the outcome.
    load.op->isDone = true;
    // Recorded before the handler runs, so the handler can already read it through lastFailure().
    S().lastFailure = SceneLoadFailure{load.name, load.op->error};
    // A copy: the handler may replace itself.
    if (SceneManager::LoadFailedHandler handler = S().onFailed) handler(load.name, load.op->error);
}

}  // namespace

Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}
Scene* SceneManager::PersistentScene() {
    return World::Get().persistentScene();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // Nothing is checked or built yet; an unknown name is reported only when the queue is
    // processed.
    S().pending.push_back({name, op});
    return op;
}

void SceneManager::SetSceneBuilder(SceneBuilder builder, SceneExists exists) {
    S().builder = std::move(builder);
    S().exists = std::move(exists);
}

void SceneManager::SetLoadFailedHandler(LoadFailedHandler handler) {
    S().onFailed = std::move(handler);
}

const std::optional<SceneLoadFailure>& SceneManager::lastFailure() {
    return S().lastFailure;
}

void SceneManager::Reset() {
    // The builder and the existence check are kept, so scenes can still be loaded after a reset.
    S().pending.clear();
    S().onFailed = {};
    S().lastFailure.reset();
}

void SceneManager::ProcessPendingLoads() {
    if (S().pending.empty()) return;
    std::vector<PendingLoad> loads;
    // Taking the whole queue first lets a builder or handler request another load without changing
    // the vector being walked. That request waits for the next call.
    loads.swap(S().pending);
    for (PendingLoad& load : loads) {
        if (!S().builder) {
            Fail(load, "scene '" + load.name + "' cannot load: no scene builder is set",
                 "no scene builder is set");
            continue;
        }
        // Both checks come before anything is destroyed, so these failures leave the current scene
        // alone. Without an existence callback, the name goes straight to the builder.
        if (S().exists && !S().exists(load.name)) {
            Fail(load, "scene '" + load.name + "' does not exist; the current scene stays",
                 "scene '" + load.name + "' does not exist");
            continue;
        }
        World& world = World::Get();
        // The old scene's objects go first (persistent ones live in their own scene).
        std::vector<GameObject*> roots = world.activeScene()->roots();
        for (GameObject* go : roots) world.DestroyNow(go);
        auto scene = std::make_unique<Scene>(load.name);
        // Taken before the move below empties `scene`; the builder still needs the pointer.
        Scene* raw = scene.get();
        world.ReplaceActiveScene(std::move(scene));
        std::string error;
        // The old scene is gone by now, so a failure here leaves the new one in place with
        // whatever the builder had added.
        if (!S().builder(load.name, *raw, error)) {
            Fail(load, "scene '" + load.name + "' could not be built: " + error, error);
            continue;
        }
        // Success does not clear lastFailure, which may still describe an earlier load.
        load.op->progress = 1.f;
        load.op->isDone = true;
    }
}

}  // namespace engine
