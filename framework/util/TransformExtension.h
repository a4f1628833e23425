#pragma once
// Part lookup by name and tree helpers used by every screen and controller.

#include <string_view>

namespace engine {
class Transform;
}

namespace BeatFramework {

class TransformExtension {
public:
    /// The first object below `parent` named exactly `objectname`: the direct children first,
    /// then the whole subtree of each child in child order. `parent` itself is never tested.
    /// nullptr when there is none or no parent.
    static engine::Transform* FindTransformRecursive(const engine::Transform* parent, std::string_view objectname);
    /// Requests destruction of every child of `origin`, from the last to the first.
    static void ClearChilds(engine::Transform* origin);
};

}  // namespace BeatFramework
