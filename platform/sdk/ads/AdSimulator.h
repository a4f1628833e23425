#pragma once
// The ad networks, simulated in the app: what both network stand-ins (MaxSdk, MobileAds)
// share. Loads complete on the main-thread queue after a latency and fill at a rate (both
// settings); the harness can script a unit to fill, to fail with a code, to grant or withhold
// the reward of a rewarded ad, or to fail when it is shown. Every call the game makes into a
// network is recorded, so tests read what was asked of which unit.
//
// Full-screen ads are drawn as a test-ad screen with a close control (TestAdScreen);
// banners, medium rectangles and native ads as test creatives (TestAdViews). Main thread only.
//
// Sections: settings | scripting | recorded calls | for the network stand-ins

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// The ad formats the stand-ins serve.
enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen, Native };
const char* AdFormatName(AdFormat format);

struct AdSimSettings {
    /// Share of loads that fill, 0 to 1 (values outside are clamped).
    double fillRate = 1.0;
    /// Real seconds from a load request (or the SDK start) to its outcome; negative is 0.
    double latencySeconds = 0.5;
    /// Revenue of one impression, US dollars.
    double revenueUsd = 0.0005;
    /// Error code of a load that does not fill by the fill rate (204: no fill).
    int noFillCode = 204;
    /// Seed of the fill draws (the game's own random draws are not touched).
    uint64_t seed = 1;
    /// Pixels per density-independent pixel of the simulated device; 0 or less: the screen's
    /// width over the width of a phone (ScreenDensity).
    float screenDensity = 0.f;
    /// Real seconds between two loads of a shown banner or medium rectangle (its refresh).
    double viewRefreshSeconds = 30.0;
    /// A full-screen ad takes the app's focus while it shows, as on the phone.
    bool fullScreenTakesFocus = true;
};

/// How the loads of one unit turn out.
enum class UnitFill {
    ByRate,  ///< as the fill rate draws
    Fill,    ///< always fills
    Fail,    ///< always fails with the script's error code
};

struct UnitScript {
    UnitFill fill = UnitFill::ByRate;
    /// Error code of a failing load (UnitFill::Fail).
    int errorCode = 204;
    /// A rewarded ad of this unit grants its reward when it is closed.
    bool grantsReward = true;
    /// Showing a ready ad of this unit fails with a display error.
    bool failsDisplay = false;
    /// Revenue of one impression; unset: the settings' value.
    std::optional<double> revenueUsd;
};

/// One call into a network stand-in: the network ("max", "admob"), the operation and the unit.
struct AdCall {
    std::string network;
    std::string operation;
    std::string unitId;
    std::string detail;
};

/// The outcome of one load, decided when it starts.
struct LoadOutcome {
    bool filled = false;
    int errorCode = 0;
    double revenueUsd = 0;
};

class AdSimulator {
public:
    // --- settings ---
    static void Configure(const AdSimSettings& settings);
    static const AdSimSettings& settings();
    /// Pixels per density-independent pixel: the setting, else the screen is a phone
    /// kPhoneWidthDp wide (1080 pixels give 2.625, a 450-pixel window 1.09), so that ads
    /// take the same share of the screen at every size.
    static float ScreenDensity();
    static constexpr float kPhoneWidthDp = 1080.f / 2.625f;

    // --- scripting (harness and tests) ---
    /// Sets how the loads and shows of `unitId` turn out until changed or reset.
    static void ScriptUnit(const std::string& unitId, UnitScript script);
    /// Every later load of `unitId` fills.
    static void FillUnit(const std::string& unitId);
    /// Every later load of `unitId` fails with `errorCode`.
    static void FailUnit(const std::string& unitId, int errorCode);
    /// Whether the rewarded ads of `unitId` grant their reward when closed.
    static void SetUnitRewards(const std::string& unitId, bool grantsReward);
    /// The script of `unitId` (the default script when it has none).
    static UnitScript ScriptOf(const std::string& unitId);

    // --- recorded calls ---
    static const std::vector<AdCall>& Calls();
    /// Calls of `network` and `operation`, for `unitId` when it is not empty.
    static size_t CountCalls(std::string_view network, std::string_view operation,
                             std::string_view unitId = {});
    static void ClearCalls();

    // --- for the network stand-ins ---
    static void Record(std::string network, std::string operation, std::string unitId,
                       std::string detail = {});
    /// Decides the outcome of a load of `unitId` that starts now.
    static LoadOutcome DecideLoad(const std::string& unitId);
    /// Runs `fn` on the main-thread queue after the latency (or at the next pass with
    /// `immediate`); dropped when the stand-ins are reset before then.
    static void Deliver(std::function<void()> fn, bool immediate = false);
    /// Runs `fn` after `realSeconds`, dropped likewise.
    static void DeliverAfter(double realSeconds, std::function<void()> fn);
    /// Adds the frame hooks and the drawing pass once per engine start (called by every
    /// entry of the stand-ins; nothing without a running engine).
    static void EnsureInstalled();
    /// Registers what a shut-down must clear (the network stand-ins add theirs).
    static void OnReset(std::function<void()> fn);
    /// The one `State` of a network stand-in, made on first use; `reset` is registered
    /// with OnReset at that moment.
    template <typename State>
    static State& StandInState(void (*reset)()) {
        static State state;
        [[maybe_unused]] static const bool registered = (OnReset(reset), true);
        return state;
    }
    /// Forgets scripts, calls, settings and every ad and view; deliveries in flight are
    /// dropped. Runs at engine shut-down.
    static void Reset();
};

}  // namespace sdk
