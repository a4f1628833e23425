#pragma once
// WorldPointer: pointer events on world colliders, for touch 0 (the mouse), at step 6 of the
// frame after the UI has had the touch.
//
// The collider under the touch receives, on the enabled components of its object:
//   OnMouseDown when the touch begins over it; OnMouseDrag every later frame while it is held;
//   OnMouseUp when it is released (wherever), then OnMouseUpAsButton when released over the
//   same collider; OnMouseEnter / OnMouseExit as the touch comes over it and leaves it (also
//   when the touch ends).
// A touch over the UI (EventSystem::IsPointerOverGameObject) presses no collider: no down,
// and a release over the UI is no button press. Enter and exit follow the touch wherever it
// is, UI or not, as the engine the game was made for sends them: a beat dragged from the UI
// bar lights the slot under the finger although the dragged picture lies under it too.
//
// Top-most collider: the one whose picture draws last. A collider's place in the drawing is
// that of a renderer on its own object, else of the nearest sorting group on it or a parent,
// else the "Default" layer at order 0 and its own z; ties go to the nearer z (smaller), then
// to the collider created last. Objects on layer 2 ("Ignore Raycast") are never hit.

#include <functional>

#include "platform/engine/core/Math.h"

namespace engine {

class Collider2D;

class WorldPointer {
public:
    /// Step 6 of the frame: sends this frame's pointer events.
    static void Dispatch();
    /// The collider that would receive a touch at a screen point (pixels, lower-left
    /// origin), ignoring the UI; nullptr when none or without a camera.
    static Collider2D* Pick(Vec2 screenPoint);
    /// Replaces the "is this touch over the UI" question (finger id, -1 for touch 0); an empty
    /// function restores EventSystem::IsPointerOverGameObject.
    static void SetOverUiQuery(std::function<bool(int fingerId)> query);
    /// Forgets the press and the hover (engine start).
    static void Reset();
};

/// Hooks the world pointer into the frame (step 6); call after the UI registered its own.
void StartWorldPointer();

}  // namespace engine
