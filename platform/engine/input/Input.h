#pragma once
// Input: touches, the mouse (touch 0) and keys, sampled once per frame.
//
// Screen positions are pixels with the origin at the lower-left corner. The mouse's left
// button is touch 0 (finger id 0); SDL finger events are further touches. "Down this frame"
// and "up this frame" hold for the frame in which the change was seen. The harness injects
// pointer and key changes through the same path as the platform's events.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Escape,
    Space,
    Return,
    Backspace
};

class Input {
public:
    /// Touches down (or ended) this frame, in the order they began.
    static int touchCount();
    static Touch GetTouch(int index);
    /// Left button (touch 0) held, pressed this frame, released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The platform's back action (Escape on the desktop).
    static bool backPressed() { return GetKeyDown(KeyCode::Escape); }

    // --- a system window over the app ---
    /// While a system window (a dialog of the phone) covers the app, the app sees no touches
    /// and no button; the window reads the pointer through the System* queries. Keys pass.
    static void SetCovered(bool covered);
    static bool covered();
    /// Touch 0 released this frame, and the pointer's position, covered or not.
    static bool SystemPointerUp();
    static Vec2 SystemPointerPosition();

    // --- views of the system over parts of the app (ads) ---
    /// Sets the parts of the screen that views of the system stand on (ads drawn over the
    /// app): a touch that begins where `covers` answers true belongs to the system for its
    /// whole life, and the app sees none of it (no touch, no button). While a system window
    /// covers the app (SetCovered) the window takes every touch instead. Empty: no such views.
    static void SetSystemRegion(std::function<bool(Vec2)> covers);
    /// True when a touch beginning at `screen` now would belong to the system region.
    static bool InSystemRegion(Vec2 screen);
    /// Where a touch of the system region ended this frame, if one did.
    static std::optional<Vec2> SystemRegionRelease();

    // --- fed by the platform layer or the harness ---
    static void HandleEvent(const SDL_Event& e, int windowWidth, int windowHeight);
    /// A pointer (finger id) pressed, moved or released at a screen point (lower-left origin).
    static void InjectPointer(int fingerId, Vec2 position, bool down);
    static void InjectPointerMove(int fingerId, Vec2 position);
    static void InjectKey(KeyCode key, bool down);
    /// Starts a frame: applies the changes seen since the last frame.
    static void BeginFrame();
    /// Ends a frame: ended touches are dropped, "this frame" flags clear.
    static void EndFrame();
    static void Reset();
};

}  // namespace engine
