#pragma once
// Registers the Audition minigame's components (its play screen and popups) for the prefabs.

void RegisterMinigameAudition();
