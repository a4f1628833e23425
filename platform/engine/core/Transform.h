#pragma once
// Transform: position, rotation (degrees about z) and scale of a game object, relative to its
// parent, and the ordered list of its children. The tree is walked through transforms.
//
// Rotation is a 2D angle about z for everyone who draws, moves or collides. An object may
// also hold a tilt out of the screen's plane, which only its 3D orientation and axes (right,
// up, forward) show: the local orientation is the tilt first, then the z turn, so the 2D
// angle spins a tilted object in the plane as it spins a flat one. The renderer draws the z
// angle alone: a tilted object looks unturned in depth.
//
// Walking the children: `children()` is a live view, and while one is held the list is busy.
// Adding a child to it or taking one out (SetParent, Create under it, freeing a child), or
// moving a child among its siblings, is then an assert rather than an invalidated iterator.
// A walk whose body runs hooks (SetActive, Instantiate, a callback) may change the tree
// through them, so it walks a snapshot: `ForEachChild`, or `ChildrenSnapshot` for a walk by
// index. Destroy only queues, so it is allowed during a live walk.

#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Quaternion.h"

namespace engine {

class Transform;

/// The children of one transform for the length of a walk: iterable, indexable, and
/// convertible to a copy. Holding it marks the list busy (see the header comment).
class ChildView {
public:
    using value_type = Transform*;
    using const_iterator = std::vector<Transform*>::const_iterator;
    using iterator = const_iterator;

    explicit ChildView(const Transform& owner);
    ChildView(const ChildView& other);
    ChildView& operator=(const ChildView&) = delete;
    ~ChildView();

    const_iterator begin() const { return list_->begin(); }
    const_iterator end() const { return list_->end(); }
    auto rbegin() const { return list_->rbegin(); }
    auto rend() const { return list_->rend(); }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    Transform* operator[](size_t i) const { return (*list_)[i]; }
    /// A copy of the list as it stands; the copy does not keep the list busy.
    operator std::vector<Transform*>() const { return *list_; }  // NOLINT: a copy reads as one

private:
    const Transform* owner_;
    const std::vector<Transform*>* list_;
};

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
    void SetEulerAngles(Vec3 degrees) {
        SetOrientation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
    }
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
    /// The children in order, live; the list is busy while the view is held.
    ChildView children() const { return ChildView(*this); }
    /// The children as they stand now, as handles: a child freed meanwhile reads as null, one
    /// moved elsewhere is still listed. For walks by index that run hooks.
    std::vector<Ref<Transform>> ChildrenSnapshot() const;
    /// Calls `fn(child)`, or `fn(child, index)` with the index in the list as it stood, for each
    /// child as the list stands now. The body may change the tree: a child freed, or moved to
    /// another parent, before its turn is skipped; a child added meanwhile is not visited.
    template <class Fn>
    void ForEachChild(Fn&& fn) const;
    /// True while a live view of the children is held.
    bool childrenBusy() const { return walks_ > 0; }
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
    friend class ChildView;
    /// Asserts that `list` (a parent about to gain or lose `child`) is not being walked.
    static void RefuseIfBusy(const Transform* list, const Transform* child, const char* change);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable int walks_ = 0;  // live ChildViews of children_
};

inline ChildView::ChildView(const Transform& owner) : owner_(&owner), list_(&owner.children_) {
    ++owner.walks_;
}
inline ChildView::ChildView(const ChildView& other) : owner_(other.owner_), list_(other.list_) {
    ++owner_->walks_;
}
inline ChildView::~ChildView() {
    --owner_->walks_;
}

template <class Fn>
void Transform::ForEachChild(Fn&& fn) const {
    const std::vector<Ref<Transform>> snapshot = ChildrenSnapshot();
    for (size_t i = 0; i < snapshot.size(); ++i) {
        Transform* child = snapshot[i].get();
        if (!child || child->parent_ != this) continue;
        if constexpr (std::is_invocable_v<Fn&, Transform*, int>)
            fn(child, static_cast<int>(i));
        else
            fn(child);
    }
}

}  // namespace engine

#include "platform/engine/core/TreeTemplates.h"
