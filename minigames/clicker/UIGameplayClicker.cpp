/*
 * Runs the Clicker's play screen: its buttons, the one-time tutorial and the MREC banner.
 * GetAllComponents finds the parts that the click handlers and ShowMrec use. The banner is
 * requested on enable and hidden on disable, and the stored tutorial flag links Start with
 * ShowMrec: until it is set, no banner is requested.
 */
#include "minigames/clicker/UIGameplayClicker.h"

#include "framework/core/GameMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "services/ads/AdsMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

}  // namespace

void UIGameplayClicker::GetAllComponents() {
    BaseUI::GetAllComponents();
    bt_changeBg = FindButton(transform(), "bt_changebg");
    goContentNoAds = FindPart(transform(), "contentNoAds");
    engine::GameObject* point = FindPart(transform(), "pointShowMRec");
    pointShowMrec = point ? point->rectTransform() : nullptr;
}

void UIGameplayClicker::SetUIEvents() {
    OnClick(transform(), "bt_setting", [] {
        Root()->popupMgr->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupGameplay);
    });
    OnClick(transform(), "bt_home", [] {
        if (Root()->sceneMgr) Root()->sceneMgr->BackToHome();
    });
    OnClick(transform(), "bt_changebg", [this] {
        // The flag is stored first, so the line below reads it back as true and hides "tagNew".
        PrefsMgr::SetIsClickChangeBg(true);
        SetShown(bt_changeBg ? FindPart(bt_changeBg->transform(), "tagNew") : nullptr,
                 !PrefsMgr::IsClickChangeBg());
        Root()->popupMgr->ShowPopup(UIName::PopupChooseBackground, CanvasType::CanvasPopupGameplay);
        // The background chooser asks for the MREC again when it closes.
        if (AdsMgr* ads = AdsMgr::Current())
            ads->HideMREc(AdsNetwork::Applovin, AdditionAdsType::General);
    });
}

void UIGameplayClicker::Start() {
    if (!PrefsMgr::IsShowTutorialClicker()) {
        // Stored when the popup is requested, not when it is closed, so leaving early does not
        // bring the tutorial back.
        PrefsMgr::SetIsShowTutorialClicker(true);
        Root()->popupMgr->ShowPopup(UIName::PopupTutorialGameClicker,
                                    CanvasType::CanvasPopupGameplay);
    }
}

void UIGameplayClicker::OnEnable() {
    ShowMrec();
}

// Takes the banner down with the screen. `Current()` is tested because there may be no ads
// manager.
void UIGameplayClicker::OnDisable() {
    if (AdsMgr* ads = AdsMgr::Current())
        ads->HideMREc(AdsNetwork::Applovin, AdditionAdsType::General);
}

void UIGameplayClicker::ShowMrec() {
    // "contentNoAds" is the default and gives way only when a loaded banner is about to be shown,
    // so the place is not left empty.
    SetShown(goContentNoAds, true);
    AdsMgr* ads = AdsMgr::Current();
    if (!ads ||
        !ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::MRecBanner, AdditionAdsType::General) ||
        !PrefsMgr::IsShowTutorialClicker())
        return;
    SetShown(goContentNoAds, false);
    ads->ShowAds(AdsNetwork::Applovin, AdsType::MRecBanner, AdditionAdsType::General);
    // The position is set at the end of the frame, after the show request. The ads manager is
    // fetched again because it may be gone by then. Remote config chooses between the bottom
    // centre and the screen's own "pointShowMRec".
    Root()->WaitEndOfFrame([this] {
        AdsMgr* later = AdsMgr::Current();
        if (!later) return;
        if (RemoteConfigMgr::GetValueRemoteConfig<bool>(
                FirebaseRemoteKey::IsAlignMrecGameClickerBottom))
            later->SetMRecPosition(AdsNetwork::Applovin, AdditionAdsType::General,
                                   AdViewAlign::BottomCenter);
        else
            later->SetMRecPosition(AdsNetwork::Applovin, AdditionAdsType::General, pointShowMrec);
    });
}
