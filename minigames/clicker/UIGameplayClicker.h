#pragma once
// UIGameplayClicker: the play screen of the Clicker game: settings, home and the background
// chooser, the medium-rectangle ad (MREC) over the rectangle "pointShowMRec" (or at the
// bottom, as the remote settings say) with "contentNoAds" in its place whenever it is not
// shown, and the Clicker tutorial on the first game ever.

#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class UIGameplayClicker : public BeatFramework::BaseUI {
public:
    /// "bt_changebg"; its child "tagNew" marks it as new until it is first pressed.
    engine::Button* bt_changeBg = nullptr;
    /// "contentNoAds", shown in place of the MREC.
    engine::GameObject* goContentNoAds = nullptr;
    /// "pointShowMRec", the MREC's place unless it goes to the bottom.
    engine::RectTransform* pointShowMrec = nullptr;

    /// Once, right after the first show: the tutorial, when it has never been shown.
    void Start() override;
    /// Each show: the MREC rule.
    void OnEnable() override;
    /// Each hide: the MREC goes.
    void OnDisable() override;
    void GetAllComponents() override;
    void SetUIEvents() override;

private:
    void ShowMrec();
};
