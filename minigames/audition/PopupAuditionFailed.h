#pragma once
// PopupAuditionFailed: the end of a lost Audition run: home or restart. The game is paused
// while it is shown.

#include "framework/ui/BaseUI.h"

class PopupAuditionFailed : public BeatFramework::BaseUI {
public:
    /// "bt_home": back to the home screen (which hides this popup); "bt_restart": a new run of
    /// the same level, then an interstitial request.
    void SetUIEvents() override;
    void OnEnable() override;
    void OnDisable() override;
};
