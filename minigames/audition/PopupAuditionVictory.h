#pragma once
// PopupAuditionVictory: the last table step of the level was passed. The band keeps playing
// under it; the player goes on in endless mode or keeps listening.

#include "framework/ui/BaseUI.h"

class PopupAuditionVictory : public BeatFramework::BaseUI {
public:
    /// "bt_endless": the first endless step at once; "bt_continue_listen": the run is marked
    /// finished (arrows are ignored) and the band plays on.
    void SetUIEvents() override;
};
