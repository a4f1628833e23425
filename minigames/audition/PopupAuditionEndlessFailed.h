#pragma once
// PopupAuditionEndlessFailed: an endless step was failed. It shows how far the player came;
// the band keeps playing under it. Restart or keep listening.

#include "framework/ui/BaseUI.h"

namespace engine {
class Text;
}

class PopupAuditionEndlessFailed : public BeatFramework::BaseUI {
public:
    engine::Text* txt_currentStep = nullptr;  // "txt_maxStep"

    /// The standard set-up, then the registration as UIMgr.popupAuditionEndlessFailed.
    void Awake() override;
    void GetAllComponents() override;
    /// "bt_restart": a new run, then an interstitial request; "bt_continue_listen": the run is
    /// marked finished and the band plays on.
    void SetUIEvents() override;
    /// Shows "Max Step : n" with n = `currentStep` + 1, the 1-based number of the failed step.
    void SetContentUI(int currentStep);
};
