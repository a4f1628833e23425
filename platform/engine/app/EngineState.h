#pragma once
// The engine-wide mutable state, listed in one place (EngineState.cpp) with the one reset
// that starts a run afresh. Every module keeps its state in its own source file; the list
// names each module's reset in the order they must run, and says for each static that is
// not reset why it needs none (a constant, a cache of constants, a process-wide counter, or
// a setting given before start-up). Main thread only.

namespace engine {

/// Forgets every piece of engine-wide run state: after it, the engine is as a fresh process
/// finds it, save for the settings given before start-up. Engine::Init runs it first (a
/// second Init behaves like the first) and Engine::Shutdown last; the harness reaches it
/// through both. Safe to run with nothing started.
void ResetEngineState();

}  // namespace engine
