#pragma once
// EventSystem: routes touches to the UI (step 6 of the frame, before the world's pointer
// events). For each touch (the mouse is touch 0) the raycast finds the top-most UI graphic
// under it, and:
//   - down: PointerDown goes to the first handler up the parent chain from that graphic (the
//     first click handler when no object takes the down); the first drag handler up the chain
//     is told InitializePotentialDrag;
//   - moving past the drag threshold (10 px on a screen 1080 px wide, in proportion on
//     others) sends BeginDrag, then Drag on every move, to that drag handler; a press taken by
//     another object gets PointerUp then and will not click (a drag on a button inside a
//     scroll list scrolls the list);
//   - release: PointerUp to the object that took the down, PointerClick to it when the
//     release is over an object whose click handler is that same object and no drag began;
//     Drop to the handler under the pointer and EndDrag after a drag;
//   - enter and exit follow the object under the touch; a lifted touch exits.
// The layout of every canvas is rebuilt before the raycasts.

#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    /// True when the touch (finger id; -1: the mouse, touch 0) is over a UI graphic that
    /// receives raycasts: as seen by this frame's dispatch for a touch that is down (or went up
    /// this frame); for the mouse with no button down, at its current position.
    static bool IsPointerOverGameObject(int fingerId = -1);
    /// The top-most raycast-target UI object at a screen point (pixels, lower-left origin), or
    /// nullptr.
    static GameObject* Raycast(Vec2 screenPoint);
    /// Every raycast-target UI object at a screen point, top-most first.
    static std::vector<GameObject*> RaycastAll(Vec2 screenPoint);
    /// Pixels a pointer must move from its press before a drag begins.
    static float dragThreshold();

    /// The frame hook: dispatches this frame's touches.
    static void Process();
    /// Forgets every pointer's state (engine shut-down).
    static void Reset();
};

}  // namespace engine
