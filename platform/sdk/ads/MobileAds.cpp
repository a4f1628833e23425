/*
 * Starts the simulated Mobile Ads SDK and computes the banner sizes and paid values its ads share.
 * A start puts the caller's callback in a waiting list and hands a task to AdSimulator; when that
 * task runs, it marks the SDK as initialized and then empties the list. The list and both flags
 * live in one state object kept by AdSimulator.
 */
#include "platform/sdk/ads/MobileAds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Screen.h"
#include "platform/sdk/ads/AdSimulator.h"

namespace sdk {
namespace {

struct GmaState {
    bool starting = false;
    bool initialized = false;
    std::vector<std::function<void(const InitializationStatus&)>> waiting;
};

GmaState& S() {
    return AdSimulator::StandInState<GmaState>(&MobileAds::Reset);
}

// Hands the adapters' states to every start callback waiting.
void CompleteStart() {
    InitializationStatus status;
    status.adapters["com.google.android.gms.ads.MobileAds"] = {AdapterState::Ready, "Test SDK", 0};
    // The list is taken out before the callbacks run, so one that calls Initialize again appends
    // to a fresh list instead of the one being looped over.
    auto waiting = std::move(S().waiting);
    S().waiting.clear();
    for (const auto& fn : waiting) fn(status);
}

}  // namespace

std::string AdError::ToString() const {
    return fmt::format("Code: {0}, Message: {1}", Code, Message);
}

std::string ResponseInfo::ToString() const {
    return fmt::format("{{ ResponseId: {0}, Adapter: {1} }}", ResponseId, AdapterClassName);
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp) {
    // A 1080 pixel screen at density 3 gives 360 dp and a height of 54. At 320 dp the 48 is raised
    // to 50, and from 600 dp up the height stays 90.
    if (widthDp == FullWidth || widthDp <= 0)
        widthDp =
            static_cast<int>(std::lround(engine::Screen::width() / MobileAds::ScreenDensity()));
    // About a sixth of the width on a phone, between the standard and the leaderboard height.
    const int height = std::clamp(static_cast<int>(std::lround(widthDp * 0.15)), 50, 90);
    return {widthDp, height};
}

const char* AdapterStateName(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    AdSimulator::EnsureInstalled();
    AdSimulator::Record("admob", "SetiOSAppPauseOnBackground", "", pause ? "true" : "false");
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdSimulator::EnsureInstalled();
    AdSimulator::Record("admob", "Initialize", "");
    GmaState& s = S();
    if (onComplete) s.waiting.push_back(std::move(onComplete));
    if (s.initialized) {
        AdSimulator::Deliver(&CompleteStart, true);
    } else if (!s.starting) {
        // Set before the delivery, so calls made while the start is pending queue their callback
        // without scheduling a second start.
        s.starting = true;
        AdSimulator::Deliver([] {
            S().initialized = true;
            CompleteStart();
        });
    }
}

bool MobileAds::IsInitialized() {
    return S().initialized;
}

float MobileAds::ScreenDensity() {
    return AdSimulator::ScreenDensity();
}

AdValue MobileAds::ValueOf(double revenueUsd) {
    AdValue v;
    v.Precision = AdValue::PrecisionType::Precise;
    // Rounds to the nearest micro-unit: 0.0123 dollars becomes 12300.
    v.Value = std::llround(revenueUsd * 1e6);
    v.CurrencyCode = "USD";
    return v;
}

void MobileAds::Reset() {
    // Callbacks still waiting are dropped without being called, and the next Initialize starts
    // afresh.
    S() = GmaState{};
}

const char* AppStateName(AppState state) {
    switch (state) {
        case AppState::Foreground:
            return "Foreground";
        case AppState::Background:
            return "Background";
        case AppState::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace sdk
