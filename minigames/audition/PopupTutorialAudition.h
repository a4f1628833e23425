#pragma once
// PopupTutorialAudition: how to play the Audition, shown once per installation on the first
// Audition game. The game clock stands still while it is shown; the audio plays on.

#include "framework/ui/BaseUI.h"

class PopupTutorialAudition : public BeatFramework::BaseUI {
public:
    /// "bt_close" closes it.
    void SetUIEvents() override;
    void OnEnable() override;
    void OnDisable() override;
};
