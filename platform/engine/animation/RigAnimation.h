#pragma once
// RigAnimation: one named animation of a rig: keyframed bone translate / rotate / scale,
// slot attachment swaps and slot colours, and named events, over `duration` seconds.
//
// Keyframe values are offsets from the setup pose: rotate adds degrees, translate adds
// units, scale multiplies. The curve of a key shapes the way from it to the next key:
// linear (the default), stepped (holds the key's value until the next key) or smooth (eases
// in and out). Before the first key a timeline holds the first value, after the last the
// last value.

#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class Skeleton;

enum class CurveType { Linear, Stepped, Smooth };

struct FloatKey {
    float time = 0.f;
    float value = 0.f;
    CurveType curve = CurveType::Linear;
};

struct Vec2Key {
    float time = 0.f;
    Vec2 value;
    CurveType curve = CurveType::Linear;
};

struct ColorKey {
    float time = 0.f;
    Color value;
    CurveType curve = CurveType::Linear;
};

struct AttachmentKey {
    float time = 0.f;
    int attachment = -1;  ///< index into the rig's attachments; -1 shows nothing
};

struct BoneTimeline {
    int bone = -1;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

struct SlotTimeline {
    int slot = -1;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct AnimationEventKey {
    float time = 0.f;
    std::string name;
};

class RigAnimation {
public:
    std::string name;
    float duration = 0.f;  ///< seconds; a looping track wraps at this length
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEventKey> events;  ///< by increasing time

    /// Poses the skeleton at `time` seconds of this animation (clamped to [0, duration]); only
    /// the bones and slots it keys are touched.
    void Apply(Skeleton& skeleton, float time) const;

    /// Value of a timeline at `time`; `fallback` when the timeline is empty.
    static float Sample(const std::vector<FloatKey>& keys, float time, float fallback);
    static Vec2 Sample(const std::vector<Vec2Key>& keys, float time, Vec2 fallback);
    static Color Sample(const std::vector<ColorKey>& keys, float time, Color fallback);
    /// The attachment a slot shows at `time`; `fallback` when the timeline is empty.
    static int Sample(const std::vector<AttachmentKey>& keys, float time, int fallback);
};

/// Applies a curve to the fraction `u` in [0, 1] of the way between two keys.
float ApplyCurve(CurveType curve, float u);

}  // namespace engine
