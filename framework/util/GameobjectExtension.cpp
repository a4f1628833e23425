/*
 * Attaches a pointer callback to an object, adding an EventTrigger only when it has none, so that
 * entries for several events share one component. A null object is ignored.
 */
#include "framework/util/GameobjectExtension.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/EventTrigger.h"

namespace BeatFramework {

void GameobjectExtension::AddEventTriggerEvent(
    engine::GameObject* origin, engine::EventTriggerType eventTriggerType,
    std::function<void(engine::PointerEventData&)> callback) {
    if (!origin) return;
    auto* trigger = origin->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = origin->AddComponent<engine::EventTrigger>();
    trigger->AddEntry(eventTriggerType, std::move(callback));
}

}  // namespace BeatFramework
