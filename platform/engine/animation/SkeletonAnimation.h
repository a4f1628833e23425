#pragma once
// SkeletonAnimation: draws a rigged character at its transform and plays its animations.
//
// Fields: "rig" (a ".rig" resource), "animation" (played on track 0, looping as "loop" says,
// when the component wakes), "timeScale" (speed of every track; 0 freezes the pose), "color"
// (tint), and the renderer's "material", "sortingLayer" and "order". Slots draw in the rig's
// order with the renderer's own material, so material()->SetFloat("_FillPhase", 0.5f) gives
// the muted look.
//
// Time advances in Update (game time x timeScale); the pose is applied in LateUpdate and
// before drawing, so a track time set anywhere in the frame shows in that frame's picture.

#include <memory>
#include <string>

#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

class Rig;

class SkeletonAnimation : public Renderer {
public:
    std::shared_ptr<Rig> rig;
    std::string animationName;
    bool loop = true;
    float timeScale = 1.f;
    Color color = Color::White();

    /// The tracks (made for the current rig on first use; a new rig starts a new state).
    AnimationState& state();
    /// The posed skeleton (made likewise).
    Skeleton& skeleton();
    /// Applies the tracks at their current times to the skeleton now.
    void ApplyPose();
    /// World-space bounds of the shown attachments (an empty rect without any).
    Rect bounds();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Submit(DrawList& list) override;

private:
    void EnsureBuilt();
    std::shared_ptr<Rig> builtFor_;
    std::unique_ptr<AnimationState> state_;
    std::unique_ptr<Skeleton> skeleton_;
};

}  // namespace engine
