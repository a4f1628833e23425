#pragma once
// EventSystem: routes touches to the UI. Each frame (step 6) the top-most UI element under
// each touch receives pointer events (down, up, click, enter, exit, begin drag, drag, end
// drag), bubbling up to the first parent that handles them. Touches over the UI do not
// reach world colliders.

namespace engine {

class EventSystem {
public:
    /// True when the touch (finger id; -1: the mouse, touch 0) is over a UI element that
    /// receives raycasts.
    static bool IsPointerOverGameObject(int fingerId = -1);
};

}  // namespace engine
