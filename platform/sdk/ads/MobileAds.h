#pragma once
// MobileAds: the Google Mobile Ads (AdMob) SDK, simulated in the app (see AdSimulator): its
// start, and the value types its ads share (requests, sizes, paid values, errors). The ads
// themselves: BannerView, NativeAd with AdLoader, and InterstitialAd, RewardedAd, AppOpenAd.
// Every callback and event is delivered on the main-thread queue. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sdk {

/// The value of one paid impression, in micro-units of its currency.
struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    PrecisionType Precision = PrecisionType::Precise;
    int64_t Value = 0;
    std::string CurrencyCode;
};

/// A load or show error.
struct AdError {
    int Code = 0;
    std::string Message;
    std::string Domain = "com.google.android.gms.ads";
    int GetCode() const { return Code; }
    const std::string& GetMessage() const { return Message; }
    /// "Code: 3, Message: No fill." style text for log lines.
    std::string ToString() const;
};
using LoadAdError = AdError;

/// Which mediation source served an ad.
struct ResponseInfo {
    std::string ResponseId;
    std::string AdapterClassName;
    std::string ToString() const;
};

/// Targeting of one load; `Extras` reach the network as they are (the collapsible banner's
/// "collapsible" and "collapsible_request_id").
struct AdRequest {
    std::map<std::string, std::string> Extras;
    std::vector<std::string> Keywords;
};

/// A banner size in density-independent pixels.
struct AdSize {
    static constexpr int FullWidth = -1;
    int Width = 320;
    int Height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    /// The anchored adaptive size for the current orientation, `widthDp` wide (FullWidth: the
    /// screen's width).
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp);
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdapterState { NotReady, Ready };

/// Where the app stands as the ads SDK sees it: in front of the player or sent away.
enum class AppState { Unknown, Foreground, Background };
/// "Unknown", "Foreground" or "Background".
const char* AppStateName(AppState state);
/// "Ready" or "NotReady".
const char* AdapterStateName(AdapterState state);

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::Ready;
    std::string Description;
    int Latency = 0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapters; }
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

class MobileAds {
public:
    /// Whether the app pauses while a full-screen ad shows (iOS only honours it); recorded.
    static void SetiOSAppPauseOnBackground(bool pause);
    /// Starts the SDK; `onComplete` (may be empty) receives the mediation adapters' states
    /// after the latency. A second call only adds its callback to the same start.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();
    /// Pixels per density-independent pixel of the screen.
    static float ScreenDensity();
    /// The paid value of an impression worth `revenueUsd` US dollars.
    static AdValue ValueOf(double revenueUsd);
    /// Forgets the SDK's state (engine shut-down runs it).
    static void Reset();
};

}  // namespace sdk
