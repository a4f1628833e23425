/*
 * Passes the remote ad settings to the stage and turns its two ad timers and a drop into requests
 * to the ads facade and popup manager, storing nothing, so each getter reads the remote value
 * again.
 */
#include "game/stage/StageAds.h"

#include "framework/core/GameMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "services/ads/AdsMgr.h"

using namespace BeatFramework;

namespace {
// Null before the root exists, which both timer handlers treat as nothing to do.
PopupMgr* Popups() {
    return GameMgr::instance ? GameMgr::instance->popupMgr.get() : nullptr;
}
}  // namespace

double StageAds::DelayShowCollapGameplay() {
    return RemoteConfigMgr::GetValueRemoteConfig<double>(
        FirebaseRemoteKey::DelayShowCollapGameplay);
}

double StageAds::DelayShowAdsBreak() {
    return RemoteConfigMgr::GetValueRemoteConfig<double>(FirebaseRemoteKey::DelayShowAdsBreak);
}

bool StageAds::IsShowInterDragItem() {
    return RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::IsShowInterDragItem);
}

float StageAds::DelayShowInterDragItem() {
    return RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey::DelayShowInterDragItem);
}

void StageAds::OnCollapTimer() {
    AdsMgr* ads = AdsMgr::Current();
    PopupMgr* popups = Popups();
    if (!ads || !popups) return;
    // With the popup already open the tick only refreshes the banner; the load check and
    // OffShowMrec matter just for opening it.
    if (popups->CheckPopupActive(UIName::PopupAdsMedium)) {
        ads->RequestCollapAndShowBannerMax();
    } else if (ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::MRecBanner,
                                   AdditionAdsType::General) &&
               !RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::OffShowMrec)) {
        popups->ShowPopup(UIName::PopupAdsMedium, CanvasType::CanvasPopupGeneral);
    }
}

// Opens the popup, not the interstitial itself; without a loaded interstitial the tick does
// nothing.
void StageAds::OnAdsBreakTimer() {
    AdsMgr* ads = AdsMgr::Current();
    PopupMgr* popups = Popups();
    if (!ads || !popups) return;
    if (!RemoteConfigMgr::IsOffAfsByRemote() &&
        ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General))
        popups->ShowPopup(UIName::PopupAdsBreak, CanvasType::CanvasPopupGeneral);
}

void StageAds::ShowInterstitial() {
    // Makes no load check of its own, and without an ads facade the request is dropped.
    if (AdsMgr* ads = AdsMgr::Current())
        ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}
