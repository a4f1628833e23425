#pragma once
// The spline module: curves and the tubes drawn along them.

namespace engine {

/// Registers "SplineContainer" and "SplineTube".
void RegisterSplineTypes();

}  // namespace engine
