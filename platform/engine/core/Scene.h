#pragma once
// Scenes: named sets of root objects. One scene is loaded at a time, plus the persistent
// scene that holds every object marked to survive loads. Loading a scene by name replaces
// the current one at the end of the frame: its objects are destroyed (persistent ones stay),
// and the scene file "Scenes/<name>" is instantiated.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    /// Root objects in order (the order a scene file lists them, then creation order).
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::vector<GameObject*> roots_;
};

/// A scene load that failed: the scene's name and its first problem.
struct SceneLoadFailure {
    std::string name;
    std::string error;
};

/// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.f;
    /// The scene could not be loaded (isDone is set too); `error` names the first problem.
    bool failed = false;
    std::string error;
};

class SceneManager {
public:
    /// The scene new objects go to.
    static Scene* GetActiveScene();
    /// The persistent scene (objects marked to survive loads).
    static Scene* PersistentScene();
    /// Replaces the active scene with "Scenes/<name>" at the end of this frame. An unknown
    /// scene is logged and nothing changes; a malformed one leaves the active scene empty.
    /// Either way the operation reports the failure and the failure handler is called.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Same as LoadSceneAsync; the game reads no progress.
    static void LoadScene(const std::string& name) { LoadSceneAsync(name); }

    /// Builds a scene from its file; false with the first problem in `error`. Set by the
    /// resource module at start.
    using SceneBuilder =
        std::function<bool(const std::string& name, Scene& into, std::string& error)>;
    using SceneExists = std::function<bool(const std::string& name)>;
    static void SetSceneBuilder(SceneBuilder builder, SceneExists exists);
    /// Called, after the failure was logged, when a scene cannot be loaded; it may load
    /// another scene (at the end of the next frame). Set by the game; one at a time.
    using LoadFailedHandler =
        std::function<void(const std::string& name, const std::string& error)>;
    static void SetLoadFailedHandler(LoadFailedHandler handler);
    /// The last scene load that failed since the engine started, if any.
    static const std::optional<SceneLoadFailure>& lastFailure();
    /// Forgets pending loads, the failure handler and the last failure (engine start).
    static void Reset();
    /// Called by the frame loop at the end of the frame, after destroyed objects are freed.
    static void ProcessPendingLoads();
};

}  // namespace engine
