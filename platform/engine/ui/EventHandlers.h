#pragma once
// The pointer-event handler interfaces. A component that implements one of them receives
// that event when the event system routes it to its object: an event goes to the first object
// up the parent chain (from the UI element under the pointer) that has an active, enabled
// component implementing the interface and wanting the event.

#include "platform/engine/ui/PointerEventData.h"

namespace engine {

/// The event types, also the entry types of an EventTrigger.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel,
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    /// False makes the event pass on up the chain (an event trigger without an entry for it).
    virtual bool WantsEvent(EventTriggerType) const { return true; }
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::PointerEnter;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::PointerExit;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::PointerDown;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::PointerUp;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::PointerClick;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// Told when a press lands under a drag handler, before any drag begins (a scroll list stops).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::InitializePotentialDrag;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::BeginDrag;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
/// The drag handler: the object that receives BeginDrag, Drag and EndDrag is the first one up
/// the chain that implements this interface.
class IDragHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::Drag;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::EndDrag;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
/// Told when a drag ends over this object.
class IDropHandler : public virtual IEventSystemHandler {
public:
    static constexpr EventTriggerType kType = EventTriggerType::Drop;
    virtual void OnDrop(PointerEventData& data) = 0;
};

}  // namespace engine
