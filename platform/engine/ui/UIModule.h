#pragma once
// The UI module: its component types and font loader, and its place in the frame: the event
// system at the pointer stage (step 6, before the world's pointer events) and the canvas pass
// over the world when a frame is drawn.

namespace engine {

/// Registers the UI component types (with their fields) and the font loader.
void RegisterUITypes();
/// Hooks the event system and the canvas pass into the frame.
void StartUIModule();
/// Unhooks them and forgets the event system's pointers (part of the engine's reset).
void StopUIModule();

}  // namespace engine
