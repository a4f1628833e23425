/*
 * Works out the value of each keyed timeline at a given time and writes the pose into a Skeleton.
 * KeyAt finds the key in force, Between adds the next key and the curved fraction, and Interpolate
 * blends the two; attachments are switched, not blended. Only local bone values and slot states
 * are written, so Skeleton::UpdateWorldTransform has to run afterwards before world positions are
 * read.
 */
#include "platform/engine/animation/RigAnimation.h"

#include <algorithm>

#include "platform/engine/animation/Rig.h"
#include "platform/engine/animation/Skeleton.h"

namespace engine {
namespace {

// Index of the last key at or before `time` (keys sorted by time); -1 before the first.
template <class K>
int KeyAt(const std::vector<K>& keys, float time) {
    // Finds the first key later than `time`, then steps back one. With keys at 0, 1, 1, 2 and time
    // 1 it gives index 2, the later of the two equal keys.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const K& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The two keys around `time` and the curved fraction between them; `b` == `a` at the ends.
template <class K>
void Between(const std::vector<K>& keys, float time, const K*& a, const K*& b, float& u) {
    int i = KeyAt(keys, time);
    if (i < 0) {
        a = b = &keys.front();
        u = 0.f;
        return;
    }
    a = &keys[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) + 1 >= keys.size()) {
        b = a;
        u = 0.f;
        return;
    }
    b = &keys[static_cast<size_t>(i) + 1];
    float span = b->time - a->time;
    // For keys at 1 and 3 and time 1.5 the fraction is 0.25, which Smooth turns into 0.15625. The
    // test on `span` keeps the division away from zero.
    u = span > 0.f ? ApplyCurve(a->curve, (time - a->time) / span) : 1.f;
}

// The curved blend of the two keys around `time`, or `fallback` for an empty timeline.
template <class K, class V, class Mix>
V Interpolate(const std::vector<K>& keys, float time, V fallback, Mix mix) {
    if (keys.empty()) return fallback;
    const K *a, *b;
    float u;
    Between(keys, time, a, b, u);
    return mix(a->value, b->value, u);
}

}  // namespace

float ApplyCurve(CurveType curve, float u) {
    u = Clamp01(u);
    switch (curve) {
        case CurveType::Stepped:
            // Within a pair of keys the fraction stays below 1, so the earlier value holds until
            // the next key takes over.
            return u >= 1.f ? 1.f : 0.f;
        case CurveType::Smooth:
            return u * u * (3.f - 2.f * u);
        default:
            return u;
    }
}

float RigAnimation::Sample(const std::vector<FloatKey>& keys, float time, float fallback) {
    return Interpolate(keys, time, fallback,
                       [](float a, float b, float u) { return Lerp(a, b, u); });
}

Vec2 RigAnimation::Sample(const std::vector<Vec2Key>& keys, float time, Vec2 fallback) {
    return Interpolate(keys, time, fallback,
                       [](Vec2 a, Vec2 b, float u) { return Vec2::Lerp(a, b, u); });
}

Color RigAnimation::Sample(const std::vector<ColorKey>& keys, float time, Color fallback) {
    return Interpolate(keys, time, fallback,
                       [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

int RigAnimation::Sample(const std::vector<AttachmentKey>& keys, float time, int fallback) {
    if (keys.empty()) return fallback;
    int i = KeyAt(keys, time);
    // Before the first key the index is -1; raising it to 0 holds the first key's attachment, as
    // the blended timelines do.
    return keys[static_cast<size_t>(std::max(i, 0))].attachment;
}

void RigAnimation::Apply(Skeleton& skeleton, float time) const {
    const Rig* rig = skeleton.rig();
    if (!rig) return;
    time = Clamp(time, 0.f, duration);
    // Bones without keys keep whatever an earlier animation left in them until the skeleton is set
    // to its setup pose.
    auto& bonesOut = skeleton.bones();
    for (const BoneTimeline& tl : bones) {
        if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= bonesOut.size()) continue;
        const BoneData& setup = rig->bones[static_cast<size_t>(tl.bone)];
        Skeleton::Bone& b = bonesOut[static_cast<size_t>(tl.bone)];
        // Built on the setup value, not the current one, so repeated calls do not add up: setup 30
        // and a sample of 15 give 45 each time.
        if (!tl.rotate.empty()) b.rotation = setup.rotation + Sample(tl.rotate, time, 0.f);
        if (!tl.translate.empty()) b.position = setup.position + Sample(tl.translate, time, {});
        if (!tl.scale.empty())
            b.scale = Vec2::Scale(setup.scale, Sample(tl.scale, time, {1.f, 1.f}));
    }
    auto& slotsOut = skeleton.slots();
    for (const SlotTimeline& tl : slots) {
        if (tl.slot < 0 || static_cast<size_t>(tl.slot) >= slotsOut.size()) continue;
        Skeleton::Slot& s = slotsOut[static_cast<size_t>(tl.slot)];
        if (!tl.attachment.empty()) s.attachment = Sample(tl.attachment, time, s.attachment);
        // Slot colours and attachments replace the current ones and are not combined with the
        // setup pose.
        if (!tl.color.empty()) s.color = Sample(tl.color, time, s.color);
    }
}

}  // namespace engine
