#pragma once
// The Clicker game's part of the start-up: its components and its manager's builder.

/// Registers the Clicker's components (slot, screens) and the builder of
/// ClickBeatMinigameMgr with the root.
void RegisterMinigameClicker();
