#pragma once
// UIEvent: the callbacks of a UI element (a button's onClick, a toggle's onValueChanged, an
// event-trigger entry): a Signal.

#include "platform/engine/core/Signal.h"

namespace engine {

template <class... Args>
using UIEvent = Signal<Args...>;

}  // namespace engine
