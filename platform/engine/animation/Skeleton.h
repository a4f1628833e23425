#pragma once
// Skeleton: one posed instance of a Rig. Bones carry their local pose (relative to the
// parent) and, after UpdateWorldTransform, their matrix in skeleton space; slots carry the
// attachment they show and their colour. Skeleton space is the space of the object that
// draws the skeleton (units, y up).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class Rig;

class Skeleton {
public:
    struct Bone {
        Vec2 position;
        float rotation = 0.f;  ///< degrees
        Vec2 scale{1.f, 1.f};
        Affine2D world;  ///< skeleton space, valid after UpdateWorldTransform
    };
    struct Slot {
        int attachment = -1;  ///< index into the rig's attachments; -1 shows nothing
        Color color;
    };

    /// A skeleton in the rig's setup pose; a null rig gives an empty skeleton.
    explicit Skeleton(std::shared_ptr<const Rig> rig);

    const Rig* rig() const { return rig_.get(); }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    /// The bone or slot with this name, or nullptr.
    Bone* FindBone(const std::string& name);
    const Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name);
    /// The name of the attachment a slot shows ("" for none or an unknown slot).
    std::string AttachmentName(const std::string& slot) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    /// Computes every bone's skeleton-space matrix from the local poses (parents first).
    void UpdateWorldTransform();
    /// Corners (lower-left, upper-left, upper-right, lower-right) of the sprite a slot shows,
    /// in skeleton space; false when it shows nothing.
    bool AttachmentCorners(int slot, Vec3 out[4]) const;
    /// Bounds of every shown attachment, in skeleton space or through `toSpace` (an empty
    /// rect when none is shown).
    Rect Bounds(const Affine2D& toSpace = {}) const;

private:
    std::shared_ptr<const Rig> rig_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine
