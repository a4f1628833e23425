#pragma once
// Finding the Clicker's screens the way a player sees them: the shown screen of a kind on a
// canvas, and whether a part of a chooser button is shown.

#include <string_view>

#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace clickertest {

/// The first shown child of the canvas at `canvasPath` that carries a T, or null.
template <class T>
T* Shown(std::string_view canvasPath) {
    engine::GameObject* canvas = engine::Harness::Find(canvasPath);
    if (!canvas) return nullptr;
    for (engine::Transform* child : canvas->transform()->children()) {
        T* screen = child->gameObject()->GetComponent<T>();
        if (screen && child->gameObject()->activeInHierarchy()) return screen;
    }
    return nullptr;
}

/// Whether the direct child `part` of the object of `component` is shown.
template <class C>
bool MarkShown(const C* component, std::string_view part) {
    if (!component) return false;
    for (engine::Transform* child : component->transform()->children())
        if (child->gameObject()->name() == part) return child->gameObject()->activeSelf();
    return false;
}

}  // namespace clickertest
