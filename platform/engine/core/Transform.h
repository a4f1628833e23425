#pragma once
// Transform: position, rotation (degrees about z) and scale of a game object, relative to its
// parent, and the ordered list of its children. The tree is walked through transforms.
//
// Rotation is a 2D angle about z for everyone who draws, moves or collides. An object may
// also hold a tilt out of the screen's plane, which only its 3D orientation and axes (right,
// up, forward) show: the local orientation is the tilt first, then the z turn, so the 2D
// angle spins a tilted object in the plane as it spins a flat one. The renderer draws the z
// angle alone: a tilted object looks unturned in depth.

#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Quaternion.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // --- local values ---
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    /// The turn out of the screen's plane, applied before the z angle (identity by default).
    Quaternion localTilt() const { return localTilt_; }
    void SetLocalTilt(Quaternion tilt) { localTilt_ = tilt.Normalized(); }

    // --- 3D orientation (the 2D angle and the tilt together; scale is not part of it) ---
    /// The tilt, then the z turn by localRotation.
    Quaternion localOrientation() const;
    /// Splits `q` into its twist about z (the 2D angle, in (-180, 180]) and the tilt before it.
    void SetLocalOrientation(Quaternion q);
    /// Local orientation from Euler angles in degrees (z about z, then x, then y).
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 localEulerAngles() const { return localOrientation().EulerAngles(); }
    /// World orientation: the parents' orientations, then this one's.
    Quaternion orientation() const;
    void SetOrientation(Quaternion q);
    Vec3 eulerAngles() const { return orientation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetOrientation(Quaternion::Euler(degrees.x, degrees.y, degrees.z)); }
    /// The object's own x, y and z axes in world space (unit vectors).
    Vec3 right() const { return orientation().Rotate({1.f, 0.f, 0.f}); }
    Vec3 up() const { return orientation().Rotate({0.f, 1.f, 0.f}); }
    Vec3 forward() const { return orientation().Rotate({0.f, 0.f, 1.f}); }

    // --- world values ---
    /// Matrix from this object's local space to world space.
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    /// Matrix from local space to the parent's space.
    Affine2D LocalMatrix() const;
    Vec3 position() const;
    /// Moves the object so that its world position is `p` (its parent stays).
    void SetPosition(Vec3 p);
    /// World rotation in degrees (sum along the parent chain).
    float rotation() const;
    void SetRotation(float degrees);
    /// World scale (product of the chain; rotation ignored).
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

    // --- tree ---
    Transform* parent() const { return parent_; }
    /// Reparents (nullptr: to the scene root). With `worldPositionStays` the world position,
    /// rotation and scale are kept; otherwise the local values are. The object becomes the
    /// last child. Reparenting under its own descendant is refused (assert).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child at `index`, or nullptr out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    /// Moves among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Child by a path of names "a/b/c" below this transform (direct names only), or nullptr.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    /// Path of names from the scene root to this object, "Canvas/Panel/Button".
    std::string Path() const;

protected:
    /// Local translation used by the matrix (a RectTransform derives it from its anchors).
    virtual Vec3 MatrixTranslation() const { return localPosition_; }
    /// Called after the parent changed, before the hooks run.
    virtual void ParentChanged() {}

    Vec3 localPosition_{};
    float localRotation_ = 0.f;
    Quaternion localTilt_;
    Vec3 localScale_{1.f, 1.f, 1.f};

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine

#include "platform/engine/core/TreeTemplates.h"
