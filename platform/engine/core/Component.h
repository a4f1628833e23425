#pragma once
// Component: a piece of behaviour or data on a game object, with the engine's hooks.
//
// Hook order for a component on an object that is (or becomes) active in the hierarchy:
//   Awake (once, when first active) -> OnEnable (each time it becomes active and enabled)
//   -> Start (once, at the start of the first frame after it became active and enabled)
//   -> Update / LateUpdate every frame -> OnDisable (each time it stops being active and enabled)
//   -> OnDestroy (once, when freed, if it was ever awake).
// Routines started on a component stop when it is disabled, deactivated or destroyed.

#include <string>

#include "platform/engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;

    /// Behaviour switch; a disabled component gets no Update and no pointer events.
    bool enabled() const { return enabled_; }
    /// Enables or disables; runs OnEnable / OnDisable when the object is active in hierarchy.
    void SetEnabled(bool on);
    /// Enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    /// `label` names it in error logs (a string literal; not null). A component that is not
    /// active starts nothing.
    RoutineHandle StartCoroutine(Routine routine, const char* label);
    /// Stops one routine of this component (a finished or foreign handle does nothing).
    void StopCoroutine(const RoutineHandle& handle);
    /// Stops every routine of this component.
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    // --- hooks (empty by default) ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// After the physics step, once per contact begin / end of a trigger collider.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    /// After the physics step: a solid contact began, held through a step, or ended.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    /// Pointer events on the object's 2D colliders (touch 0), outside the UI.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseDrag() {}
    /// The application gained or lost focus (window) or the harness says so.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The parent of this component's transform changed.
    virtual void OnTransformParentChanged() {}

    /// Registered type name (for serialization); empty for unregistered types.
    const std::string& typeName() const { return typeName_; }

private:
    friend class GameObject;
    friend class World;
    /// Awake once; then, while enabled and active in the hierarchy, OnEnable (once until the
    /// next OnDisable) and a place in the Start queue.
    void RunEnableHooks();
    /// OnDisable when OnEnable ran, then stops this component's routines.
    void RunDisableHooks();

    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool inStartQueue_ = false;
    int updateIndex_ = -1;
};

}  // namespace engine

#include "platform/engine/core/GameObject.h"
