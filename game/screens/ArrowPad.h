#pragma once
// The four-way pad of the minigames: its buttons "right", "left", "up" and "down", and the
// keyboard's arrow keys.

#include <functional>
#include <initializer_list>
#include <optional>

#include "framework/core/DirectionType.h"

namespace engine {
class Transform;
}

/// Sends a click on each button "right", "left", "up", "down" under `pad` to `onArrow` with
/// its direction; a missing pad or button is logged by name and left unbound.
void BindArrowPad(engine::Transform* pad, const std::function<void(DirectionType)>& onArrow);
/// The first direction of `order` whose arrow key went down this frame; empty when none did.
std::optional<DirectionType> ArrowKeyDown(std::initializer_list<DirectionType> order);
