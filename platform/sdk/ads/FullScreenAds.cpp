/*
 * Runs the three full-screen formats through one load path and one show path. The static loads
 * hand their format and callback to LoadAs, which builds an ad only for a filled load; the Show
 * methods hand an operation name and an optional reward to ShowAs. ShowAs either queues a failure
 * or opens the test screen and queues the events. Its queued closures hold the ad weakly, so an ad
 * must be kept by its owner to report anything.
 */
#include "platform/sdk/ads/FullScreenAds.h"

#include <fmt/format.h>

#include "platform/sdk/ads/TestAdScreen.h"

namespace sdk {

FullScreenAd::FullScreenAd(std::string unitId, AdFormat format, double revenueUsd)
    : unitId_(std::move(unitId)), format_(format), revenueUsd_(revenueUsd) {
    // One counter serves all formats, so successive ads get test-response-1, test-response-2 and
    // so on.
    static unsigned responses = 0;
    response_.ResponseId = fmt::format("test-response-{0}", ++responses);
    response_.AdapterClassName = "com.google.ads.mediation.admob.AdMobAdapter";
}

void FullScreenAd::ShowAs(const char* operation, std::function<void()> onReward) {
    AdSimulator::Record("admob", operation, unitId_);
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    auto fail = [weak](int code, std::string message) {
        AdSimulator::Deliver(
            [weak, code, message] {
                if (auto ad = weak.lock(); ad && !ad->destroyed_)
                    ad->OnAdFullScreenContentFailed.Invoke(AdError{code, message});
            },
            true);
    };
    // A destroyed ad gets no failure event either.
    if (destroyed_) return;
    if (shown_) return fail(1, "The ad has already been shown.");
    // Tested before shown_ is set, so an ad refused here can be shown later. The scripted failure
    // comes after it and uses the ad up.
    if (TestAdScreen::IsShowing()) return fail(3, "Another full-screen ad is showing.");
    shown_ = true;
    if (AdSimulator::ScriptOf(unitId_).failsDisplay) return fail(0, "Scripted display failure.");
    FullScreenAdDef def;
    def.network = "admob";
    def.format = format_;
    def.unitId = unitId_;
    def.onClicked = [weak] {
        AdSimulator::Deliver(
            [weak] {
                if (auto ad = weak.lock(); ad && !ad->destroyed_) ad->OnAdClicked.Invoke();
            },
            true);
    };
    // Fixed when the ad opens; changing the script while it is on screen does not alter this
    // reward.
    const bool rewards =
        format_ == AdFormat::Rewarded && AdSimulator::ScriptOf(unitId_).grantsReward;
    def.onClosed = [weak, rewards, onReward = std::move(onReward)] {
        AdSimulator::Deliver(
            [weak, rewards, onReward] {
                auto ad = weak.lock();
                if (!ad || ad->destroyed_) return;
                // Reward and closing event share one delivery, so listeners of the closing event
                // can count on the reward having been handed out.
                if (rewards && onReward) onReward();
                ad->OnAdFullScreenContentClosed.Invoke();
            },
            true);
    };
    TestAdScreen::Show(std::move(def));
    const AdValue value = MobileAds::ValueOf(revenueUsd_);
    AdSimulator::Deliver(
        [weak, value] {
            auto ad = weak.lock();
            if (!ad || ad->destroyed_) return;
            ad->OnAdFullScreenContentOpened.Invoke();
            ad->OnAdImpressionRecorded.Invoke();
            ad->OnAdPaid.Invoke(value);
        },
        true);
}

void InterstitialAd::Load(
    const std::string& unitId, const AdRequest&,
    std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)> callback) {
    LoadAs<InterstitialAd>("InterstitialLoad", AdFormat::Interstitial, unitId, std::move(callback));
}

void InterstitialAd::Show() {
    ShowAs("InterstitialShow", {});
}

void RewardedAd::Load(
    const std::string& unitId, const AdRequest&,
    std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)> callback) {
    LoadAs<RewardedAd>("RewardedLoad", AdFormat::Rewarded, unitId, std::move(callback));
}

void RewardedAd::Show(std::function<void(const Reward&)> userRewardEarned) {
    // The wrapper is never empty, so the test in ShowAs passes for every granted reward; an empty
    // user callback is caught here.
    ShowAs("RewardedShow", [userRewardEarned = std::move(userRewardEarned)] {
        if (userRewardEarned) userRewardEarned(Reward{"coins", 1});
    });
}

void AppOpenAd::Load(
    const std::string& unitId, const AdRequest&,
    std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> callback) {
    LoadAs<AppOpenAd>("AppOpenLoad", AdFormat::AppOpen, unitId, std::move(callback));
}

void AppOpenAd::Show() {
    ShowAs("AppOpenShow", {});
}

}  // namespace sdk
