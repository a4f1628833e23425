/*
 * Configures the simulated ad networks from the settings, then registers the ad layers, manager
 * builders, root calls and component types through which the framework reaches these services. The
 * ad calls look for the current AdsMgr when they are made, so registration does not need one to
 * exist. RegisterServices also runs the device services' registration, so one call covers both.
 */
#include "services/ServicesSetup.h"

#include <string>

#include "framework/config/Settings.h"
#include "framework/core/GameMgr.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "services/DeviceServicesSetup.h"
#include "services/ads/Admob.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/Applovin.h"
#include "services/ads/PopupAdsBreak.h"
#include "services/ads/PopupAdsMedium.h"
#include "services/ads/PopupFakeMrec.h"
#include "services/ads/PopupNativeFakeInter.h"
#include "services/analytics/AnalyticsLogMgr.h"
#include "services/web/CheckIpLocation.h"
#include "services/web/ServerMgr.h"

namespace {

using BeatFramework::GameMgr;
using BeatFramework::Settings;

// The simulated ad networks: fill rate, latency and revenue are settings of the run.
void ConfigureAdNetworks() {
    sdk::AdSimSettings s;
    // Each lookup passes the field's present value as its fallback, so an unset setting keeps the
    // default that AdSimSettings declares.
    s.fillRate = Settings::GetNumber("BEATMIX_ADS_FILL_RATE", s.fillRate);
    s.latencySeconds = Settings::GetNumber("BEATMIX_ADS_LATENCY_SECONDS", s.latencySeconds);
    s.revenueUsd = Settings::GetNumber("BEATMIX_ADS_REVENUE_USD", s.revenueUsd);
    s.viewRefreshSeconds = Settings::GetNumber("BEATMIX_ADS_REFRESH_SECONDS", s.viewRefreshSeconds);
    // The seed travels through a double, which holds every whole number exactly only up to 2^53; a
    // larger seed may be rounded, and a fraction is cut, so 7.9 gives 7.
    s.seed =
        static_cast<uint64_t>(Settings::GetNumber("BEATMIX_ADS_SEED", static_cast<double>(s.seed)));
    sdk::AdSimulator::Configure(s);
}

}  // namespace

void RegisterServices() {
    ConfigureAdNetworks();

    // Both factories capture nothing and build on the AdsMgr they are given, so they depend on no
    // particular manager.
    AdsMgr::SetDefaultLayerFactory(
        AdsNetwork::Admob, [](AdsMgr& ads) { return std::make_unique<BeatFramework::Admob>(ads); });
    AdsMgr::SetDefaultLayerFactory(AdsNetwork::Applovin,
                                   [](AdsMgr& ads) { return std::make_unique<Applovin>(ads); });
    GameMgr::SetManagerBuilder("AdsMgr",
                               [](GameMgr& g) { g.adsMgr = BeatFramework::MakeOwned<AdsMgr>(&g); });
    GameMgr::SetManagerBuilder("ServerMgr", [](GameMgr& g) {
        g.serverMgr = BeatFramework::MakeOwned<BeatFramework::ServerMgr>(&g);
    });

    BeatFramework::RootCalls& calls = GameMgr::Calls();
    calls.showBanner = [] {
        // Without a manager the request is dropped, not kept for later.
        if (AdsMgr* ads = AdsMgr::Current())
            ads->ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
    };
    calls.showOpenAd = [] {
        if (AdsMgr* ads = AdsMgr::Current())
            ads->ShowAds(AdsNetwork::Applovin, AdsType::OpenAd, AdditionAdsType::General);
    };
    calls.initAdNetworks = [] {
        if (AdsMgr* ads = AdsMgr::Current()) {
            ads->InitAds(AdsNetwork::Applovin);
            ads->InitAds(AdsNetwork::Admob);
        }
    };
    calls.autoRefreshNativeAds = [] {
        if (AdsMgr* ads = AdsMgr::Current()) ads->AutoRefreshNativeAds();
    };
    // Goes to a static function, so unlike the ad calls it needs no AdsMgr.
    calls.logEvent = [](const std::string& name) { AnalyticsLogMgr::FireBaseLogEvent(name); };

    // The quoted name is separate from the C++ type: renaming the class alone does not change the
    // name it is registered under.
    engine::TypeRegistry::Register<CheckIpLocation>("CheckIpLocation");

    // Adds to the same table of root calls, but sets showConsentForm and rateAndReview, which are
    // not set above, so neither registration overwrites the other.
    RegisterDeviceServices();
    engine::TypeRegistry::Register<PopupAdsBreak>("PopupAdsBreak");
    engine::TypeRegistry::Register<PopupAdsMedium>("PopupAdsMedium");
    engine::TypeRegistry::Register<PopupFakeMrec>("PopupFakeMrec");
    engine::TypeRegistry::Register<PopupNativeFakeInter>("PopupNativeFakeInter");
}
