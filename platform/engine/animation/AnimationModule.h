#pragma once
// The animation module: skeletal characters and frame animations.

namespace engine {

/// Registers "SkeletonAnimation" and "FrameAnimator" and the ".rig" and ".frames" loaders.
void RegisterAnimationTypes();

}  // namespace engine
