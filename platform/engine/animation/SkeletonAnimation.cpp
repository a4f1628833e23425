/*
 * Plays a rig's tracks and draws its slots as tinted world-space sprites. Update only moves track
 * time; every route that reads or draws the pose goes through ApplyPose, which applies the tracks
 * and then recomputes the bone matrices. State and skeleton are built lazily, as a pair, for the
 * current rig.
 */
#include "platform/engine/animation/SkeletonAnimation.h"

#include "platform/engine/animation/Rig.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/time/Time.h"

namespace engine {

void SkeletonAnimation::EnsureBuilt() {
    // Comparing the pointer lets callers assign rig at any time: the next access rebuilds both
    // objects, dropping the old tracks.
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
    return skeleton_->Bounds(transform()->LocalToWorld());
}

void SkeletonAnimation::Awake() {
    EnsureBuilt();
    // A track started through state() before waking is kept; the named animation only fills an
    // empty track 0.
    if (!animationName.empty() && rig && !state_->GetCurrent(0))
        state_->SetAnimation(0, animationName, loop);
    ApplyPose();
}

void SkeletonAnimation::Update() {
    EnsureBuilt();
    state_->Update(Time::deltaTime() * timeScale);
}

void SkeletonAnimation::LateUpdate() {
    ApplyPose();
}

void SkeletonAnimation::Submit(DrawList& list) {
    if (!rig || color.a <= 0.f) return;
    ApplyPose();
    Affine2D m = transform()->LocalToWorld();
    list.SetKey(ComputeSortKey());
    const Material* mat = drawMaterial();
    const auto& slots = skeleton_->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        Vec3 c[4];
        // Skipping slots that show nothing also keeps an index of -1 from reaching the attachments
        // lookup below.
        if (!skeleton_->AttachmentCorners(static_cast<int>(i), c)) continue;
        Color tint = color * slots[i].color;
        if (tint.a <= 0.f) continue;
        for (Vec3& p : c) p = m.Apply(p);
        const AttachmentData& att = rig->attachments[static_cast<size_t>(slots[i].attachment)];
        list.AddSprite(*att.sprite, c, tint, mat);
    }
}

}  // namespace engine
