#pragma once
// Helpers on game objects.

#include <functional>

#include "platform/engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
struct PointerEventData;
}  // namespace engine

namespace BeatFramework {

class GameobjectExtension {
public:
    /// Takes the object's pointer-event trigger (adding one when it has none) and appends an
    /// entry for `eventTriggerType` holding `callback`. Every call appends a further entry.
    static void AddEventTriggerEvent(engine::GameObject* origin, engine::EventTriggerType eventTriggerType,
                                     std::function<void(engine::PointerEventData&)> callback);
};

}  // namespace BeatFramework
