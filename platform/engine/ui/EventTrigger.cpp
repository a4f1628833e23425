#include "platform/engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type, TriggerEvent::Callback fn) {
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(e));
    return triggers.back();
}

bool EventTrigger::WantsEvent(EventTriggerType type) const {
    for (const Entry& e : triggers)
        if (e.eventID == type) return true;
    return false;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
    // A callback may append entries: walk by index over the entries present now.
    size_t n = triggers.size();
    for (size_t i = 0; i < n && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        TriggerEvent ev = triggers[i].callback;  // the entry may move if the list grows
        ev.Invoke(data);
    }
}

}  // namespace engine
