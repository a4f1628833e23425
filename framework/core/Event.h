#pragma once
// Event<Args...>: the multicast callbacks of the shared game events, the engine's Signal.
// Subscribers are called in the order they subscribed; a subscription returns a token that
// removes it.

#include "platform/engine/core/Signal.h"

namespace BeatFramework {

using EventToken = engine::ListenerToken;

template <class... Args>
using Event = engine::Signal<Args...>;

}  // namespace BeatFramework
