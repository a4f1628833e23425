/*
 * Turns the contents of one render texture into PNG files. A single request, a per-frame recording
 * and a pass over the levels each build a path first and hand it to Capture, which reads the
 * texture, encodes it and writes the file. A refused name travels as an empty path, which Capture
 * answers with false. The level pass is spread over several frames, because a changed scene has to
 * be rendered before the texture shows it.
 */
#include "framework/util/RenderModelTo2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/util/FileUltil.h"
#include "framework/util/UltilsFuntion.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/spline/SplineTube.h"

namespace BeatFramework {
namespace {

// The tube's world half-width every orbit gets in the level pictures.
constexpr float kLevelTubeWorldRadius = 0.09f;

std::string DataFolder() {
    return engine::Application::persistentDataPath().string();
}

bool CheckName(const std::string& name, std::string_view what) {
    if (FileUltil::IsSafeFileName(name)) return true;
    engine::Log::Error(
        "capture: the {0} '{1}' cannot name a file (empty, '.', '..', or a '/', '\\', ':' or "
        "control character in it); nothing is written",
        what, name);
    return false;
}

}  // namespace

void RenderModelTo2D::Awake() {
    PathSave = kSinglePattern;
    // A render texture that is already set wins: no new one is made and the camera's target is
    // left alone. With neither texture nor camera, Capture fails later with an error line.
    if (!_renderTexture && captureCamera) {
        _renderTexture =
            std::make_shared<engine::RenderTexture>(textureWidth, textureHeight, "RenderModelTo2D");
        captureCamera->targetTexture = _renderTexture;
    }
}

std::string RenderModelTo2D::SinglePicturePath() const {
    if (!CheckName(filename, "file name")) return {};
    return DataFolder() + fmt::format(fmt::runtime(kSinglePattern), filename);
}

std::string RenderModelTo2D::FramePath(int frame) const {
    if (!CheckName(filename, "file name")) return {};
    // For the name "cat" and frame 7 this ends in /RenderModel/cat/frame_7.png, so each name has
    // its own folder.
    return DataFolder() + fmt::format(fmt::runtime(kFramePattern), filename, frame);
}

std::string RenderModelTo2D::LevelPath(const std::string& levelName) const {
    // The level's name is used as it stands (no pattern is applied to it).
    if (!CheckName(levelName, "level name")) return {};
    return DataFolder() + kLevelFolder + levelName + ".png";
}

bool RenderModelTo2D::Capture(const std::string& path) {
    // An empty path means the name was refused and logged already, so no second line is written
    // here.
    if (path.empty()) return false;
    if (!_renderTexture) {
        engine::Log::Error("capture: no render texture to capture into '{0}'", path);
        return false;
    }
    std::shared_ptr<engine::Texture> picture = UltilsFuntion::ToTexture2D(*_renderTexture);
    if (!picture) {
        engine::Log::Error("capture: '{0}' rendered nothing; '{1}' is not written",
                           _renderTexture->name(), path);
        return false;
    }
    const std::vector<uint8_t> png = picture->EncodeToPNG();
    if (png.empty()) return false;
    try {
        FileUltil::WriteFile(path, png, true);
    } catch (const std::runtime_error& e) {
        engine::Log::Error("capture: {0}", e.what());
        return false;
    }
    engine::Log::Debug("capture: saved '{0}'", path);
    return true;
}

bool RenderModelTo2D::StartRender() {
    PathSave = kSinglePattern;
    return Capture(SinglePicturePath());
}

void RenderModelTo2D::StartRenderAnimEvent() {
    isRendering = true;
}
void RenderModelTo2D::EndRenderAnimEvent() {
    isRendering = false;
}

void RenderModelTo2D::LateUpdate() {
    if (!isRendering) return;
    PathSave = kFramePattern;
    if (!Capture(FramePath(cntFrame))) {
        // A folder that cannot be written stays so: one error, not one per frame.
        engine::Log::Error("capture: frame recording stopped at frame {0}", cntFrame);
        isRendering = false;
        return;
    }
    // Counts saved frames only, which keeps the numbering without gaps: after frames 0 to 9 a
    // second recording starts at 10, and a number that failed is tried again.
    ++cntFrame;
}

void RenderModelTo2D::RenderAllLevel() {
    if (!trContainLevel || trContainLevel->childCount() == 0) return;
    // Switching parts and tubes off runs their hooks: every level of the tree is walked as a
    // snapshot.
    trContainLevel->ForEachChild([this](engine::Transform* level) {
        level->ForEachChild([this](engine::Transform* orbit) {
            orbit->ForEachChild([](engine::Transform* part) {
                if (part->gameObject()->name() == "pointStart")
                    part->gameObject()->SetActive(false);
            });
            auto* tube = orbit->gameObject()->GetComponent<engine::SplineTube>();
            if (!tube) return;
            const engine::Vec3 scale = orbit->lossyScale();
            // Dividing by the orbit's smaller scale cancels it: at scale 0.5 the local radius
            // becomes 0.18, which is 0.09 in the world. The absolute values keep the radius of a
            // mirrored orbit positive.
            const float smaller = std::min(std::fabs(scale.x), std::fabs(scale.y));
            // A flattened orbit cannot be drawn at any thickness: its radius stays.
            if (smaller > 0.f) tube->SetRadius(kLevelTubeWorldRadius / smaller);
            tube->SetEnabled(false);
            // The tube may be destroyed before the frame ends, so the callback holds a Ref and
            // tests it instead of keeping the bare pointer.
            engine::Ref<engine::SplineTube> handle(tube);
            WaitEndOfFrame([handle] {
                if (handle) handle->SetEnabled(true);
            });
        });
    });
    StartCoroutine(ieRenderLevels(), "ieRenderLevels");
}

engine::Routine RenderModelTo2D::ieRenderLevels() {
    // Two frames pass first, so the tubes that RenderAllLevel switched off are on again before the
    // first picture.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    for (int i = 0; trContainLevel && i < trContainLevel->childCount(); ++i) {
        trContainLevel->ForEachChild(
            [i](engine::Transform* level, int k) { level->gameObject()->SetActive(k == i); });
        // This frame lets the camera draw the newly activated level before it is captured. The
        // container can vanish during the wait, so it is tested again afterwards.
        co_await engine::NextFrame();
        if (!trContainLevel) co_return;
        engine::Transform* level = trContainLevel->GetChild(i);
        if (level) Capture(LevelPath(level->gameObject()->name()));
    }
}

void RenderModelTo2D::WaitEndOfFrame(std::function<void()> callback) {
    // The callback is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda before the wait is over.
    StartCoroutine(
        [](std::function<void()> cb) -> engine::Routine {
            co_await engine::WaitForEndOfFrame();
            if (cb) cb();
        }(std::move(callback)),
        "WaitEndOfFrame");
}

}  // namespace BeatFramework
