/*
 * Keeps one Pool per template, keyed by the template's instance id, and recycles deactivated
 * instances. A spawned copy carries a PoolMember that points back to its pool, so Despawn needs
 * only the object and not its template. Spawn creates a missing pool itself; Init and Preload
 * merely do that work earlier.
 */
#include "framework/ui/SimplePool.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Log.h"

namespace BeatFramework {

Pool::Pool(engine::GameObject* p, int initialQty) : prefab(p) {
    // Only room in the list is reserved; no instance is made until Spawn asks for one.
    inactive.reserve(static_cast<size_t>(initialQty));
}

engine::GameObject* Pool::Spawn(engine::Vec3 position, float rotation) {
    engine::GameObject* obj = nullptr;
    // A stored reference reads as null once its object is destroyed, so the loop pops until it
    // meets a live one or runs empty and makes a copy.
    while (!obj) {
        if (inactive.empty()) {
            ENGINE_ASSERT(prefab, "the pool's template is gone");
            obj = engine::GameObject::Instantiate(prefab.get(), position, rotation);
            obj->SetName(prefab->name() + " (" + std::to_string(nextId++) + ")");
            obj->AddComponent<PoolMember>()->myPool = this;
        } else {
            obj = inactive.back().get();
            inactive.pop_back();
            // An instance destroyed by other code while it waited is skipped.
        }
    }
    lastObjectActive = obj;
    obj->transform()->SetPosition(position);
    obj->transform()->SetRotation(rotation);
    // Activation comes after placement because OnEnable code, such as MyParticle's, reads the
    // position and direction.
    obj->SetActive(true);
    return obj;
}

void Pool::Despawn(engine::GameObject* obj, bool force) {
    if (!obj->activeSelf() && !force) return;
    obj->SetActive(false);
    // A forced despawn of an instance already waiting must not store it twice.
    bool stored =
        std::any_of(inactive.begin(), inactive.end(),
                    [obj](const engine::Ref<engine::GameObject>& r) { return r.get() == obj; });
    if (!stored) inactive.emplace_back(obj);
    // Returning an instance clears this even when a different one was spawned last.
    lastObjectActive = nullptr;
}

std::unordered_map<uint64_t, std::unique_ptr<Pool>>& SimplePool::pools() {
    static std::unordered_map<uint64_t, std::unique_ptr<Pool>> p;
    return p;
}

void SimplePool::Init(engine::GameObject* prefab, int qty) {
    if (!prefab) return;
    auto& p = pools();
    // The first call fixes the pool; a later quantity for the same template has no effect.
    if (p.count(prefab->instanceId())) return;
    p[prefab->instanceId()] = std::make_unique<Pool>(prefab, qty);
}

engine::GameObject* SimplePool::Spawn(engine::GameObject* prefab, engine::Vec3 position,
                                      float rotation) {
    ENGINE_ASSERT(prefab, "spawning needs a template");
    Init(prefab, DEFAULT_POOL_SIZE);
    return pools()[prefab->instanceId()]->Spawn(position, rotation);
}

void SimplePool::Despawn(engine::GameObject* obj, bool _forceDespawn) {
    if (!obj) return;
    auto* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        engine::Log::Debug("Object '{}' wasn't spawned from a pool. Destroying it instead.",
                           obj->name());
        engine::GameObject::Destroy(obj);
        return;
    }
    member->myPool->Despawn(obj, _forceDespawn);
}

engine::GameObject* SimplePool::GetLastActiveobj(engine::GameObject* prefab) {
    if (!prefab) return nullptr;
    auto it = pools().find(prefab->instanceId());
    return it == pools().end() ? nullptr : it->second->GetLastObjActive();
}

void SimplePool::Preload(engine::GameObject* prefab, int qty) {
    Init(prefab, qty);
    std::vector<engine::GameObject*> made;
    // All copies are spawned before the first is returned. Returning each at once would make the
    // next Spawn reuse it, leaving one instance instead of `qty`.
    for (int i = 0; i < qty; ++i) made.push_back(Spawn(prefab));
    for (engine::GameObject* go : made) Despawn(go, false);
}

}  // namespace BeatFramework
