/*
 * Stands in for both ad networks behind the facade, so a test can check which layer was asked for
 * what, and in what order, without real ads. The factories set by Install() build one object per
 * network. The log and the two switches are static, so a test reaches them without holding a
 * layer, and they outlast the facade that built it. Nothing here resets them: a test that depends
 * on their starting state sets them itself.
 */
#pragma once
// A network layer for the facade's tests: it records every request and show it receives as
// "<network> <operation> <placement>", answers every query with `answer`, and, when asked to,
// serves real native ads of the simulated AdMob network for its native requests.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ads/NativeAd.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/BaseAds.h"

class RecordingAds : public BaseAds {
public:
    // Both networks write to this one list, so the order of calls across them can be checked too.
    static inline std::vector<std::string> calls;
    /// What every query of both layers answers.
    static inline bool answer = false;
    /// Native requests load a native ad of the unit the table gives.
    static inline bool serveNative = false;

    /// Makes every later facade build recording layers.
    static void Install() {
        // The factory runs later, when a facade builds its layers, so the network is captured by
        // value.
        for (AdsNetwork n : {AdsNetwork::Admob, AdsNetwork::Applovin})
            AdsMgr::SetLayerFactory(n, [n](AdsMgr&) { return std::make_unique<RecordingAds>(n); });
    }
    // Matches whole entries: "Applovin ShowInterstitial General" counts, the same text without the
    // placement does not.
    static size_t Count(std::string_view call) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    explicit RecordingAds(AdsNetwork network) : BaseAds(network) {}

    // This entry has no placement, as in "Admob Init".
    void Init() override {
        BaseAds::Init();
        calls.push_back(EnumName(adsNetwork) + " Init");
    }
    void RequestBanner(AdditionAdsType a) override { Note("RequestBanner", a); }
    void RequestMRecBanner(AdditionAdsType a) override { Note("RequestMRecBanner", a); }
    void RequestCollapsibleBanner(AdditionAdsType a) override {
        Note("RequestCollapsibleBanner", a);
    }
    void RequestInterstitial(AdditionAdsType a) override { Note("RequestInterstitial", a); }
    void RequestRewardvideo(AdditionAdsType a) override { Note("RequestRewardvideo", a); }
    void RequestOpenAd(AdditionAdsType a) override { Note("RequestOpenAd", a); }
    // The request is noted even when no ad is served. With serving off, or no unit in the table,
    // neither callback is attached. Both are attached before LoadAd, so a load that finishes at
    // once still reaches them.
    void RequestNativeAd(NativeAdLoaded loaded, Callback click, AdditionAdsType a) override {
        Note("RequestNativeAd", a);
        if (!serveNative) return;
        const auto unit = GetIdAds(AdsType::NativeAds, a, AdsTierLevel::Basic);
        if (!unit) return;
        auto loader = sdk::AdLoader::Builder(*unit).ForNativeAd().Build();
        loader->OnNativeAdLoaded.Add(std::move(loaded));
        loader->OnNativeAdClicked.Add(std::move(click));
        loader->LoadAd({});
    }
    void ShowBanner(AdditionAdsType a) override { Note("ShowBanner", a); }
    void HideBanner(AdditionAdsType a) override { Note("HideBanner", a); }
    void ShowCollapBanner(AdditionAdsType a) override { Note("ShowCollapBanner", a); }
    void HideCollapBanner(AdditionAdsType a) override { Note("HideCollapBanner", a); }
    void ShowMRecBanner(AdditionAdsType a) override { Note("ShowMRecBanner", a); }
    void HideMRecBanner(AdditionAdsType a) override { Note("HideMRecBanner", a); }
    // The base class takes the close callback and runs first; the entry is added after it returns.
    void ShowInterstitial(AdditionAdsType a, Callback close) override {
        BaseAds::ShowInterstitial(a, std::move(close));
        Note("ShowInterstitial", a);
    }
    void ShowRewardvideo(AdditionAdsType a, Callback reward) override {
        BaseAds::ShowRewardvideo(a, std::move(reward));
        Note("ShowRewardvideo", a);
    }
    void ShowOpenAd(AdditionAdsType a) override { Note("ShowOpenAd", a); }
    bool IsBannerLoaded(AdditionAdsType) override { return answer; }
    bool IsBannerCollapLoaded(AdditionAdsType) override { return answer; }
    bool IsMRecBannerLoaded(AdditionAdsType) override { return answer; }
    bool IsInterstitialLoaded(AdditionAdsType) override { return answer; }
    bool IsRewardVideoLoaded(AdditionAdsType) override { return answer; }
    bool IsOpenAppLoaded(AdditionAdsType) override { return answer; }

private:
    // The operation is passed as text, so renaming a method does not change the entries that tests
    // compare.
    void Note(const char* operation, AdditionAdsType a) {
        calls.push_back(EnumName(adsNetwork) + " " + operation + " " + EnumName(a));
    }
};
