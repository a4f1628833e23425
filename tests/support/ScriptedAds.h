#pragma once
// An AppLovin layer whose ads are ready or not as a test says, format by format, and which
// keeps what the game asked of it: the test reads the shows ("ShowInterstitial",
// "ShowRewardvideo", "ShowBanner", "ShowMRecBanner", "ShowOpenAd"), and grants the reward of the
// last rewarded video when the player would have watched it. Install it before the game boots.

#include <map>
#include <string>
#include <utility>

#include "services/ads/AdsMgr.h"
#include "services/ads/BaseAds.h"

class ScriptedAds : public BaseAds {
public:
    /// Formats whose ad is ready now.
    static inline std::map<AdsType, bool> loaded;
    /// Show requests by operation name.
    static inline std::map<std::string, int> shows;

    /// Every later ads facade gets this layer for AppLovin (AdMob keeps the base layer).
    static void Install() {
        loaded.clear();
        shows.clear();
        AdsMgr::SetLayerFactory(AdsNetwork::Applovin,
                                [](AdsMgr&) { return std::make_unique<ScriptedAds>(); });
        InstallPlainAdmob();
    }
    /// AdMob keeps the plain base layer: no native ad loads, so no interstitial is diverted to
    /// the fake-interstitial popup.
    static void InstallPlainAdmob() {
        AdsMgr::SetLayerFactory(AdsNetwork::Admob, [](AdsMgr&) {
            return std::make_unique<BaseAds>(AdsNetwork::Admob);
        });
    }
    static int Shows(const std::string& operation) {
        auto it = shows.find(operation);
        return it == shows.end() ? 0 : it->second;
    }
    static bool Ready(AdsType type) {
        auto it = loaded.find(type);
        return it != loaded.end() && it->second;
    }

    ScriptedAds() : BaseAds(AdsNetwork::Applovin) {}

    /// The player watched the last rewarded video to its end.
    void GrantReward() {
        if (Callback reward = std::exchange(callbackRewardvideoDone, {})) reward();
    }

    void ShowBanner(AdditionAdsType) override { ++shows["ShowBanner"]; }
    void ShowMRecBanner(AdditionAdsType) override { ++shows["ShowMRecBanner"]; }
    void ShowOpenAd(AdditionAdsType) override { ++shows["ShowOpenAd"]; }
    void ShowInterstitial(AdditionAdsType a, Callback close) override {
        BaseAds::ShowInterstitial(a, std::move(close));
        ++shows["ShowInterstitial"];
    }
    void ShowRewardvideo(AdditionAdsType a, Callback reward) override {
        BaseAds::ShowRewardvideo(a, std::move(reward));
        ++shows["ShowRewardvideo"];
    }
    bool IsBannerLoaded(AdditionAdsType) override { return Ready(AdsType::Banner); }
    bool IsMRecBannerLoaded(AdditionAdsType) override { return Ready(AdsType::MRecBanner); }
    bool IsInterstitialLoaded(AdditionAdsType) override { return Ready(AdsType::Interstitial); }
    bool IsRewardVideoLoaded(AdditionAdsType) override { return Ready(AdsType::RewardVideo); }
};
