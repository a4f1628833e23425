#pragma once
// Part lookup by name, tree helpers used by every screen and controller, and the change
// helpers of the toolbox. In the change helpers a NaN argument keeps the current component.
// Rotations are degrees. Turns about x or y go into the part's 3D orientation (its tilt), which
// the 2D renderer does not draw; the z angle is what everyone sees.

#include <functional>
#include <limits>
#include <string_view>

#include "platform/engine/core/Math.h"

namespace engine {
class Transform;
}

namespace BeatFramework {

class TransformExtension {
public:
    static constexpr float Keep = std::numeric_limits<float>::quiet_NaN();

    /// The first object below `parent` named exactly `objectname`: the direct children first,
    /// then the whole subtree of each child in child order. `parent` itself is never tested.
    /// nullptr when there is none or no parent.
    static engine::Transform* FindTransformRecursive(const engine::Transform* parent,
                                                     std::string_view objectname);
    /// The nearest ancestor (not `trChild` itself) named exactly `objectname`, or nullptr.
    static engine::Transform* FindParentRecursive(const engine::Transform* trChild,
                                                  std::string_view objectname);
    /// Requests destruction of every child of `origin`, from the last to the first.
    static void ClearChilds(engine::Transform* origin);
    /// Adds `callback` to the click listeners of the button on the part `btName` (found with
    /// FindTransformRecursive); false when there is no such part or it has no button.
    static bool AddOnClickEventToButton(const engine::Transform* origin, std::string_view btName,
                                        std::function<void()> callback);

    /// World position, local position, local scale.
    static void ChangePosition(engine::Transform* t, float x = Keep, float y = Keep,
                               float z = Keep);
    static void ChangeLocalPosition(engine::Transform* t, float x = Keep, float y = Keep,
                                    float z = Keep);
    static void ChangeLocalScale(engine::Transform* t, float x = Keep, float y = Keep,
                                 float z = Keep);
    /// World scale: each given component divided by the parent's world scale becomes the local
    /// one (without a parent, as ChangeLocalScale). A parent scale of 0 keeps that component.
    static void ChangeWorldScale(engine::Transform* t, float x = Keep, float y = Keep,
                                 float z = Keep);
    /// World or local orientation from Euler angles in degrees (z, then x, then y), each NaN
    /// taken from the current angles.
    static void ChangeEulerAngle(engine::Transform* t, float x = Keep, float y = Keep,
                                 float z = Keep);
    static void ChangeLocalEulerAngle(engine::Transform* t, float x = Keep, float y = Keep,
                                      float z = Keep);
    /// Turns the part's right axis (X), up axis (Y) or forward axis (Z) to the direction from
    /// its world position to `target`, in 3D: a target off the screen's plane tilts the part.
    /// X and Y take the smallest turn from the unturned axis; Z keeps the part's up toward the
    /// world's up. A direction shorter than 0.00001 leaves the orientation.
    static void LookAtPivotX(engine::Transform* t, engine::Vec3 target);
    static void LookAtPivotY(engine::Transform* t, engine::Vec3 target);
    static void LookAtPivotZ(engine::Transform* t, engine::Vec3 target);
    /// In the screen's plane: the right axis (X) or the up axis (Y) becomes the x-y direction
    /// from the part to `target`, with no tilt left; too short a direction leaves it.
    static void LookAtPivotX(engine::Transform* t, engine::Vec2 target);
    static void LookAtPivotY(engine::Transform* t, engine::Vec2 target);
};

}  // namespace BeatFramework
