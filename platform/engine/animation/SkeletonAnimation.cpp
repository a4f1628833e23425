#include "platform/engine/animation/SkeletonAnimation.h"

#include <algorithm>

#include "platform/engine/animation/Rig.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/time/Time.h"

namespace engine {

void SkeletonAnimation::EnsureBuilt() {
    if (state_ && builtFor_ == rig) return;
    builtFor_ = rig;
    state_ = std::make_unique<AnimationState>(rig);
    skeleton_ = std::make_unique<Skeleton>(rig);
}

AnimationState& SkeletonAnimation::state() {
    EnsureBuilt();
    return *state_;
}

Skeleton& SkeletonAnimation::skeleton() {
    EnsureBuilt();
    return *skeleton_;
}

void SkeletonAnimation::ApplyPose() {
    EnsureBuilt();
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

Rect SkeletonAnimation::bounds() {
    ApplyPose();
    Rect local = skeleton_->Bounds();
    if (local.width <= 0.f && local.height <= 0.f) return {};
    Affine2D m = transform()->LocalToWorld();
    Vec3 c[4] = {m.Apply({local.xMin(), local.yMin(), 0.f}), m.Apply({local.xMin(), local.yMax(), 0.f}),
                 m.Apply({local.xMax(), local.yMax(), 0.f}), m.Apply({local.xMax(), local.yMin(), 0.f})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SkeletonAnimation::Awake() {
    EnsureBuilt();
    if (!animationName.empty() && rig && !state_->GetCurrent(0)) state_->SetAnimation(0, animationName, loop);
    ApplyPose();
}

void SkeletonAnimation::Update() {
    EnsureBuilt();
    state_->Update(Time::deltaTime() * timeScale);
}

void SkeletonAnimation::LateUpdate() { ApplyPose(); }

void SkeletonAnimation::Submit(DrawList& list) {
    if (!rig || color.a <= 0.f) return;
    ApplyPose();
    Affine2D m = transform()->LocalToWorld();
    list.SetKey(ComputeSortKey());
    const Material* mat = drawMaterial();
    const auto& slots = skeleton_->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        Vec3 c[4];
        if (!skeleton_->AttachmentCorners(static_cast<int>(i), c)) continue;
        Color tint = color * slots[i].color;
        if (tint.a <= 0.f) continue;
        for (Vec3& p : c) p = m.Apply(p);
        const AttachmentData& att = rig->attachments[static_cast<size_t>(slots[i].attachment)];
        list.AddSprite(*att.sprite, c, tint, mat);
    }
}

}  // namespace engine
