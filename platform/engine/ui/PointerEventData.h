#pragma once
// PointerEventData: what the event system tells a handler about one pointer (a touch; the
// mouse is touch 0). Positions are screen pixels with the origin at the lower-left corner.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Math.h"

namespace engine {

class PointerEventData {
public:
    /// Finger id of the touch (0: the mouse or the first finger).
    int pointerId = 0;
    /// Where the pointer is now, screen pixels.
    Vec2 position;
    /// Movement since the last frame, screen pixels.
    Vec2 delta;
    /// Where the pointer went down, screen pixels.
    Vec2 pressPosition;
    /// The top-most UI object under the pointer now (null over nothing).
    Ref<GameObject> pointerCurrentRaycast;
    /// The object the pointer went down on (the raycast hit, before bubbling).
    Ref<GameObject> rawPointerPress;
    /// The object that received the down event (null when none handled it or a drag began).
    Ref<GameObject> pointerPress;
    /// The object that receives the drag events (null when none handles them).
    Ref<GameObject> pointerDrag;
    /// The object the pointer is over for enter/exit purposes.
    Ref<GameObject> pointerEnter;
    /// A drag began (the pointer moved past the drag threshold while down).
    bool dragging = false;
    /// The release will count as a click (no drag has begun).
    bool eligibleForClick = false;
    /// Real time of the last click, seconds, and how many clicks came in a row.
    double clickTime = 0.0;
    int clickCount = 0;
    /// Set by a handler that consumed the event (informational).
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
