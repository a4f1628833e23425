#pragma once
// GameObject: a named node of the scene tree carrying a Transform (or RectTransform) and
// components. Game objects are owned by the World; reach them through Ref<GameObject>.
//
// Index: creation and lookup | components | activation | destroy, clone, persist

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;

class GameObject final : public Object {
public:
    // --- creation and lookup ---
    /// Creates an active object at the root of the active scene. `rect` gives it a RectTransform.
    static GameObject* Create(std::string name, bool rect = false);
    /// Creates an object as a child of `parent` (local values zero, scale one).
    static GameObject* Create(std::string name, Transform* parent, bool rect = false);
    /// First active object with this exact name in the loaded scenes (roots in order, then
    /// depth-first), or nullptr.
    static GameObject* Find(std::string_view name);
    /// Active objects with this tag, in the same order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform* transform() const { return transform_; }
    /// The RectTransform, or nullptr for a plain transform.
    RectTransform* rectTransform() const;

    // --- components ---
    /// Adds a component of type T (default-constructed, or built from args). Runs Awake and
    /// OnEnable at once when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds an already constructed component (used by the prefab loader).
    Component* AttachComponent(std::unique_ptr<Component> c, bool runHooks = true);
    /// First component of type T (in component order), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
        return out;
    }
    /// This object's, then its children's depth-first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object's, then its parents'.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents, and placed in a scene (templates never are).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; runs the enable or disable hooks of the subtree.
    void SetActive(bool on);
    /// The scene the object lives in; nullptr for templates (loaded prefabs).
    Scene* scene() const { return scene_; }
    /// True for a template object held by the resource store.
    bool isTemplate() const { return scene_ == nullptr; }

    // --- destroy, clone, persist ---
    /// Requests destruction at the end of the frame (the subtree goes too). Null is ignored.
    static void Destroy(Object* obj);
    /// Destroys now; for tests and tools only (game code uses Destroy).
    static void DestroyImmediate(Object* obj);
    /// Clones `original` (a template or a live object) with its subtree and components'
    /// serialized fields, into the active scene; runs the creation hooks of the active parts.
    /// References inside the cloned tree point at the clones.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    /// Clones at a world position and rotation (degrees), at the root of the active scene.
    static GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation);
    /// Keeps the object (a root) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    GameObject() = default;

    void UpdateActiveInHierarchy(bool parentActive);
    /// Moves this object and its whole subtree to `scene` (the scene lists are not touched).
    void SetSceneOfTree(Scene* scene);
    void RunEnableHooks();
    void RunDisableHooks();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "platform/engine/core/Transform.h"
