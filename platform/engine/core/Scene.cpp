/*
 * Queues scene loads by name and carries them out later, in request order, when
 * ProcessPendingLoads runs; a request by itself destroys nothing. The queue and the two callbacks
 * sit in one function-local static that the static methods share, and the builder has to be set
 * before the queue is processed.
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
    std::vector<PendingLoad> pending;
};

SceneState& S() {
    static SceneState s;
    return s;
}

}  // namespace

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
Scene* SceneManager::PersistentScene() { return World::Get().persistentScene(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({name, op});
    return op;
}

void SceneManager::SetSceneBuilder(SceneBuilder builder, SceneExists exists) {
    S().builder = std::move(builder);
    S().exists = std::move(exists);
}

void SceneManager::ProcessPendingLoads() {
    if (S().pending.empty()) return;
    std::vector<PendingLoad> loads;
    // Taking the whole queue first means that a load requested while this pass runs lands in the
    // emptied list and waits for the next call, instead of changing the vector being iterated.
    loads.swap(S().pending);
    for (PendingLoad& load : loads) {
        if (!S().builder) {
            Log::Error("scene '{}' cannot load: no scene builder is set", load.name);
            continue;
        }
        // Checked before anything is destroyed, so an unknown name leaves the current scene
        // intact. Without an exists callback the name goes straight to the builder.
        if (S().exists && !S().exists(load.name)) {
            Log::Error("scene '{}' does not exist; the current scene stays", load.name);
            load.op->isDone = true;
            continue;
        }
        World& world = World::Get();
        // The old scene's objects go first (persistent ones live in their own scene).
        std::vector<GameObject*> roots = world.activeScene()->roots();
        for (GameObject* go : roots) world.DestroyNow(go);
        auto scene = std::make_unique<Scene>(load.name);
        // Kept because ownership moves to the world before the builder fills the scene.
        Scene* raw = scene.get();
        world.ReplaceActiveScene(std::move(scene));
        if (!S().builder(load.name, *raw)) {
            Log::Error("scene '{}' could not be built", load.name);
        }
        load.op->progress = 1.f;
        load.op->isDone = true;
    }
}

}  // namespace engine
