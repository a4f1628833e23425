#pragma once
// Rig: a skeletal character as the ".rig" file describes it (see docs/CONTENT.md): bones in
// parent-first order, slots in draw order (first drawn first), named attachments (a sprite
// placed on a bone) and named animations. A rig is shared, read-only data; a Skeleton is one
// posed instance of it.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/RigAnimation.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Sprite;
class Value;

struct BoneData {
    std::string name;
    int parent = -1;       ///< index of the parent bone, -1 for a root; always before this bone
    Vec2 position;         ///< relative to the parent, units
    float rotation = 0.f;  ///< degrees, counter-clockwise
    Vec2 scale{1.f, 1.f};
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  ///< shown in the setup pose; -1 for none
    Color color;
};

struct AttachmentData {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    Vec2 position;  ///< on its slot's bone, units
    float rotation = 0.f;
    Vec2 scale{1.f, 1.f};
};

class Rig {
public:
    std::string path;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AttachmentData> attachments;
    std::vector<RigAnimation> animations;

    /// Index by name, or -1.
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    int FindAttachment(const std::string& name) const;
    /// The animation with this name, or nullptr.
    const RigAnimation* FindAnimation(const std::string& name) const;

    /// Builds a rig from a parsed ".rig" document. Every fault is logged with `where` and the
    /// place in the file (bone, slot, animation, key); any fault gives nullptr.
    static std::shared_ptr<Rig> FromValue(const Value& doc, const std::string& where);
};

/// Registers the ".rig" loader.
void RegisterRigLoader();

}  // namespace engine
