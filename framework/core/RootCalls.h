#pragma once
// Operations of the layers above the framework (ads, analytics, consent, scene switching, the
// minigames) that the root, the shared events and the game layer call. Those layers fill them
// in when they register; no layer includes the headers of one above it. An operation left
// empty does nothing.

#include <functional>
#include <string>

namespace BeatFramework {

struct RootCalls {
    /// AdsMgr.ShowAds(Applovin, Banner, General): every restart brings the banner back.
    std::function<void()> showBanner;
    /// AdsMgr.ShowAds(Applovin, OpenAd, General): the app-open ad on a return.
    std::function<void()> showOpenAd;
    /// AdsMgr.InitAds(Applovin), then AdsMgr.InitAds(Admob).
    std::function<void()> initAdNetworks;
    /// AdsMgr.AutoRefreshNativeAds: the endless refresh of the header native ad.
    std::function<void()> autoRefreshNativeAds;
    /// GDPRMgr.ShowConsendForm.
    std::function<void()> showConsentForm;
    /// SceneMgr.LoadSceneHome.
    std::function<void()> loadSceneHome;
    /// LooperMinigameController.EnterGame: the Looper's own start once its play screen is up.
    std::function<void()> enterGameLooper;
    /// InAppReviewMgr.RateAndReview: the store review flow.
    std::function<void()> rateAndReview;
    /// AnalyticsLogMgr.FireBaseLogEvent(name) without parameters.
    std::function<void(const std::string&)> logEvent;
};

}  // namespace BeatFramework
