#pragma once
// World: the owner of every game object, and the lists the frame loop walks: components in
// creation order, components waiting for Start, and objects waiting to be freed.
// Engine-internal: game code uses GameObject and Component.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

class World {
public:
    static World& Get();

    /// Makes a new object owned by the world, in `scene` (nullptr: a template).
    GameObject* NewObject(std::string name, bool rect, Scene* scene);

    /// Step 4 of the frame: Start of components that became active and enabled.
    void RunStarts();
    /// Step 7: Update of every active, enabled, started component in creation order.
    void RunUpdates();
    /// Step 10: LateUpdate likewise.
    void RunLateUpdates();
    /// Calls `fn` on every active and enabled component (creation order).
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn) {
        for (size_t i = 0; i < updateList_.size(); ++i) {
            Component* c = updateList_[i];
            if (c && IsLive(c)) fn(c);
        }
    }
    /// Queues an object for destruction at the end of the frame.
    void QueueDestroy(Object* obj);
    /// Frees everything queued (end of frame): disable hooks, OnDestroy, children first freed
    /// with their parent. Objects queued by those hooks are freed in the same pass.
    void FlushDestroyed();
    /// Frees an object now (its subtree too).
    void DestroyNow(Object* obj);

    /// Registers a component with the frame lists (AddComponent does this).
    void Register(Component* c);
    void QueueStart(Component* c);

    // --- tree building without hooks (prefab loader and clone) ---
    /// Links a detached object (no scene) under a detached parent, as its last child.
    void LinkDetached(GameObject* child, GameObject* parent);
    /// Places a detached tree: under `parent` (keeping world or local values) or, without a
    /// parent, at the root of `scene`; then runs the enable hooks of its active part.
    void PlaceDetached(GameObject* root, Transform* parent, Scene* scene, bool worldPositionStays);
    /// Sets fields of a component that only the loader writes.
    void SetLoaded(Component* c, const std::string& typeName, bool enabled);
    void SetActiveRaw(GameObject* go, bool activeSelf);

    /// Number of live game objects (templates included).
    size_t objectCount() const { return objects_.size(); }

    /// Frees every object (engine shut-down or a fresh harness).
    void Clear();

    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    /// Replaces the active scene object (the old one must be empty).
    void ReplaceActiveScene(std::unique_ptr<Scene> scene);

private:
    World();
    bool IsLive(Component* c) const;
    void Free(GameObject* go);
    void FreeComponent(Component* c);
    void Compact();

    std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updateList_;  // creation order; null where freed
    size_t freedInList_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
};

}  // namespace engine
