/*
 * Converts a rectangle from a lower-left to a top-left origin and adds it to a draw list as one
 * untextured quad.
 */
#include "platform/sdk/common/ScreenRect.h"

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Screen.h"

namespace sdk {

void AddScreenRect(engine::DrawList& list, engine::Rect r, engine::Color color) {
    // With h = 1000, a rectangle at y 100 and 50 high spans output rows 850 to 900.
    const float h = static_cast<float>(engine::Screen::height());
    // Output pixels: y grows downwards. Corners lower-left, upper-left, upper-right, lower-right.
    const engine::Vec3 corners[4] = {{r.x, h - r.y, 0.f},
                                     {r.x, h - (r.y + r.height), 0.f},
                                     {r.x + r.width, h - (r.y + r.height), 0.f},
                                     {r.x + r.width, h - r.y, 0.f}};
    const engine::Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.AddQuad(nullptr, corners, uv, color);
}

}  // namespace sdk
