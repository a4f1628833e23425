#pragma once
// SimplePool: reuse of scene objects. One pool per template; instances are made on demand,
// deactivated when returned and reused by the next spawn, last returned first out. Nothing
// is ever destroyed by the pool and there is no upper limit.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/GameObject.h"

namespace BeatFramework {

class Pool;

/// Marks a copy made by a pool.
class PoolMember : public engine::Component {
public:
    Pool* myPool = nullptr;
};

class Pool {
public:
    Pool(engine::GameObject* prefab, int initialQty);
    /// An inactive instance reused (or a new numbered copy), placed and activated.
    engine::GameObject* Spawn(engine::Vec3 position, float rotation);
    /// Returns `obj` to the store (deactivated) unless it is inactive and not forced.
    void Despawn(engine::GameObject* obj, bool force);
    engine::GameObject* GetLastObjActive() const { return lastObjectActive.get(); }

    int nextId = 1;
    std::vector<engine::Ref<engine::GameObject>> inactive;
    engine::Ref<engine::GameObject> lastObjectActive;
    engine::Ref<engine::GameObject> prefab;
};

class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 50;

    /// Spawns an instance of `prefab` (a caller error without one: asserted).
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Vec3 position = {},
                                     float rotation = 0.f);
    /// Returns a pooled instance; an object the pool did not make is destroyed with a log line.
    static void Despawn(engine::GameObject* obj, bool _forceDespawn = false);
    /// The instance the template's pool spawned last, if no instance was despawned since.
    static engine::GameObject* GetLastActiveobj(engine::GameObject* prefab);
    static void Init(engine::GameObject* prefab, int qty);
    /// Makes `qty` instances and returns them to the pool at once.
    static void Preload(engine::GameObject* prefab, int qty);

private:
    static std::unordered_map<uint64_t, std::unique_ptr<Pool>>& pools();
};

}  // namespace BeatFramework
