/*
 * Finds parts in a transform tree and changes single components of their position, scale and
 * rotation. The finders walk up or down the tree comparing object names. The change helpers read
 * the current vector, replace the components that are not NaN and write the whole vector back. The
 * look-at functions work out a direction first and write an orientation only if that direction is
 * long enough. A null part is accepted throughout: finders return nullptr and changes do nothing.
 */
#include "framework/util/TransformExtension.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "framework/util/VectorExtension.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Quaternion.h"
#include "platform/engine/ui/Button.h"

namespace BeatFramework {
namespace {

// Directions shorter than this turn nothing.
constexpr float kMinDirection = 0.00001f;

// The unit direction from the part to `target`, or nullopt when too short.
std::optional<engine::Vec3> DirectionTo(const engine::Transform* t, engine::Vec3 target) {
    const engine::Vec3 d = target - t->position();
    const float length = d.Length();
    // Tested before the division: a target on the part itself has length 0 and therefore no
    // direction.
    if (length < kMinDirection) return std::nullopt;
    return d / length;
}

// The angle in degrees of the x-y direction from the part to `target`, or NaN when too short.
float DirectionAngle(const engine::Transform* t, engine::Vec2 target) {
    const engine::Vec2 d = target - t->position().xy();
    if (std::sqrt(d.x * d.x + d.y * d.y) < kMinDirection)
        return std::numeric_limits<float>::quiet_NaN();
    // The angle runs counter-clockwise from the right axis: a target straight above gives 90, one
    // straight to the right 0.
    return std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
}

// NaN marks "keep" because 0 and negative numbers are valid angles. It needs std::isnan, since NaN
// compares unequal even to itself.
engine::Vec3 KeepNaN(engine::Vec3 current, float x, float y, float z) {
    return {std::isnan(x) ? current.x : x, std::isnan(y) ? current.y : y,
            std::isnan(z) ? current.z : z};
}

}  // namespace

engine::Transform* TransformExtension::FindTransformRecursive(const engine::Transform* parent,
                                                              std::string_view objectname) {
    if (!parent) return nullptr;
    // The direct children are all tested before a subtree is entered, so a child named "icon" wins
    // over a deeper "icon" under an earlier sibling. This is not a full breadth-first search: once
    // the subtrees are entered, a deep match under the first child comes before a shallower one
    // under the second.
    for (engine::Transform* child : parent->children())
        if (child->gameObject()->name() == objectname) return child;
    for (engine::Transform* child : parent->children())
        if (engine::Transform* found = FindTransformRecursive(child, objectname)) return found;
    return nullptr;
}

engine::Transform* TransformExtension::FindParentRecursive(const engine::Transform* trChild,
                                                           std::string_view objectname) {
    if (!trChild) return nullptr;
    for (engine::Transform* t = trChild->parent(); t; t = t->parent())
        if (t->gameObject()->name() == objectname) return t;
    return nullptr;
}

void TransformExtension::ClearChilds(engine::Transform* origin) {
    if (!origin) return;
    const auto& kids = origin->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        engine::GameObject::Destroy((*it)->gameObject());
}

bool TransformExtension::AddOnClickEventToButton(const engine::Transform* origin,
                                                 std::string_view btName,
                                                 std::function<void()> callback) {
    engine::Transform* part = FindTransformRecursive(origin, btName);
    // Only the first part of that name counts: if it has no button, a later part with the same
    // name is not tried.
    auto* button = part ? part->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return false;
    button->onClick.AddListener(std::move(callback));
    return true;
}

void TransformExtension::ChangePosition(engine::Transform* t, float x, float y, float z) {
    if (t) t->SetPosition(VectorExtension::ChangeMember(t->position(), x, y, z));
}

void TransformExtension::ChangeLocalPosition(engine::Transform* t, float x, float y, float z) {
    if (t) t->SetLocalPosition(VectorExtension::ChangeMember(t->localPosition(), x, y, z));
}

void TransformExtension::ChangeLocalScale(engine::Transform* t, float x, float y, float z) {
    if (t) t->SetLocalScale(VectorExtension::ChangeMember(t->localScale(), x, y, z));
}

void TransformExtension::ChangeWorldScale(engine::Transform* t, float x, float y, float z) {
    if (!t) return;
    const engine::Transform* parent = t->parent();
    if (!parent) return ChangeLocalScale(t, x, y, z);
    const engine::Vec3 p = parent->lossyScale();
    // Returns NaN both for a component that was not given and for one that would be divided by 0,
    // so ChangeLocalScale keeps either. With a parent scale of 2, a wanted 3 becomes a local 1.5.
    auto local = [](float given, float parentScale) {
        return std::isnan(given) || parentScale == 0.f ? std::numeric_limits<float>::quiet_NaN()
                                                       : given / parentScale;
    };
    ChangeLocalScale(t, local(x, p.x), local(y, p.y), local(z, p.z));
}

void TransformExtension::ChangeEulerAngle(engine::Transform* t, float x, float y, float z) {
    if (t) t->SetEulerAngles(KeepNaN(t->eulerAngles(), x, y, z));
}

void TransformExtension::ChangeLocalEulerAngle(engine::Transform* t, float x, float y, float z) {
    if (t) t->SetLocalEulerAngles(KeepNaN(t->localEulerAngles(), x, y, z));
}

void TransformExtension::LookAtPivotX(engine::Transform* t, engine::Vec3 target) {
    if (!t) return;
    // The turn starts from the fixed axis (1, 0, 0), not from the part's current one, so repeated
    // calls with the same target do not add up.
    if (auto dir = DirectionTo(t, target))
        t->SetOrientation(engine::Quaternion::FromToRotation({1, 0, 0}, *dir));
}

void TransformExtension::LookAtPivotY(engine::Transform* t, engine::Vec3 target) {
    if (!t) return;
    if (auto dir = DirectionTo(t, target))
        t->SetOrientation(engine::Quaternion::FromToRotation({0, 1, 0}, *dir));
}

void TransformExtension::LookAtPivotZ(engine::Transform* t, engine::Vec3 target) {
    if (!t) return;
    if (auto dir = DirectionTo(t, target))
        t->SetOrientation(engine::Quaternion::LookRotation(*dir));
}

void TransformExtension::LookAtPivotX(engine::Transform* t, engine::Vec2 target) {
    if (!t) return;
    const float angle = DirectionAngle(t, target);
    if (!std::isnan(angle)) t->SetOrientation(engine::Quaternion::AngleAxis(angle, {0, 0, 1}));
}

void TransformExtension::LookAtPivotY(engine::Transform* t, engine::Vec2 target) {
    if (!t) return;
    // The up axis is the right axis turned a quarter turn counter-clockwise.
    const float angle = DirectionAngle(t, target);
    // A target straight above has angle 90 and needs no turn, as 90 - 90 = 0; one to the right has
    // angle 0 and needs -90, a quarter turn clockwise.
    if (!std::isnan(angle))
        t->SetOrientation(engine::Quaternion::AngleAxis(angle - 90.f, {0, 0, 1}));
}

}  // namespace BeatFramework
