#pragma once
// Camera: an orthographic view of the world. `orthographicSize` is half the view's height in
// world units; the width follows the screen's aspect. Screen points are pixels with the origin
// at the lower-left corner (y up), as touches report them.

#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color backgroundColor = Color::FromBytes(20, 20, 30);
    int depth = 0;
    /// When set, the camera draws into this picture (when it is rendered) and not on the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();
    /// The first enabled camera of the scene, whatever its tag; nullptr if none.
    static Camera* FirstInScene();
    float aspect() const;
    /// World point to screen pixels (lower-left origin); z is kept.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels (lower-left origin) to a world point on the z = 0 plane.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Matrix from world space to output pixels (top-left origin) for the device.
    Affine2D WorldToOutput(int outputWidth, int outputHeight) const;

    void OnEnable() override;
    void OnDisable() override;
    /// Leaves the pipeline also when freed without hooks (engine shut-down).
    ~Camera() override;
};

}  // namespace engine
