/*
 * Owns the game objects and takes their components through start, update, late update and
 * destruction. Registered components sit in a flat list and remember their slot; freeing one
 * blanks the slot, and a later flush closes the gaps. A destroy request is only queued until
 * FlushDestroyed carries it out. Update and LateUpdate skip a component until RunStarts has
 * handled it. Objects can also be built without a scene, linked to each other and then placed as a
 * whole tree.
 */
#include "platform/engine/core/World.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/HookCall.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Tween.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

World::World()
    : active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

GameObject* World::NewObject(std::string name, bool rect, Scene* scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    raw->scene_ = scene;
    std::unique_ptr<Transform> t =
        rect ? std::unique_ptr<Transform>(new RectTransform()) : std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    raw->components_.push_back(std::move(t));
    // From here objects_ owns the object, while the scene's root list holds a bare pointer.
    // Without a scene the object is in no root list, and its activity is left for PlaceDetached to
    // settle.
    objects_[raw->instanceId()] = std::move(go);
    if (scene) {
        scene->roots_.push_back(raw);
        raw->activeInHierarchy_ = raw->activeSelf_;
    }
    return raw;
}

void World::Register(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;  // transforms have no frame hooks
    c->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
}

void World::QueueStart(Component* c) {
    if (c->started_ || c->inStartQueue_) return;
    c->inStartQueue_ = true;
    startQueue_.emplace_back(c);
}

bool World::IsLive(Component* c) const {
    return c->enabledCalled_ && !c->isDestroying() && c->gameObject_->activeInHierarchy();
}

void World::RunStarts() {
    // Components queued by a Start run in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped here because it is disabled can be
        // queued again later.
        c->inStartQueue_ = false;
        if (c->started_ || !c->isActiveAndEnabled() || c->isDestroying()) continue;
        // Set before the hook, so a QueueStart for this component from inside Start is ignored.
        c->started_ = true;
        detail::RunHook(c, "Start", [&] { c->Start(); });
    }
    startQueue_.clear();
}

void World::RunUpdates() {
    size_t n = updateList_.size();  // components added during the pass update from next frame
    for (size_t i = 0; i < n; ++i) {
        // A slot is null once its component was freed. Compact shifts slots, so it must not run
        // during this loop.
        Component* c = updateList_[i];
        if (!c || !c->started_ || !IsLive(c)) continue;
        detail::RunHook(c, "Update", [&] { c->Update(); });
    }
}

void World::RunLateUpdates() {
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (!c || !c->started_ || !IsLive(c)) continue;
        detail::RunHook(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void World::QueueDestroy(Object* obj) {
    if (obj->destroying_) return;
    obj->destroying_ = true;
    destroyQueue_.emplace_back(obj);
}

void World::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        // Hooks that run while freeing may queue more objects. Swapping keeps this batch from
        // changing under the loop, and the outer loop goes on until the queue stays empty.
        batch.swap(destroyQueue_);
        for (Ref<Object>& r : batch) {
            Object* o = r.get();
            // An earlier entry may have freed this one, as when a parent took its child along.
            if (!o) continue;
            DestroyNow(o);
        }
    }
    // Closing gaps walks the whole list, so it waits for more than 256 gaps that also make up over
    // a quarter of the slots: of 2000 slots, 501 must be empty; of 400, 257.
    if (freedInList_ > 256 && freedInList_ * 4 > updateList_.size()) Compact();
}

void World::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        Free(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("a transform cannot be destroyed on its own ('{}')", c->name());
            c->destroying_ = false;
            return;
        }
        GameObject* owner = c->gameObject_;
        c->RunDisableHooks();
        Routines::StopAll(c);  // those of a component disabled before, too
        if (c->awakened_) detail::RunHook(c, "OnDestroy", [&] { c->OnDestroy(); });
        FreeComponent(c);
        auto& list = owner->components_;
        // Looked up only now because the hooks above may have changed the list. The erase is what
        // frees the component; FreeComponent just gives up its update slot.
        auto it =
            std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
}

void World::Free(GameObject* go) {
    // Freeing takes the object out of its parent's list and ends its own list: neither may be
    // in the middle of a walk.
    Transform::RefuseIfBusy(go->transform_->parent_, go->transform_, "is freed");
    Transform::RefuseIfBusy(go->transform_, go->transform_, "is freed");
    go->destroying_ = true;
    // Disable hooks run top-down while the subtree is still whole.
    if (go->activeInHierarchy_) {
        go->activeInHierarchy_ = false;
        go->RunDisableHooks();
        // This is a copy, so no view is held and the list is not busy while the hooks run.
        std::vector<Transform*> stack = go->transform_->children();
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* child = t->gameObject();
            if (child->activeInHierarchy_) {
                child->activeInHierarchy_ = false;
                child->RunDisableHooks();
            }
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    // Children are freed first, then this object.
    std::vector<Transform*> kids = go->transform_->children();
    // Each child takes itself out of the parent's list as it is freed, so the loop runs over a
    // copy, last child first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) Free((*it)->gameObject());

    for (auto& c : go->components_) {
        if (c->awakened_) detail::RunHook(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        Routines::StopAll(c.get());
    }
    Routines::StopAll(go);
    Tweens::Kill(go);

    if (Transform* p = go->transform_->parent_) {
        auto& list = p->children_;
        list.erase(std::remove(list.begin(), list.end(), go->transform_), list.end());
        go->transform_->parent_ = nullptr;
    } else if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    // The update slots must be blanked before the erase below, or the update list would keep
    // pointers to freed components. Nothing may touch go after that erase.
    for (auto& c : go->components_) FreeComponent(c.get());
    objects_.erase(go->instanceId());  // frees the object and its components
}

void World::FreeComponent(Component* c) {
    // Transforms were never registered, and comparing the slot with c keeps another component's
    // entry from being wiped. Blanking rather than erasing leaves the slots stored in other
    // components right.
    if (c->updateIndex_ >= 0 && static_cast<size_t>(c->updateIndex_) < updateList_.size() &&
        updateList_[static_cast<size_t>(c->updateIndex_)] == c) {
        updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
        ++freedInList_;
    }
    c->updateIndex_ = -1;
}

void World::Compact() {
    std::vector<Component*> kept;
    kept.reserve(updateList_.size() - freedInList_);
    for (Component* c : updateList_) {
        if (!c) continue;
        // Order is kept and the stored slot follows the move: A, null, B becomes A at 0 and B at
        // 1.
        c->updateIndex_ = static_cast<int>(kept.size());
        kept.push_back(c);
    }
    updateList_.swap(kept);
    freedInList_ = 0;
}

void World::Clear() {
    Routines::Clear();
    Tweens::Clear();
    startQueue_.clear();
    destroyQueue_.clear();
    // Free without hooks: this is a shut-down, not a game event.
    objects_.clear();
    updateList_.clear();
    freedInList_ = 0;
    // The old scenes still list pointers to the objects just destroyed, so both are replaced with
    // empty ones.
    active_ = std::make_unique<Scene>("Untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

void World::LinkDetached(GameObject* child, GameObject* parent) {
    ENGINE_ASSERT(!child->scene_ && !child->transform_->parent_,
                  "only a detached root can be linked");
    Transform::RefuseIfBusy(parent->transform_, child->transform_, "is linked under a parent");
    // Only the link is made here; the scene and activity of the tree are settled when
    // PlaceDetached handles its root.
    child->transform_->parent_ = parent->transform_;
    parent->transform_->children_.push_back(child->transform_);
}

void World::PlaceDetached(GameObject* root, Transform* parent, Scene* scene,
                          bool worldPositionStays) {
    if (parent) {
        // A detached root has no scene: SetParent moves the subtree into the parent's scene.
        root->transform_->SetParent(parent, worldPositionStays);
        return;
    }
    if (!scene) return;
    root->SetSceneOfTree(scene);
    scene->roots_.push_back(root);
    root->UpdateActiveInHierarchy(true);
}

void World::SetLoaded(Component* c, const std::string& typeName, bool enabled) {
    c->typeName_ = typeName;
    c->enabled_ = enabled;
}

void World::SetActiveRaw(GameObject* go, bool activeSelf) {
    go->activeSelf_ = activeSelf;
}

void World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    // Objects point to their scene by a bare pointer, which would dangle once the old scene is
    // freed by the assignment.
    ENGINE_ASSERT(active_->roots_.empty(), "the old scene still has objects");
    active_ = std::move(scene);
}

}  // namespace engine
