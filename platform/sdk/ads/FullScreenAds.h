#pragma once
// The full-screen AdMob ads (simulated, see AdSimulator): InterstitialAd, RewardedAd and
// AppOpenAd. Each is loaded by a static Load that hands the ad (or the error) to its callback
// after the latency, can be shown once (on the test-ad screen), and reports its impression,
// paid value, clicks and the opening and closing of its full-screen content. A rewarded ad
// grants its reward when closed, unless its unit is scripted not to. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ads/AdEvent.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/MobileAds.h"

namespace sdk {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    /// After Destroy no event is raised.
    void Destroy() { destroyed_ = true; }
    ResponseInfo GetResponseInfo() const { return response_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent<const AdValue&> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<const AdError&> OnAdFullScreenContentFailed;

protected:
    FullScreenAd(std::string unitId, AdFormat format, double revenueUsd);
    /// Shows the ad; `onReward` runs before the closing event when the ad grants one.
    void ShowAs(const char* operation, std::function<void()> onReward);

    template <class Ad>
    static void LoadAs(
        const char* operation, AdFormat format, const std::string& unitId,
        std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
        AdSimulator::EnsureInstalled();
        AdSimulator::Record("admob", operation, unitId);
        const LoadOutcome outcome = AdSimulator::DecideLoad(unitId);
        AdSimulator::Deliver([unitId, format, outcome, callback = std::move(callback)] {
            if (!callback) return;
            if (!outcome.filled)
                return callback(nullptr, LoadAdError{outcome.errorCode, "No fill."});
            callback(std::shared_ptr<Ad>(new Ad(unitId, format, outcome.revenueUsd)), std::nullopt);
        });
    }

private:
    std::string unitId_;
    AdFormat format_;
    double revenueUsd_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    static void Load(
        const std::string& unitId, const AdRequest& request,
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)> callback);
    void Show();

private:
    friend class FullScreenAd;
    using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
public:
    static void Load(
        const std::string& unitId, const AdRequest& request,
        std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)> callback);
    /// Shows the ad; `userRewardEarned` (may be empty) receives the reward when it is granted.
    void Show(std::function<void(const Reward&)> userRewardEarned);

private:
    friend class FullScreenAd;
    using FullScreenAd::FullScreenAd;
};

class AppOpenAd : public FullScreenAd {
public:
    static void Load(
        const std::string& unitId, const AdRequest& request,
        std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> callback);
    void Show();

private:
    friend class FullScreenAd;
    using FullScreenAd::FullScreenAd;
};

}  // namespace sdk
