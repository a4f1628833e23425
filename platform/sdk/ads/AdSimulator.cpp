#include "platform/sdk/ads/AdSimulator.h"

#include <algorithm>
#include <map>
#include <random>

#include "platform/engine/app/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "platform/sdk/ads/TestAdViews.h"
#include "platform/sdk/common/ScreenPaint.h"

namespace sdk {
namespace {

// Above every canvas: the ads of the phone are drawn by the system over the app.
constexpr int kAdOverlayOrder = 100000;

struct SimState {
    AdSimSettings settings;
    std::map<std::string, UnitScript, std::less<>> scripts;
    std::vector<AdCall> calls;
    std::mt19937_64 rng{1};
    // False until Configure seeds the generator; DecideLoad checks it before a draw by rate, so a
    // run that never calls Configure still starts from the settings' seed.
    bool rngSeeded = false;
    // Bumped by Reset so that deliveries still queued are dropped.
    unsigned generation = 0;
    bool installed = false;
    int overlayPass = 0;
    // Kept across Reset: StandInState registers its callback once per process, so a cleared list
    // would leave later resets without it.
    std::vector<std::function<void()>> resets;
};

SimState& S() {
    static SimState s;
    return s;
}

// The ads stand over the app: a touch that begins on one is the ad's, and the app never sees
// it. The full-screen ad takes every touch.
bool CoveredByAd(engine::Vec2 at) {
    return TestAdScreen::IsShowing() || TestAdViews::Covers(at);
}

void HandlePointer() {
    const std::optional<engine::Vec2> at = engine::Input::SystemRegionRelease();
    if (!at) return;
    if (!TestAdScreen::HandleTap(*at)) TestAdViews::HandleTap(*at);
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Native:
            return "NATIVE";
    }
    return "?";
}

// Reseeds on every call, so configuring twice with the same seed repeats the same draws. The
// density and refresh checks are written as !(x > 0) so that NaN is caught along with zero and
// negatives: density then falls back to the screen's width, refresh to its default.
void AdSimulator::Configure(const AdSimSettings& settings) {
    S().settings = settings;
    S().settings.fillRate = std::clamp(settings.fillRate, 0.0, 1.0);
    S().settings.latencySeconds = std::max(0.0, settings.latencySeconds);
    if (!(S().settings.screenDensity > 0)) S().settings.screenDensity = 0.f;
    if (!(S().settings.viewRefreshSeconds > 0))
        S().settings.viewRefreshSeconds = AdSimSettings{}.viewRefreshSeconds;
    S().rng.seed(settings.seed);
    S().rngSeeded = true;
}

const AdSimSettings& AdSimulator::settings() {
    return S().settings;
}

float AdSimulator::ScreenDensity() {
    if (S().settings.screenDensity > 0) return S().settings.screenDensity;
    return static_cast<float>(std::max(1, engine::Screen::width())) / kPhoneWidthDp;
}

void AdSimulator::ScriptUnit(const std::string& unitId, UnitScript script) {
    S().scripts[unitId] = script;
}

// Reads the current script, changes one field and writes it back, so the unit keeps what was set
// before: after SetUnitRewards(unit, false), FillUnit still leaves the reward withheld.
void AdSimulator::FillUnit(const std::string& unitId) {
    UnitScript s = ScriptOf(unitId);
    s.fill = UnitFill::Fill;
    ScriptUnit(unitId, s);
}

void AdSimulator::FailUnit(const std::string& unitId, int errorCode) {
    UnitScript s = ScriptOf(unitId);
    s.fill = UnitFill::Fail;
    s.errorCode = errorCode;
    ScriptUnit(unitId, s);
}

void AdSimulator::SetUnitRewards(const std::string& unitId, bool grantsReward) {
    UnitScript s = ScriptOf(unitId);
    s.grantsReward = grantsReward;
    ScriptUnit(unitId, s);
}

UnitScript AdSimulator::ScriptOf(const std::string& unitId) {
    auto it = S().scripts.find(unitId);
    return it == S().scripts.end() ? UnitScript{} : it->second;
}

const std::vector<AdCall>& AdSimulator::Calls() {
    return S().calls;
}

size_t AdSimulator::CountCalls(std::string_view network, std::string_view operation,
                               std::string_view unitId) {
    return static_cast<size_t>(
        std::count_if(S().calls.begin(), S().calls.end(), [&](const AdCall& c) {
            return c.network == network && c.operation == operation &&
                   (unitId.empty() || c.unitId == unitId);
        }));
}

void AdSimulator::ClearCalls() {
    S().calls.clear();
}

void AdSimulator::Record(std::string network, std::string operation, std::string unitId,
                         std::string detail) {
    S().calls.push_back(
        {std::move(network), std::move(operation), std::move(unitId), std::move(detail)});
}

// Settles the outcome before the latency starts, so a script changed while a load is in flight
// affects just the loads that start later. A script's own revenue wins over the settings' value,
// even when it is 0.
LoadOutcome AdSimulator::DecideLoad(const std::string& unitId) {
    SimState& s = S();
    const UnitScript script = ScriptOf(unitId);
    LoadOutcome out;
    out.revenueUsd = script.revenueUsd.value_or(s.settings.revenueUsd);
    switch (script.fill) {
        case UnitFill::Fill:
            out.filled = true;
            break;
        case UnitFill::Fail:
            out.filled = false;
            out.errorCode = script.errorCode;
            break;
        case UnitFill::ByRate: {
            if (!s.rngSeeded) Configure(s.settings);
            std::uniform_real_distribution<double> draw(0.0, 1.0);
            // The draw lies in [0, 1): at rate 0.3 a draw of 0.25 fills and one of 0.3 does not,
            // and rate 0 never fills. A rate of 1 skips the draw and leaves the generator where it
            // was.
            out.filled = s.settings.fillRate >= 1.0 || draw(s.rng) < s.settings.fillRate;
            if (!out.filled) out.errorCode = s.settings.noFillCode;
            break;
        }
    }
    return out;
}

void AdSimulator::Deliver(std::function<void()> fn, bool immediate) {
    DeliverAfter(immediate ? 0.0 : S().settings.latencySeconds, std::move(fn));
}

void AdSimulator::DeliverAfter(double realSeconds, std::function<void()> fn) {
    if (!fn) return;
    // The number is taken now and compared when the delivery runs: one queued at generation 0 does
    // nothing once Reset has moved the count to 1.
    const unsigned generation = S().generation;
    auto guarded = [generation, fn = std::move(fn)] {
        if (generation == S().generation) fn();
    };
    if (realSeconds <= 0)
        engine::MainThreadQueue::Post(std::move(guarded));
    else
        engine::MainThreadQueue::PostAfter({.clock = engine::Clock::Real,
                                            .periodSeconds = realSeconds,
                                            .label = "adSimulatorDelivery"},
                                           std::move(guarded));
}

void AdSimulator::EnsureInstalled() {
    SimState& s = S();
    // Without a running engine the flag stays false, so a later call tries again.
    if (s.installed || !engine::Engine::initialized()) return;
    s.installed = true;
    engine::Engine::AddHook(engine::FrameStage::Pointer, &HandlePointer);
    engine::Input::SetSystemRegion(&CoveredByAd);
    engine::Engine::AddHook(engine::FrameStage::EndOfFrame,
                            [] { TestAdViews::CheckImpressions(); });
    s.overlayPass = engine::Graphics::AddOverlayPass(kAdOverlayOrder, [](engine::DrawList& list) {
        TestAdViews::Draw(list);
        TestAdScreen::Draw(list);
        list.Flush(engine::Affine2D{}, false);  // added in output pixels, in drawing order
    });
    engine::Engine::AddShutdownHook([] { Reset(); });
}

void AdSimulator::OnReset(std::function<void()> fn) {
    if (fn) S().resets.push_back(std::move(fn));
}

void AdSimulator::Reset() {
    SimState& s = S();
    // The callbacks run first, while settings, scripts and calls still stand; whatever they record
    // is cleared below, and what they queue carries the old generation and is dropped.
    for (const auto& fn : s.resets) fn();
    TestAdScreen::Reset();
    TestAdViews::Reset();
    ResetScreenPaint();
    if (s.installed) engine::Input::SetSystemRegion({});
    if (s.overlayPass) engine::Graphics::RemoveOverlayPass(s.overlayPass);
    s.overlayPass = 0;
    s.installed = false;
    s.settings = AdSimSettings{};
    s.rngSeeded = false;
    s.scripts.clear();
    s.calls.clear();
    ++s.generation;
}

}  // namespace sdk
