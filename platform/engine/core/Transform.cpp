/*
 * Works out world placement from local values by climbing the parent chain on each call; no world
 * value is cached, so a change to a parent shows at once. The z angle and the tilt are stored
 * apart and joined into one quaternion on demand. Edits to a child list first check that it is not
 * being walked. Reparenting uses all of this: it records world values, relinks the object, solves
 * for new local values, updates activity and runs the parent-changed hooks last.
 */
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/HookCall.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/World.h"

namespace engine {
namespace {

// Decomposes a 2D affine without skew into translation, rotation (degrees) and scale.
void Decompose(const Affine2D& m, Vec3& pos, float& rotDeg, Vec3& scale, float z, float sz) {
    pos = {m.tx, m.ty, z};
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float det = m.a * m.d - m.b * m.c;
    // The determinant carries the sign, so a mirror survives but lands on y: an unturned scale of
    // (-2, 3) gives sx = 2, det = -6, sy = -3 and an angle of 180, which is the same matrix. An x
    // axis of zero length has no angle to read, so the turn is 0.
    float sy = sx > 1e-12f ? det / sx : std::sqrt(m.c * m.c + m.d * m.d);
    rotDeg = sx > 1e-12f ? std::atan2(m.b, m.a) * kRad2Deg : 0.f;
    scale = {sx, sy, sz};
}

}  // namespace

Transform::~Transform() = default;

void Transform::RefuseIfBusy(const Transform* list, const Transform* child, const char* change) {
    // Returning early keeps the path strings from being built on ordinary calls.
    if (!list || list->walks_ == 0) return;
    const std::string what = fmt::format(
        "'{}' {} while the children of '{}' are being walked; a walk that "
        "runs hooks walks a snapshot (ForEachChild)",
        child->Path(), change, list->Path());
    ENGINE_ASSERT(list->walks_ == 0, what.c_str());
}

std::vector<Ref<Transform>> Transform::ChildrenSnapshot() const {
    return std::vector<Ref<Transform>>(children_.begin(), children_.end());
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::TRS(MatrixTranslation(), localRotation_, localScale_);
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Affine2D m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec3 local = parent_->LocalToWorld().Inverse().Apply(p);
    SetLocalPosition(local);
}

float Transform::rotation() const {
    float r = localRotation_;
    // The sum is not wrapped, and a mirrored parent does not flip it: 270 under a parent at 180
    // reads 450.
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    float parentRot = parent_ ? parent_->rotation() : 0.f;
    localRotation_ = degrees - parentRot;
}

Quaternion Transform::localOrientation() const {
    return Quaternion::AngleAxis(localRotation_, {0.f, 0.f, 1.f}) * localTilt_;
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    if (degrees.x == 0.f && degrees.y == 0.f) {
        // Going through a quaternion would fold the angle: 450 would come back as 90.
        localRotation_ = degrees.z;  // a flat turn stays exact
        localTilt_ = Quaternion::Identity();
        return;
    }
    SetLocalOrientation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
}

void Transform::SetLocalOrientation(Quaternion q) {
    q = q.Normalized();
    if (q.w < 0.f) q = {-q.w, -q.x, -q.y, -q.z};  // the same orientation, z angle in (-180, 180]
    // The twist about z is the 2D angle; what is left is the tilt, turned before it.
    float degrees = 0.f;
    // With w and z both near zero this is a half turn about an axis in the plane; atan2 would read
    // an angle out of rounding noise, so it stays 0 and the tilt takes it all. A quarter turn, w =
    // z = 0.7071, gives 2 * 45 = 90.
    if (std::fabs(q.w) > 1e-6f || std::fabs(q.z) > 1e-6f)
        degrees = 2.f * std::atan2(q.z, q.w) * kRad2Deg;
    localRotation_ = degrees;
    // Undoing the z turn on the left matches localOrientation, which puts it back on the left, so
    // the two together give q again.
    localTilt_ = (Quaternion::AngleAxis(-degrees, {0.f, 0.f, 1.f}) * q).Normalized();
}

Quaternion Transform::orientation() const {
    Quaternion q = localOrientation();
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localOrientation() * q;
    return q;
}

void Transform::SetOrientation(Quaternion q) {
    const Quaternion parent = parent_ ? parent_->orientation() : Quaternion::Identity();
    // World orientation is parent * local, so the parent's inverse has to go on the left.
    SetLocalOrientation(parent.Inverse() * q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

std::string Transform::Path() const {
    std::string path = gameObject()->name();
    for (const Transform* p = parent_; p; p = p->parent_)
        path = p->gameObject()->name() + "/" + path;
    return path;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // An empty path returns this transform, and a slash after the last name is ignored. Among
    // children of equal name the first wins, with no going back: if only the second "a" holds a
    // "b", "a/b" gives nullptr.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Scene* s = gameObject()->scene();
    if (!s) return 0;
    const auto& roots = s->roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The index counts places after the item was taken out, so the size of the shortened list
        // means the end. In A B C D, moving A to 2 gives B C A D.
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_) {
        RefuseIfBusy(parent_, this, "moves among its siblings");
        move(parent_->children_, this);
    } else if (Scene* s = gameObject()->scene()) {
        move(s->roots_, gameObject());
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    ENGINE_ASSERT(newParent != this, "an object cannot be its own parent");
    ENGINE_ASSERT(!newParent || !newParent->IsChildOf(this),
                  "cannot parent an object under its descendant");
    // Both checks come before the first edit, so a refused move has changed nothing yet.
    RefuseIfBusy(parent_, this, "leaves its parent");
    RefuseIfBusy(newParent, this, "joins a new parent");
    GameObject* go = gameObject();

    Affine2D world{};
    float z = 0.f;
    float sz = localScale_.z;
    Quaternion worldOrientation;
    if (worldPositionStays) {
        // These must be read while the old parent is still linked, since they climb parent_.
        world = LocalToWorld();
        z = position().z;
        worldOrientation = orientation();
    }

    // Detach from the old place.
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else if (Scene* s = go->scene_) {
        auto& roots = s->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }

    parent_ = newParent;
    // Without a new parent the object stays in the scene it has; a detached one stays without a
    // scene and enters no root list.
    Scene* newScene = newParent ? newParent->gameObject()->scene_ : go->scene_;
    if (newParent) {
        newParent->children_.push_back(this);
    } else if (newScene) {
        newScene->roots_.push_back(go);
    }
    // The whole subtree moves to the parent's scene.
    if (newScene != go->scene_) go->SetSceneOfTree(newScene);

    ParentChanged();
    if (worldPositionStays) {
        Affine2D local = newParent ? newParent->LocalToWorld().Inverse() * world : world;
        Vec3 pos;
        float rot;
        Vec3 scale;
        // Depth is found by subtraction: world z 5 under a parent at 2 gives a local z of 3. The
        // local z scale is carried over unchanged.
        Decompose(local, pos, rot, scale, z - (newParent ? newParent->position().z : 0.f), sz);
        localRotation_ = rot;
        localScale_ = scale;
        SetLocalPosition(pos);
        // Only a tilt on either side needs the 3D orientation kept; a flat tree keeps the 2D
        // angle found above (also for mirrored scales, which the orientation does not hold).
        auto tilted = [](const Quaternion& q) {
            return std::fabs(q.x) > 1e-6f || std::fabs(q.y) > 1e-6f;
        };
        if (tilted(worldOrientation) || (newParent && tilted(newParent->orientation())))
            SetOrientation(worldOrientation);
    }

    // A root in a scene is treated as if under an active parent, a detached one as if under an
    // inactive parent.
    bool parentActive =
        newParent ? newParent->gameObject()->activeInHierarchy() : newScene != nullptr;
    go->UpdateActiveInHierarchy(parentActive);

    // A parent's hooks run before those of its children. Components are fetched by index because a
    // hook may add some, and children are pushed after the hooks of t, so they are taken as the
    // hooks left them.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < t->gameObject()->components().size(); ++i) {
            Component* c = t->gameObject()->components()[i].get();
            detail::RunHook(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
        }
        for (Transform* c : t->children_) stack.push_back(c);
    }
}

}  // namespace engine
