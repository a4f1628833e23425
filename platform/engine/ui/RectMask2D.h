#pragma once
// RectMask2D: clips everything below its object to its rectangle (axis-aligned in canvas
// space), for drawing and for the raycast. Nested masks intersect.

#include "platform/engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
