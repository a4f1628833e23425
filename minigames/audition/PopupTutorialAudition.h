#pragma once
// PopupTutorialAudition: how to play the Audition, shown once per installation on the first
// Audition game. It is the stage's tutorial under its own name: the game clock stands still
// while it is shown (the audio plays on) and "bt_close" closes it.

#include "game/screens/StagePopups.h"

class PopupTutorialAudition : public PopupTutorial {};
