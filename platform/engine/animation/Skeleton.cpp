/*
 * Holds one pose of a shared Rig: local bone transforms, their world transforms, and what each
 * slot shows. bones_ and slots_ run parallel to the rig's lists, so one index serves both sides.
 * After local values change, UpdateWorldTransform must run before AttachmentCorners or Bounds,
 * which read the stored world transforms.
 */
#include "platform/engine/animation/Skeleton.h"

#include <algorithm>

#include "platform/engine/animation/Rig.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

// Without a rig both lists stay empty, and the loops in the other methods then do nothing. The
// setup pose has to be in place before the world transforms are computed from it.
Skeleton::Skeleton(std::shared_ptr<const Rig> rig) : rig_(std::move(rig)) {
    if (!rig_) return;
    bones_.resize(rig_->bones.size());
    slots_.resize(rig_->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(const std::string& name) {
    int i = rig_ ? rig_->FindBone(name) : -1;
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Skeleton::Bone* Skeleton::FindBone(const std::string& name) const {
    return const_cast<Skeleton*>(this)->FindBone(name);
}

Skeleton::Slot* Skeleton::FindSlot(const std::string& name) {
    int i = rig_ ? rig_->FindSlot(name) : -1;
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

// An unknown slot and a slot that shows nothing both give an empty text.
std::string Skeleton::AttachmentName(const std::string& slot) const {
    int i = rig_ ? rig_->FindSlot(slot) : -1;
    if (i < 0) return {};
    int a = slots_[static_cast<size_t>(i)].attachment;
    return a < 0 ? std::string() : rig_->attachments[static_cast<size_t>(a)].name;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = rig_->bones[i];
        bones_[i].position = d.position;
        bones_[i].rotation = d.rotation;
        bones_[i].scale = d.scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = rig_->slots[i].attachment;
        slots_[i].color = rig_->slots[i].color;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Affine2D local = Affine2D::TRS({b.position.x, b.position.y, 0.f}, b.rotation,
                                       {b.scale.x, b.scale.y, 1.f});
        int parent = rig_->bones[i].parent;
        // One forward pass is enough because parents come before their children, so the parent's
        // world transform is already up to date. With no rotation or scaling, a parent at x 2 and
        // a child at x 1 put the child at x 3.
        b.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world * local;
    }
}

// Returns false, leaving `out` untouched, when the slot does not exist, shows nothing or has no
// sprite.
bool Skeleton::AttachmentCorners(int slot, Vec3 out[4]) const {
    if (!rig_ || slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return false;
    int a = slots_[static_cast<size_t>(slot)].attachment;
    if (a < 0) return false;
    const AttachmentData& att = rig_->attachments[static_cast<size_t>(a)];
    if (!att.sprite) return false;
    const Sprite& sp = *att.sprite;
    Vec2 size = sp.worldSize();
    // Places the pivot at the origin: size 2 by 1 with pivot (0.5, 0) spans x from -1 to 1 and y
    // from 0 to 1.
    Rect r{-sp.pivot.x * size.x, -sp.pivot.y * size.y, size.x, size.y};
    const Bone& bone = bones_[static_cast<size_t>(rig_->slots[static_cast<size_t>(slot)].bone)];
    Affine2D m = bone.world * Affine2D::TRS({att.position.x, att.position.y, 0.f}, att.rotation,
                                            {att.scale.x, att.scale.y, 1.f});
    // The corners run around the edge from (min x, min y) by way of (min x, max y), so neighbours
    // in `out` share a side.
    out[0] = m.Apply({r.xMin(), r.yMin(), 0.f});
    out[1] = m.Apply({r.xMin(), r.yMax(), 0.f});
    out[2] = m.Apply({r.xMax(), r.yMax(), 0.f});
    out[3] = m.Apply({r.xMax(), r.yMin(), 0.f});
    return true;
}

Rect Skeleton::Bounds(const Affine2D& toSpace) const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Vec3 c[4];
        if (!AttachmentCorners(static_cast<int>(i), c)) continue;
        for (Vec3 p : c) {
            p = toSpace.Apply(p);
            // The first corner seeds the box. Starting from the zeros instead would always include
            // the origin, turning a span of 5 to 7 into 0 to 7.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    // With nothing visible this is an empty rectangle at the origin.
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
