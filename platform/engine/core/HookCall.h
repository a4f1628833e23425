#pragma once
// Running a component's hook: hooks run game code, so an exception is logged with the hook,
// the object and the component type, and does not stop the frame.

#include <exception>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Log.h"

namespace engine::detail {

template <class Fn>
void RunHook(Component* c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{} of '{}' ({}) failed: {}", hook, c->name(), c->typeName(), e.what());
    }
}

}  // namespace engine::detail
