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
    /// Deepest chain of files a build goes through: a scene or prefab that includes a prefab
    /// that includes another, and so on. A longer chain, or one that comes back to a file it
    /// passed, is refused with the chain in the message.
    static constexpr int kMaxNesting = 16;

    /// Builds a detached tree (no scene, no hooks) from a prefab node; nullptr on any error,
    /// every error logged with `where` and the object path, the first one put in `error`.
    static GameObject* BuildDetached(const Value& node, const std::string& where,
                                     std::string* error = nullptr);
    /// Clones a tree into a detached copy (no hooks); references inside are remapped.
    static GameObject* CloneDetached(const GameObject* original);
    /// Builds the scene "Scenes/<name>" into `scene`; false when it is missing or malformed,
    /// with the first problem in `error` (every problem inside the file is logged).
    static bool BuildScene(const std::string& name, Scene& scene, std::string* error = nullptr);
    /// Registers the engine's scene builder with the scene manager.
    static void Install();
    /// Forgets every loaded template (their objects are freed with the world).
    static void ClearCache();
};

}  // namespace engine
