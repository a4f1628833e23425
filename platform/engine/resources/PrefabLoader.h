#pragma once
// Turns prefab and scene files into objects, and clones object trees (Instantiate).

#include <string>

#include "platform/engine/resources/Value.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class PrefabLoader {
public:
    /// Builds a detached tree (no scene, no hooks) from a prefab node; nullptr on any error,
    /// every error logged with `where` and the object path.
    static GameObject* BuildDetached(const Value& node, const std::string& where);
    /// Clones a tree into a detached copy (no hooks); references inside are remapped.
    static GameObject* CloneDetached(const GameObject* original);
    /// Builds the scene "Scenes/<name>" into `scene`; false when it is missing or malformed.
    static bool BuildScene(const std::string& name, Scene& scene);
    /// Registers the engine's scene builder with the scene manager.
    static void Install();
    /// Forgets every loaded template (their objects are freed with the world).
    static void ClearCache();
};

}  // namespace engine
