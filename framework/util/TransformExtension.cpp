#include "framework/util/TransformExtension.h"

#include "platform/engine/core/GameObject.h"

namespace BeatFramework {

engine::Transform* TransformExtension::FindTransformRecursive(const engine::Transform* parent,
                                                              std::string_view objectname) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children())
        if (child->gameObject()->name() == objectname) return child;
    for (engine::Transform* child : parent->children())
        if (engine::Transform* found = FindTransformRecursive(child, objectname)) return found;
    return nullptr;
}

void TransformExtension::ClearChilds(engine::Transform* origin) {
    if (!origin) return;
    const auto& kids = origin->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) engine::GameObject::Destroy((*it)->gameObject());
}

}  // namespace BeatFramework
