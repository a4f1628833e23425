#pragma once
// Registers the game layer: its component types, the scene switcher among the root's
// managers, and the root's reference to the stage.

void RegisterGameLayer();
