#pragma once
// Registers the framework's component types (the root, the loading scene, the pool, the
// toast) with the engine's registry.

namespace BeatFramework {

void RegisterFrameworkTypes();

}  // namespace BeatFramework
