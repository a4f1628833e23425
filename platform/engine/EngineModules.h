#pragma once
// The list of engine modules: their component types and loaders, and what each hooks into
// the frame. One place, so adding a module is one line here (and its reset one line in
// app/EngineState.cpp).

namespace engine {

struct EngineConfig;

/// Registers every engine component type and resource loader.
void RegisterEngineModules();
/// Starts the modules' frame hooks (after the render device exists).
void StartEngineModules(const EngineConfig& config);

}  // namespace engine
