#pragma once
// PopupTutorialGameClicker: how the Clicker is played, shown once by its play screen. A
// picture and a close button; the game goes on behind it.

#include "framework/ui/BaseUI.h"

class PopupTutorialGameClicker : public BeatFramework::BaseUI {
public:
    /// "bt_close" gives the popup back to the pool.
    void SetUIEvents() override;
};
