/*
 * Keeps the screen settings in one shared state that starts as a 1080 x 2520 phone. The setters
 * just store values, so a change reaches other code when that code next reads it.
 */
#include "platform/engine/render/Screen.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1080;
    int height = 2520;
    Rect safe{};
    bool hasSafe = false;
    int fps = 60;
    bool full = false;
    // A 6.5-inch phone of 1080 x 2520 pixels has about 420 pixels per inch.
    float dpi = 420.f;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
Rect Screen::safeArea() {
    // The fallback is built from the current size, so it follows later SetSize calls, while an
    // area that was set stays as given.
    if (S().hasSafe) return S().safe;
    return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Screen::SetSize(int width, int height) {
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
void Screen::SetSafeArea(Rect area) {
    // One side of 0 or less is enough to reset the area.
    S().hasSafe = area.width > 0 && area.height > 0;
    S().safe = area;
}
int Screen::targetFrameRate() {
    return S().fps;
}
void Screen::SetTargetFrameRate(int fps) {
    S().fps = fps;
}
bool Screen::fullScreen() {
    return S().full;
}
void Screen::SetFullScreen(bool on) {
    S().full = on;
}
float Screen::dpi() {
    return S().dpi;
}
void Screen::SetDpi(float dpi) {
    S().dpi = dpi > 0 ? dpi : 0.f;
}

}  // namespace engine
