#pragma once
// EventTrigger: pointer-event callbacks set up in code. It holds a list of entries, each an
// event type with a list of callbacks; when the event reaches the object every entry of that
// type runs, in list order. Entries are only appended (two entries of one type both run).
// An event type without an entry passes on up the parent chain, so a trigger with only a
// PointerDown entry inside a scroll list does not take the list's drags.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/UIEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    using TriggerEvent = UIEvent<PointerEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    std::vector<Entry> triggers;

    /// Appends an entry of `type` holding `fn`; returns the entry.
    Entry& AddEntry(EventTriggerType type, TriggerEvent::Callback fn);

    bool WantsEvent(EventTriggerType type) const override;
    void OnPointerEnter(PointerEventData& d) override { Run(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Run(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Run(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Run(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Run(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Run(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Run(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Run(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Run(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Run(EventTriggerType::Drop, d); }

private:
    void Run(EventTriggerType type, PointerEventData& data);
};

}  // namespace engine
