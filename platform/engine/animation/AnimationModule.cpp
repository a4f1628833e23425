/*
 * Registers what animated objects need in order to load: the loaders for rigs and frame
 * animations, then the two components that play them, each with its fields bound to data names.
 */
#include "platform/engine/animation/AnimationModule.h"

#include "platform/engine/animation/FrameAnimation.h"
#include "platform/engine/animation/FrameAnimator.h"
#include "platform/engine/animation/Rig.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterRigLoader();
    RegisterFrameAnimationLoader();
    // Some data names differ from the members they fill: "animation" sets animationName,
    // "material" sets sharedMaterial and "order" sets sortingOrder. The strings are what the
    // registry is given, so a member can be renamed without changing them.
    TypeRegistry::Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("rig", &SkeletonAnimation::rig)
        .Field("animation", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("color", &SkeletonAnimation::color)
        .Field("material", &SkeletonAnimation::sharedMaterial)
        .Field("sortingLayer", &SkeletonAnimation::sortingLayerName)
        .Field("order", &SkeletonAnimation::sortingOrder);
    TypeRegistry::Register<FrameAnimator>("FrameAnimator")
        .Field("animation", &FrameAnimator::animation)
        .Field("state", &FrameAnimator::initialState)
        .Field("speed", &FrameAnimator::speed)
        .Field("unscaledTime", &FrameAnimator::unscaledTime);
}

}  // namespace engine
