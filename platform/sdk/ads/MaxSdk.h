#pragma once
// MaxSdk: the AppLovin MAX mediation SDK, simulated in the app (see AdSimulator). The surface
// the MAX network layer calls: SDK start with its initialised event; a banner and a medium
// rectangle (MREC) created by unit id at a position, shown, hidden and moved; load, readiness
// and show of interstitial, rewarded and app-open units with extra parameters; and the global
// events of each format, which carry the unit id and the ad's information or the error.
//
// Every event is delivered on the main-thread queue. Before the SDK has started, loads and
// creations are refused with an error line (as the real SDK does). A banner or MREC loads when
// it is created and again every refresh period; an interstitial, rewarded or app-open unit
// holds at most one ready ad, which a show uses up. A show of a unit that is not ready reports
// a display failure. Main thread only.
//
// Sections: types | the SDK | banner | MREC | interstitial | rewarded | app-open | harness

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/Math.h"
#include "platform/sdk/ads/AdEvent.h"

namespace sdk {

// --- types ---

/// Error codes of the SDK (the names are written into log lines).
enum class MaxErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    InvalidLoadState = -5201,
};
/// The member's name ("NoFill"), or the number of a code that is no member.
std::string MaxErrorCodeName(MaxErrorCode code);

struct MaxErrorInfo {
    MaxErrorCode Code = MaxErrorCode::Unspecified;
    std::string Message;
};

/// What the SDK tells about an ad.
struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  ///< "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;  ///< US dollars; 0 before the ad was paid for
    std::string RevenuePrecision;
};

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

/// The nine positions of a banner or MREC (MAX's ad view positions, same order and values).
enum class MaxAdViewPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// The global events of one ad format; every handler receives the unit id first.
struct MaxAdEvents {
    AdEvent<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
    AdEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
    AdEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
    AdEvent<const std::string&, const MaxAdInfo&> OnAdDisplayedEvent;
    AdEvent<const std::string&, const MaxAdInfo&> OnAdHiddenEvent;
    AdEvent<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
    AdEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
    AdEvent<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
};

class MaxSdk {
public:
    // --- the SDK ---
    /// Raised once the SDK has started (after the latency).
    static AdEvent<>& OnSdkInitializedEvent();
    /// Starts the SDK; a second call does nothing.
    static void InitializeSdk();
    static bool IsInitialized();
    /// Pixels per density-independent pixel of the screen.
    static float ScreenDensity();

    static MaxAdEvents& Banner();
    static MaxAdEvents& MRec();
    static MaxAdEvents& Interstitial();
    static MaxAdEvents& Rewarded();
    static MaxAdEvents& AppOpen();

    // --- banner (full screen width, adaptive height) ---
    /// Creates the banner of `unitId` at `position`, hidden, and starts loading it.
    static void CreateBanner(const std::string& unitId, MaxAdViewPosition position);
    static void SetBannerBackgroundColor(const std::string& unitId, engine::Color color);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
    static void DestroyBanner(const std::string& unitId);
    /// Height in dp of an adaptive banner `widthDp` wide (-1: the screen's width).
    static float GetAdaptiveBannerHeight(float widthDp = -1.f);

    // --- MREC (300 x 250 dp) ---
    static void CreateMRec(const std::string& unitId, MaxAdViewPosition position);
    static void ShowMRec(const std::string& unitId);
    static void HideMRec(const std::string& unitId);
    static void UpdateMRecPosition(const std::string& unitId, MaxAdViewPosition position);
    /// Moves the MREC's top-left corner to (x, y) dp from the screen's top-left corner.
    static void UpdateMRecPosition(const std::string& unitId, float xDp, float yDp);

    // --- interstitial ---
    static void LoadInterstitial(const std::string& unitId);
    static bool IsInterstitialReady(const std::string& unitId);
    static void ShowInterstitial(const std::string& unitId, const std::string& placement = {});
    static void SetInterstitialExtraParameter(const std::string& unitId, const std::string& key,
                                              const std::string& value);

    // --- rewarded ---
    static void LoadRewardedAd(const std::string& unitId);
    static bool IsRewardedAdReady(const std::string& unitId);
    static void ShowRewardedAd(const std::string& unitId, const std::string& placement = {});
    static void SetRewardedAdExtraParameter(const std::string& unitId, const std::string& key,
                                            const std::string& value);

    // --- app-open ---
    static void LoadAppOpenAd(const std::string& unitId);
    static bool IsAppOpenAdReady(const std::string& unitId);
    static void ShowAppOpenAd(const std::string& unitId, const std::string& placement = {});

    // --- harness ---
    /// The extra parameter `key` last set on `unitId` ("" when never set).
    static std::string ExtraParameter(const std::string& unitId, const std::string& key);
    /// The banner's or MREC's rectangle on screen (pixels, lower-left origin) while shown.
    static std::optional<engine::Rect> ShownViewRect(const std::string& unitId);
    /// Forgets the SDK's state and every handler (engine shut-down runs it).
    static void Reset();
};

}  // namespace sdk
