#pragma once
// Registers the Looper minigame: its component types (orbit, ball, screens) and the
// LooperMinigameController among the root's managers.

void RegisterMinigameLooper();
