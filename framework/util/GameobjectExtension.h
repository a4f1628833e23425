#pragma once
// Helpers on game objects: pointer-event entries and the removal of components.

#include <functional>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {
struct PointerEventData;
}  // namespace engine

namespace BeatFramework {

class GameobjectExtension {
public:
    /// Takes the object's pointer-event trigger (adding one when it has none) and appends an
    /// entry for `eventTriggerType` holding `callback`. Every call appends a further entry.
    static void AddEventTriggerEvent(engine::GameObject* origin,
                                     engine::EventTriggerType eventTriggerType,
                                     std::function<void(engine::PointerEventData&)> callback);

    /// Destroys (at the end of the frame) the object's own first component of type T, if any.
    template <class T>
    static void RemoveComponent(engine::GameObject* origin) {
        if (!origin) return;
        if (T* c = origin->GetComponent<T>()) engine::GameObject::Destroy(c);
    }
    /// Destroys every component of type T on the object.
    template <class T>
    static void RemoveComponents(engine::GameObject* origin) {
        if (!origin) return;
        for (T* c : origin->GetComponents<T>()) engine::GameObject::Destroy(c);
    }
    /// Destroys the first component of type T on the object or its active descendants, if any.
    template <class T>
    static void RemoveComponentInchildren(engine::GameObject* origin) {
        if (!origin) return;
        if (T* c = origin->GetComponentInChildren<T>()) engine::GameObject::Destroy(c);
    }
    /// Destroys every component of type T on the object and its active descendants.
    template <class T>
    static void RemoveComponentsInchildren(engine::GameObject* origin) {
        if (!origin) return;
        for (T* c : origin->GetComponentsInChildren<T>()) engine::GameObject::Destroy(c);
    }
};

}  // namespace BeatFramework
