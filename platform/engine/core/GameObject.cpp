/*
 * Creates, finds and activates game objects and moves them between scenes. An activity change
 * starts in SetActive, is worked out by UpdateActiveInHierarchy, runs the hooks of the object's
 * own components and then descends to the children. Searches share one walk over the active
 * objects, while creation and destruction go through the World.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/HookCall.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/World.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Tween.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, bool rect) {
    return World::Get().NewObject(std::move(name), rect, SceneManager::GetActiveScene());
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    GameObject* go = Create(std::move(name), rect);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, bool runHooks) {
    Component* raw = c.get();
    // The back pointer, the list entry and the registration come before the hooks, because Awake
    // may already use the object or look up its components.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    World::Get().Register(raw);
    if (runHooks && activeInHierarchy_) raw->RunEnableHooks();
    return raw;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    // A root has no parent to ask, so being in a scene counts as an active parent.
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : scene_ != nullptr;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && scene_ != nullptr && !destroying_;
    // Unchanged state ends the descent, since children depend on this object only through this
    // value. A child that is itself switched off thus shields its subtree when the parent toggles.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, so that they read the new state.
    activeInHierarchy_ = now;
    if (now)
        RunEnableHooks();
    else
        RunDisableHooks();
    // A hook may have switched this object again; the children follow what holds now.
    std::vector<Transform*> kids = transform_->children();
    // Walks a copy, as hooks may reparent children meanwhile; one that now has another parent is
    // skipped.
    for (Transform* child : kids) {
        if (child->parent() != transform_) continue;
        child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

void GameObject::RunEnableHooks() {
    // Indexed with the size read anew each time, because a hook may add components and reallocate
    // the vector. A component added this way has already run its hooks, and its flags make the
    // second call harmless.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isDestroying()) continue;
        c->RunEnableHooks();
        if (!activeInHierarchy_) return;  // a hook switched the object off
    }
}

void GameObject::RunDisableHooks() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDisableHooks();
    Routines::StopAll(this);
}

namespace {

// Visits the active objects of the loaded scene, then of the persistent one: roots in order,
// each depth-first. The visitor returns true to stop.
template <class Visit>
void VisitActive(Visit&& visit) {
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        std::vector<Transform*> stack;
        // Pushed in reverse so the first root is popped first: with roots A and B, A and its whole
        // subtree come before B.
        for (auto it = s->roots().rbegin(); it != s->roots().rend(); ++it)
            stack.push_back((*it)->transform());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t->gameObject();
            // Skips the whole subtree, as nothing below an inactive object can be active.
            if (!go->activeInHierarchy()) continue;
            if (visit(go)) return;
            const auto& ch = t->children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
        }
    }
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitActive([&](GameObject* go) {
        if (go->name() != name || go->isDestroying()) return false;
        found = go;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitActive([&](GameObject* go) {
        if (go->tag() == tag) out.push_back(go);
        // Returning false keeps the walk going, so all matches are collected.
        return false;
    });
    return out;
}

void GameObject::Destroy(Object* obj) {
    if (!obj) return;
    World::Get().QueueDestroy(obj);
}

void GameObject::DestroyImmediate(Object* obj) {
    if (!obj) return;
    World::Get().DestroyNow(obj);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->scene_) return;
    // Scene lists hold roots, so calling this on a child moves the entire tree it belongs to.
    Transform* root = obj->transform_->root();
    GameObject* top = root->gameObject();
    Scene* persistent = SceneManager::PersistentScene();
    // Returning here keeps a repeated call from listing the root twice.
    if (top->scene_ == persistent) return;
    auto& roots = top->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), top), roots.end());
    persistent->roots_.push_back(top);
    top->SetSceneOfTree(persistent);
}

void GameObject::SetSceneOfTree(Scene* scene) {
    std::vector<Transform*> stack{transform_};
    // Visiting order does not matter, since every node gets the same scene; no hooks run.
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = scene;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

}  // namespace engine
