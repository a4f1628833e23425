/*
 * Keeps a single MaxState behind the static entries and turns calls into changes of that state
 * plus events queued for a later pass. Creating, loading and showing pass through Started, which
 * refuses them until the initialization has been delivered. Banner and medium rectangle views
 * refresh themselves until destroyed, while a full-screen unit goes from loading to ready and
 * needs another load after each show. Queued closures carry unit ids, serials and copies of ad
 * infos instead of pointers to map entries, since an entry may be gone by delivery.
 */
#include "platform/sdk/ads/MaxSdk.h"

#include <fmt/format.h>

#include <map>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Screen.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/TestAdPainter.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "platform/sdk/ads/TestAdViews.h"

namespace sdk {
namespace {

constexpr const char* kNetwork = "max";
constexpr const char* kNetworkName = "AppLovin";
constexpr float kMRecWidthDp = 300.f;
constexpr float kMRecHeightDp = 250.f;

// The two flags are independent: a new load may run while an ad is ready, and its failure leaves
// that ad ready. The info describes the last filled load and remains after the ad is shown.
struct FullScreenUnit {
    bool loading = false;
    bool ready = false;
    MaxAdInfo info;
};

// A view has a rectangle only when it is both visible and loaded. It starts hidden, so a filled
// load alone puts nothing on screen.
struct ViewUnit {
    AdFormat format = AdFormat::Banner;
    MaxAdViewPosition position = MaxAdViewPosition::BottomCenter;
    // Chooses between pointDp and position; the other one is ignored.
    bool atPoint = false;
    engine::Vec2 pointDp;  // top-left corner, from the screen's top-left corner
    bool visible = false;
    bool loaded = false;
    engine::Color background{0, 0, 0, 0};
    TestAdViews::ViewId view = 0;
    unsigned serial = 0;  // tells a view apart from a later one of the same unit
    MaxAdInfo info;
};

// The first InitializeSdk sets starting, and initialized follows when the start is delivered.
// Listeners live here too, so a reset drops them with the units.
struct MaxState {
    bool starting = false;
    bool initialized = false;
    AdEvent<> onInitialized;
    MaxAdEvents banner, mrec, interstitial, rewarded, appOpen;
    // References into a std::map stay valid when other units are added, so an entry can be held
    // while further calls insert more.
    std::map<std::string, FullScreenUnit> interstitials, rewardeds, appOpens;
    std::map<std::string, ViewUnit> views;
    std::map<std::string, std::map<std::string, std::string>> extras;
    unsigned nextSerial = 0;
};

// The first use also registers MaxSdk::Reset with the simulator, which ties this state to the
// engine's shut-down.
MaxState& S() {
    return AdSimulator::StandInState<MaxState>(&MaxSdk::Reset);
}

MaxErrorInfo Error(MaxErrorCode code, std::string message) {
    return {code, std::move(message)};
}

MaxAdInfo NewInfo(const std::string& unitId, AdFormat format, double revenueUsd) {
    // Held outside MaxState, so creative ids keep counting up after a reset.
    static unsigned creative = 0;
    MaxAdInfo info;
    info.AdUnitIdentifier = unitId;
    info.AdFormat = AdFormatName(format);
    info.NetworkName = kNetworkName;
    info.NetworkPlacement = unitId;
    info.CreativeIdentifier = fmt::format("test-creative-{0}", ++creative);
    info.Revenue = revenueUsd;
    info.RevenuePrecision = "exact";
    return info;
}

// Refuses a call made before the SDK has started; true when it may go on.
bool Started(const char* operation, const std::string& unitId) {
    AdSimulator::EnsureInstalled();
    // Recorded before the test, so a refused call still appears among the recorded calls.
    AdSimulator::Record(kNetwork, operation, unitId);
    if (S().initialized) return true;
    engine::Log::Error("MAX: {0}({1}) before the SDK was initialized; ignored", operation, unitId);
    return false;
}

// --- banner and MREC views ---

engine::Vec2 ViewSizePixels(const ViewUnit& v) {
    const float density = MaxSdk::ScreenDensity();
    // At density 2.625 a medium rectangle is 787.5 by 656.25 pixels. A banner on a 1080-pixel
    // screen is as wide as the screen and 131.25 pixels high, from 50 dp.
    if (v.format == AdFormat::MRec) return {kMRecWidthDp * density, kMRecHeightDp * density};
    return {static_cast<float>(engine::Screen::width()),
            MaxSdk::GetAdaptiveBannerHeight() * density};
}

engine::Rect ViewRectPixels(const ViewUnit& v) {
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    const engine::Vec2 size = ViewSizePixels(v);
    // The point counts downward from the top while the result has its origin at the lower left, so
    // y is flipped and the ad's height taken off. With the point (10, 20), density 2.625, a height
    // of 1920 and a medium rectangle, x is 26.25 and y is 1920 - 52.5 - 656.25 = 1211.25.
    if (v.atPoint) {
        const float density = MaxSdk::ScreenDensity();
        return {v.pointDp.x * density, sh - v.pointDp.y * density - size.y, size.x, size.y};
    }
    const int p = static_cast<int>(v.position);
    // The position's number is read as a cell of a three by three grid. The first and last rows
    // run left, centre, right, but the middle row runs centre, left, right as 3, 4, 5. So 4 gives
    // column 0 in row 1, and 7 gives column 1 in row 2. Renumbering the enum would move views
    // without any compile error.
    const int column = p == 3 ? 1 : (p < 3 ? p : (p < 6 ? (p == 4 ? 0 : 2) : p - 6));
    const int row = p < 3 ? 0 : (p < 6 ? 1 : 2);  // 0 top, 1 centre, 2 bottom
    const float x = column == 0 ? 0.f : (column == 1 ? (sw - size.x) * 0.5f : sw - size.x);
    const float y = row == 2 ? 0.f : (row == 1 ? (sh - size.y) * 0.5f : sh - size.y);
    return {x, y, size.x, size.y};
}

MaxAdEvents& EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::MRec:
            return S().mrec;
        case AdFormat::Interstitial:
            return S().interstitial;
        case AdFormat::Rewarded:
            return S().rewarded;
        case AdFormat::AppOpen:
            return S().appOpen;
        default:
            return S().banner;
    }
}

// Treats a view with another serial as missing. When a unit is destroyed and created again its
// serial goes from, say, 1 to 2, and a load still in flight with 1 finds nothing instead of
// filling the new view. The pointer is good only until the entry is erased.
ViewUnit* FindView(const std::string& unitId, unsigned serial) {
    auto it = S().views.find(unitId);
    return it != S().views.end() && it->second.serial == serial ? &it->second : nullptr;
}

// Each delivery schedules the next load, so one call starts a chain that ends once FindView no
// longer finds the view. Visibility is not tested, so hidden views refresh as well.
void LoadView(const std::string& unitId, unsigned serial) {
    const LoadOutcome outcome = AdSimulator::DecideLoad(unitId);
    AdSimulator::Deliver([unitId, serial, outcome] {
        ViewUnit* v = FindView(unitId, serial);
        if (!v) return;
        MaxAdEvents& events = EventsOf(v->format);
        if (outcome.filled) {
            v->loaded = true;
            // Must precede MarkNewCreative, because the impression callback copies this info into
            // the revenue event.
            v->info = NewInfo(unitId, v->format, outcome.revenueUsd);
            TestAdViews::MarkNewCreative(v->view);
            events.OnAdLoadedEvent.Invoke(unitId, v->info);
        } else {
            // loaded and info keep their values, so a view that filled before goes on showing its
            // creative.
            events.OnAdLoadFailedEvent.Invoke(
                unitId,
                Error(static_cast<MaxErrorCode>(outcome.errorCode), "test ad did not fill"));
        }
        // The next refresh, as long as this view exists.
        AdSimulator::DeliverAfter(AdSimulator::settings().viewRefreshSeconds, [unitId, serial] {
            if (FindView(unitId, serial)) LoadView(unitId, serial);
        });
    });
}

void CreateView(const std::string& unitId, AdFormat format, MaxAdViewPosition position) {
    if (!Started(format == AdFormat::MRec ? "CreateMRec" : "CreateBanner", unitId)) return;
    // A duplicate leaves the existing view as it is, including its position, and starts no load.
    if (S().views.contains(unitId)) {
        engine::Log::Warning("MAX: the ad view {0} exists already; not created again", unitId);
        return;
    }
    ViewUnit& v = S().views[unitId];
    v.format = format;
    v.position = position;
    // Set before the closures below are built, as they capture it to recognise their view.
    v.serial = ++S().nextSerial;
    const unsigned serial = v.serial;
    AdViewDef def;
    def.network = kNetwork;
    def.format = format;
    def.unitId = unitId;
    def.paint = [format](engine::DrawList& list, engine::Rect rect, std::optional<engine::Rect>) {
        const TestAdCopy copy = TestAdCopyOf(kNetwork, format);
        if (format == AdFormat::MRec)
            TestAdPainter::MediumRectangle(list, rect, copy);
        else
            TestAdPainter::Banner(list, rect, copy);
    };
    // Evaluated anew on each call, so showing, hiding and moving need no notice to the view list.
    def.rect = [unitId, serial]() -> std::optional<engine::Rect> {
        const ViewUnit* u = FindView(unitId, serial);
        if (!u || !u->visible || !u->loaded) return std::nullopt;
        return ViewRectPixels(*u);
    };
    // The info is copied at the click, so a refresh before delivery cannot swap the ad being
    // reported. The event is raised even if the view is destroyed in between.
    def.onClicked = [unitId, serial] {
        if (ViewUnit* u = FindView(unitId, serial))
            AdSimulator::Deliver(
                [unitId, info = u->info, format = u->format] {
                    EventsOf(format).OnAdClickedEvent.Invoke(unitId, info);
                },
                true);
    };
    // An impression is reported to the game as paid revenue, with the same copying as for clicks.
    def.onImpression = [unitId, serial] {
        if (ViewUnit* u = FindView(unitId, serial))
            AdSimulator::Deliver(
                [unitId, info = u->info, format = u->format] {
                    EventsOf(format).OnAdRevenuePaidEvent.Invoke(unitId, info);
                },
                true);
    };
    // The id has to be in the entry before the first load is delivered, because the delivery
    // passes it to MarkNewCreative.
    v.view = TestAdViews::Add(std::move(def));
    LoadView(unitId, serial);
}

void SetViewVisible(const char* operation, const std::string& unitId, bool visible) {
    if (!Started(operation, unitId)) return;
    auto it = S().views.find(unitId);
    if (it == S().views.end()) {
        engine::Log::Warning("MAX: {0}({1}): no such ad view", operation, unitId);
        return;
    }
    // Takes effect whether or not the view has loaded: one shown early appears when its first load
    // fills.
    it->second.visible = visible;
}

// --- full-screen units ---

std::map<std::string, FullScreenUnit>& UnitsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return S().rewardeds;
        case AdFormat::AppOpen:
            return S().appOpens;
        default:
            return S().interstitials;
    }
}

// Allows one load in flight per unit and format. A load is accepted while an ad is ready, and when
// it fills, its info replaces that of the waiting ad.
void LoadFullScreen(const char* operation, AdFormat format, const std::string& unitId) {
    if (!Started(operation, unitId)) return;
    FullScreenUnit& unit = UnitsOf(format)[unitId];
    if (unit.loading) {
        engine::Log::Debug("MAX: {0}({1}) while a load is in flight; ignored", operation, unitId);
        return;
    }
    unit.loading = true;
    const LoadOutcome outcome = AdSimulator::DecideLoad(unitId);
    AdSimulator::Deliver([format, unitId, outcome] {
        FullScreenUnit& u = UnitsOf(format)[unitId];
        // Cleared before the events, so a listener can start the next load from inside its
        // handler, for example to retry after a failure.
        u.loading = false;
        if (outcome.filled) {
            // Set before the loaded event, so a listener may show the ad right away.
            u.ready = true;
            u.info = NewInfo(unitId, format, outcome.revenueUsd);
            EventsOf(format).OnAdLoadedEvent.Invoke(unitId, u.info);
        } else {
            EventsOf(format).OnAdLoadFailedEvent.Invoke(
                unitId,
                Error(static_cast<MaxErrorCode>(outcome.errorCode), "test ad did not fill"));
        }
    });
}

bool IsReady(AdFormat format, const std::string& unitId) {
    auto& units = UnitsOf(format);
    // Uses find, so asking about an unknown unit does not add an entry for it.
    auto it = units.find(unitId);
    return S().initialized && it != units.end() && it->second.ready;
}

// Refuses in a fixed order: no ready ad, another ad on screen, then a scripted failure. The first
// two leave the unit unchanged, so an ad blocked by another one can be shown later, while the
// scripted failure spends it.
void ShowFullScreen(const char* operation, AdFormat format, const std::string& unitId,
                    const std::string& placement) {
    if (!Started(operation, unitId)) return;
    FullScreenUnit& unit = UnitsOf(format)[unitId];
    // The reason is queued as a bare pointer, so callers must pass string literals, which outlive
    // the queue. A unit that never filled reports an empty info.
    auto failDisplay = [&](MaxErrorCode code, const char* why) {
        AdSimulator::Deliver(
            [format, unitId, code, why, info = unit.info] {
                EventsOf(format).OnAdDisplayFailedEvent.Invoke(unitId, Error(code, why), info);
            },
            true);
    };
    if (!unit.ready) return failDisplay(MaxErrorCode::FullscreenAdNotReady, "no ad is ready");
    if (TestAdScreen::IsShowing())
        return failDisplay(MaxErrorCode::FullscreenAdAlreadyShowing, "another ad is showing");
    // Cleared before the screen opens, so the unit no longer counts as ready while its ad shows
    // and a replacement can load meanwhile.
    unit.ready = false;
    if (AdSimulator::ScriptOf(unitId).failsDisplay)
        return failDisplay(MaxErrorCode::AdDisplayFailed, "scripted");
    // The placement belongs to this showing only. Working on a copy also keeps the events tied to
    // the ad on screen when a load that fills meanwhile overwrites the unit's info.
    MaxAdInfo info = unit.info;
    info.Placement = placement;
    FullScreenAdDef def;
    def.network = kNetwork;
    def.format = format;
    def.unitId = unitId;
    def.onClicked = [format, unitId, info] {
        AdSimulator::Deliver([=] { EventsOf(format).OnAdClickedEvent.Invoke(unitId, info); }, true);
    };
    def.onClosed = [format, unitId, info] {
        // The script is read at closing time, so a change made while the ad is open still counts.
        // The reward is queued ahead of the hidden event.
        if (format == AdFormat::Rewarded && AdSimulator::ScriptOf(unitId).grantsReward)
            AdSimulator::Deliver(
                [=] {
                    EventsOf(format).OnAdReceivedRewardEvent.Invoke(unitId, MaxReward{"coins", 1},
                                                                    info);
                },
                true);
        AdSimulator::Deliver([=] { EventsOf(format).OnAdHiddenEvent.Invoke(unitId, info); }, true);
    };
    TestAdScreen::Show(std::move(def));
    AdSimulator::Deliver(
        [format, unitId, info] {
            EventsOf(format).OnAdDisplayedEvent.Invoke(unitId, info);
            EventsOf(format).OnAdRevenuePaidEvent.Invoke(unitId, info);
        },
        true);
}

// Does not ask for an initialized SDK, so extras can be set before the start. Interstitial and
// rewarded setters write to the same map, and a repeated key takes the last value.
void SetExtra(const char* operation, const std::string& unitId, const std::string& key,
              const std::string& value) {
    AdSimulator::EnsureInstalled();
    AdSimulator::Record(kNetwork, operation, unitId, key + "=" + value);
    S().extras[unitId][key] = value;
}

}  // namespace

std::string MaxErrorCodeName(MaxErrorCode code) {
    switch (code) {
        case MaxErrorCode::Unspecified:
            return "Unspecified";
        case MaxErrorCode::NoFill:
            return "NoFill";
        case MaxErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case MaxErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case MaxErrorCode::NetworkError:
            return "NetworkError";
        case MaxErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case MaxErrorCode::NoNetwork:
            return "NoNetwork";
        case MaxErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case MaxErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case MaxErrorCode::InvalidLoadState:
            return "InvalidLoadState";
    }
    // Load failures cast the simulator's plain number to the enum, so values without a name do
    // occur; 12345, for example, comes out as "12345".
    return std::to_string(static_cast<int>(code));
}

AdEvent<>& MaxSdk::OnSdkInitializedEvent() {
    return S().onInitialized;
}

void MaxSdk::InitializeSdk() {
    AdSimulator::EnsureInstalled();
    AdSimulator::Record(kNetwork, "InitializeSdk", "");
    // Later calls are recorded but queue no second start, whether the first is still pending or
    // done.
    if (S().starting) return;
    S().starting = true;
    AdSimulator::Deliver([] {
        // Set before the event, so listeners can create views and start loads from inside it.
        S().initialized = true;
        S().onInitialized.Invoke();
    });
}

bool MaxSdk::IsInitialized() {
    return S().initialized;
}

float MaxSdk::ScreenDensity() {
    return AdSimulator::ScreenDensity();
}

MaxAdEvents& MaxSdk::Banner() {
    return S().banner;
}
MaxAdEvents& MaxSdk::MRec() {
    return S().mrec;
}
MaxAdEvents& MaxSdk::Interstitial() {
    return S().interstitial;
}
MaxAdEvents& MaxSdk::Rewarded() {
    return S().rewarded;
}
MaxAdEvents& MaxSdk::AppOpen() {
    return S().appOpen;
}

void MaxSdk::CreateBanner(const std::string& unitId, MaxAdViewPosition position) {
    CreateView(unitId, AdFormat::Banner, position);
}

void MaxSdk::SetBannerBackgroundColor(const std::string& unitId, engine::Color color) {
    AdSimulator::Record(kNetwork, "SetBannerBackgroundColor", unitId);
    // A colour set before the view exists is recorded but not kept.
    if (auto it = S().views.find(unitId); it != S().views.end()) it->second.background = color;
}

void MaxSdk::ShowBanner(const std::string& unitId) {
    SetViewVisible("ShowBanner", unitId, true);
}
void MaxSdk::HideBanner(const std::string& unitId) {
    SetViewVisible("HideBanner", unitId, false);
}

void MaxSdk::DestroyBanner(const std::string& unitId) {
    AdSimulator::Record(kNetwork, "DestroyBanner", unitId);
    auto it = S().views.find(unitId);
    if (it == S().views.end()) return;
    // The id must be read before the entry is erased. Erasing also ends the refresh chain, whose
    // next step no longer finds the view, and frees the unit id for a new CreateBanner.
    TestAdViews::Remove(it->second.view);
    S().views.erase(it);
}

float MaxSdk::GetAdaptiveBannerHeight(float widthDp) {
    // A negative width stands for the screen: 1080 pixels at density 2.625 are about 411 dp and
    // give 50, while 1920 pixels at density 2 are 960 dp and give 90. Exactly 728 already counts
    // as wide.
    if (widthDp < 0) widthDp = static_cast<float>(engine::Screen::width()) / ScreenDensity();
    return widthDp >= 728.f ? 90.f : 50.f;  // tablets get the leaderboard height
}

void MaxSdk::CreateMRec(const std::string& unitId, MaxAdViewPosition position) {
    CreateView(unitId, AdFormat::MRec, position);
}

void MaxSdk::ShowMRec(const std::string& unitId) {
    SetViewVisible("ShowMRec", unitId, true);
}
void MaxSdk::HideMRec(const std::string& unitId) {
    SetViewVisible("HideMRec", unitId, false);
}

void MaxSdk::UpdateMRecPosition(const std::string& unitId, MaxAdViewPosition position) {
    AdSimulator::Record(kNetwork, "UpdateMRecPosition", unitId,
                        std::to_string(static_cast<int>(position)));
    auto it = S().views.find(unitId);
    if (it == S().views.end()) return;
    // Without this a view placed at a point earlier would ignore the new position.
    it->second.atPoint = false;
    it->second.position = position;
}

void MaxSdk::UpdateMRecPosition(const std::string& unitId, float xDp, float yDp) {
    AdSimulator::Record(kNetwork, "UpdateMRecPosition", unitId, fmt::format("{0},{1}", xDp, yDp));
    auto it = S().views.find(unitId);
    if (it == S().views.end()) return;
    it->second.atPoint = true;
    // Stored in dp and converted whenever the rectangle is asked for, so the move needs no new
    // load.
    it->second.pointDp = {xDp, yDp};
}

void MaxSdk::LoadInterstitial(const std::string& unitId) {
    LoadFullScreen("LoadInterstitial", AdFormat::Interstitial, unitId);
}
bool MaxSdk::IsInterstitialReady(const std::string& unitId) {
    return IsReady(AdFormat::Interstitial, unitId);
}
void MaxSdk::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    ShowFullScreen("ShowInterstitial", AdFormat::Interstitial, unitId, placement);
}
void MaxSdk::SetInterstitialExtraParameter(const std::string& unitId, const std::string& key,
                                           const std::string& value) {
    SetExtra("SetInterstitialExtraParameter", unitId, key, value);
}

void MaxSdk::LoadRewardedAd(const std::string& unitId) {
    LoadFullScreen("LoadRewardedAd", AdFormat::Rewarded, unitId);
}
bool MaxSdk::IsRewardedAdReady(const std::string& unitId) {
    return IsReady(AdFormat::Rewarded, unitId);
}
void MaxSdk::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    ShowFullScreen("ShowRewardedAd", AdFormat::Rewarded, unitId, placement);
}
void MaxSdk::SetRewardedAdExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) {
    SetExtra("SetRewardedAdExtraParameter", unitId, key, value);
}

void MaxSdk::LoadAppOpenAd(const std::string& unitId) {
    LoadFullScreen("LoadAppOpenAd", AdFormat::AppOpen, unitId);
}
bool MaxSdk::IsAppOpenAdReady(const std::string& unitId) {
    return IsReady(AdFormat::AppOpen, unitId);
}
void MaxSdk::ShowAppOpenAd(const std::string& unitId, const std::string& placement) {
    ShowFullScreen("ShowAppOpenAd", AdFormat::AppOpen, unitId, placement);
}

// An unset key and one set to an empty value both give an empty string, and looking one up adds no
// entry.
std::string MaxSdk::ExtraParameter(const std::string& unitId, const std::string& key) {
    auto unit = S().extras.find(unitId);
    if (unit == S().extras.end()) return {};
    auto it = unit->second.find(key);
    return it == unit->second.end() ? std::string() : it->second;
}

std::optional<engine::Rect> MaxSdk::ShownViewRect(const std::string& unitId) {
    auto it = S().views.find(unitId);
    if (it == S().views.end()) return std::nullopt;
    return TestAdViews::ShownRect(it->second.view);
}

void MaxSdk::Reset() {
    MaxState& s = S();
    // The views have to go first, since their ids are lost once the state is replaced. Afterwards
    // the SDK counts as not started, and InitializeSdk has to run again before loads are accepted.
    for (auto& [id, v] : s.views) TestAdViews::Remove(v.view);
    s = MaxState{};
}

}  // namespace sdk
