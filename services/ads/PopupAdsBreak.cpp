/*
 * Runs one countdown for a showing, then asks for an ad and returns the popup to its pool.
 * OnEnable starts the countdown, its step callback keeps timeCoolDown and the text equal, and
 * OnCountdownDone ends the showing.
 */
#include "services/ads/PopupAdsBreak.h"

#include <string>

#include "framework/config/GameConfig.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/UIText.h"
#include "services/ads/AdPopupParts.h"
#include "services/ads/AdsMgr.h"

using BeatFramework::GameConfig;
using BeatFramework::GameMgr;

void PopupAdsBreak::GetAllComponents() {
    BaseUI::GetAllComponents();
    txt_cooldown = FindAdPart(transform(), "txt_cooldown", "PopupAdsBreak");
}

void PopupAdsBreak::OnEnable() {
    // The popup is pooled, so the handle can still hold an earlier countdown, which would write to
    // the same text and close this showing early.
    tweenCoolDown.Kill();
    timeCoolDown = GameConfig::TimeCoolDownAdsBreak;
    BeatFramework::SetUIText(txt_cooldown, std::to_string(timeCoolDown));
    tweenCoolDown = StartAdCountdown(
        this, engine::Clock::Game, "adsBreakCountdown", timeCoolDown,
        [this](int left) {
            timeCoolDown = left;
            BeatFramework::SetUIText(txt_cooldown, std::to_string(timeCoolDown));
        },
        [this] { OnCountdownDone(); });
}

void PopupAdsBreak::OnCountdownDone() {
    // A missing manager skips the ad but not the closing, which stands outside the condition.
    GameMgr* root = GameMgr::instance;
    // An open medium rectangle is ad enough: no interstitial over it.
    if (root && root->adsMgr && root->popupMgr &&
        !root->popupMgr->CheckPopupActive(BeatFramework::UIName::PopupAdsMedium))
        root->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial,
                              AdditionAdsType::General);
    ReturnAdPopupToPool(this);
}
