#pragma once
// Flat colour rectangles in screen pixels, for what the service stand-ins draw over the app
// (test ads, system dialogs).

#include "platform/engine/core/Math.h"

namespace engine {
class DrawList;
}

namespace sdk {

/// Adds a flat colour rectangle given in screen pixels (lower-left origin) to a pass drawn with
/// the identity matrix in output pixels (top-left origin).
void AddScreenRect(engine::DrawList& list, engine::Rect screen, engine::Color color);

}  // namespace sdk
