#pragma once
// RenderModelTo2D: a developer's capture tool, not part of the game's flow. It saves what a
// camera renders into a render texture as PNG images under the data folder P
// (Application::persistentDataPath):
//   a picture of a model          P/RenderModel/<filename>.png            (StartRender)
//   the frames of an animation    P/RenderModel/<filename>/frame_<n>.png  (between the
//                                 animation events StartRenderAnimEvent and EndRenderAnimEvent)
//   one picture per Looper level  P/RenderLevels/<level object's name>.png (RenderAllLevel)
// Names go into paths as they stand, so a name that could leave its folder (empty, "." or "..",
// or holding "/", "\", ":" or a control character) is refused with an error line and nothing is
// written. A write that fails is logged with the file and reported to the caller.
//
// Set-up: `_renderTexture` (its size is the size of every picture), or `captureCamera` with
// `textureWidth` x `textureHeight`, from which Awake makes the render texture and aims the
// camera at it.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class Camera;
class RenderTexture;
class Transform;
}  // namespace engine

namespace BeatFramework {

class RenderModelTo2D : public engine::Component {
public:
    static constexpr const char* kSinglePattern = "/RenderModel/{0}.png";
    static constexpr const char* kFramePattern = "/RenderModel/{0}/frame_{1}.png";
    static constexpr const char* kLevelFolder = "/RenderLevels/";

    /// The picture captured; its size is the size of every image.
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    /// The name put into the file paths.
    std::string filename;
    /// The current path pattern.
    std::string PathSave;
    /// The number of the next frame of a sequence (never reset).
    int cntFrame = 0;
    /// Frame recording on or off.
    bool isRendering = false;
    /// Its direct children are Looper level objects.
    engine::Ref<engine::Transform> trContainLevel;

    /// Set-up without a render texture: the camera to aim at a new one of this size (pixels).
    engine::Ref<engine::Camera> captureCamera;
    int textureWidth = 512;
    int textureHeight = 512;

    void Awake() override;
    void LateUpdate() override;

    /// Captures the render texture into P/RenderModel/<filename>.png; false (logged) when the
    /// name is refused, nothing can be captured or the file cannot be written.
    bool StartRender();
    /// Frame recording on / off (called by an animation clip at its start and end).
    void StartRenderAnimEvent();
    void EndRenderAnimEvent();
    /// Prepares every level's orbits (start markers hidden, tubes equally thick) and starts the
    /// capture of one picture per level, each taken with only that level active; the last
    /// level stays the only active one. Nothing without a level container or levels.
    void RenderAllLevel();
    /// Calls `callback` once at the end of the current frame.
    void WaitEndOfFrame(std::function<void()> callback);

    /// The file of the single picture, of frame `frame`, of level `levelName`; "" (logged) for
    /// a refused name.
    std::string SinglePicturePath() const;
    std::string FramePath(int frame) const;
    std::string LevelPath(const std::string& levelName) const;

private:
    engine::Routine ieRenderLevels();
    /// Captures the render texture and writes it to `path`; false (logged) on failure.
    bool Capture(const std::string& path);
};

}  // namespace BeatFramework
