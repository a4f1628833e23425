#pragma once
// Screen: the size of the output in pixels and the safe area (the part clear of cut-outs),
// in pixels with the origin at the lower-left corner. Headless both are settable.

#include "platform/engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    /// The safe area; the whole screen unless set.
    static Rect safeArea();
    /// Sets the screen size (the render device follows at the next frame headless).
    static void SetSize(int width, int height);
    /// Sets the safe area in pixels (lower-left origin). A zero-sized rect resets it.
    static void SetSafeArea(Rect area);
    /// Target frame rate asked for by the game (the window paces to it; headless ignores it).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool fullScreen();
    static void SetFullScreen(bool on);
    /// Pixels per inch of the device; 0 when unknown.
    static float dpi();
    /// Sets the pixels per inch (values of 0 or less mean unknown).
    static void SetDpi(float dpi);
};

}  // namespace engine
