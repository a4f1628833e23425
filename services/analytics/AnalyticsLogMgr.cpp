/*
 * Turns game events and paid ad impressions into calls on the analytics and attribution SDKs. The
 * class holds no state: each function builds its event or record and hands it over at once. The
 * four revenue functions first consult the country lookup and may return without sending. The
 * analytics and attribution reports do not call each other, so a caller that wants both for an
 * impression has to make both calls.
 */
#include "services/analytics/AnalyticsLogMgr.h"

#include <exception>

#include "platform/engine/core/Log.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/analytics/Adjust.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "services/web/CheckIpLocation.h"

namespace {

// Marks a parameter as text; the "value" entries of the revenue events are built without it, so
// that the amount goes out as a number.
sdk::AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}

}  // namespace

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& eventName) {
    sdk::FirebaseAnalytics::LogEvent(eventName);
}

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& eventName, const Parameters& parameters) {
    // The SDK takes its own parameter type, so the pairs are converted one by one, which keeps
    // their order and any repeated names.
    std::vector<sdk::AnalyticsParameter> sent;
    sent.reserve(parameters.size());
    for (const auto& [name, value] : parameters) sent.push_back(Text(name, value));
    sdk::FirebaseAnalytics::LogEvent(eventName, sent);
}

void AnalyticsLogMgr::EngineCustomEvent(const std::string& customEventName) {
    sdk::EngineAnalytics::CustomEvent(customEventName);
}

void AnalyticsLogMgr::EngineCustomEvent(
    const std::string& customEventName,
    const std::map<std::string, sdk::CustomEventValue>& eventData) {
    sdk::EngineAnalytics::CustomEvent(customEventName, eventData);
}

double AnalyticsLogMgr::AdmobRevenue(const sdk::AdValue& adValue) {
    // A value of 1250000 gives 1.25. A float holds whole numbers exactly up to 16777216, so larger
    // micro values may be rounded before the division. Both AdMob reports take their amount from
    // here and therefore agree.
    const float micros = static_cast<float>(adValue.Value);
    return static_cast<double>(micros / 1000000.0f);
}

void AnalyticsLogMgr::FirebaseTrackRevenue(const sdk::AdValue& adValue, AdsType adsType,
                                           const std::string& adUnitId) {
    if (CheckIpLocation::IsChinaCountry()) return;
    // The parameter list is built inside the try as well, so a standard exception thrown while
    // building it is also logged instead of reaching the ad callback.
    try {
        sdk::FirebaseAnalytics::LogEvent("ad_impression",
                                         {
                                             Text("ad_platform", "GoogleAdMobSDK"),
                                             Text("ad_source", "Google AdMob"),
                                             Text("ad_unit_name", adUnitId),
                                             Text("ad_format", EnumName(adsType)),
                                             {"value", AdmobRevenue(adValue)},
                                             Text("currency", adValue.CurrencyCode),
                                         });
    } catch (const std::exception& e) {
        // A revenue report never fails outward; the failure is still worth a line.
        engine::Log::Warning("AdMob revenue report not sent: {0}", e.what());
    }
}

void AnalyticsLogMgr::AdjustTrackRevenue(const sdk::AdValue& adValue) {
    if (CheckIpLocation::IsChinaCountry()) return;
    // Adjust recognises the source of the revenue by this name, so it has to match the spelling
    // its SDK expects; the MAX record below has its own.
    sdk::AdjustAdRevenue record("admob_sdk");
    record.setRevenue(AdmobRevenue(adValue), adValue.CurrencyCode);
    sdk::Adjust::trackAdRevenue(record);
}

void AnalyticsLogMgr::FirebaseTrackRevenue(const sdk::MaxAdInfo& adInfo) {
    if (CheckIpLocation::IsChinaCountry()) return;
    // MAX reports revenue as a plain amount in US dollars, so there is no micro conversion and the
    // currency is fixed, whereas an AdMob value brings its own currency code.
    sdk::FirebaseAnalytics::LogEvent("ad_impression",
                                     {
                                         Text("ad_platform", "AppLovin"),
                                         Text("ad_source", adInfo.NetworkName),
                                         Text("ad_unit_name", adInfo.AdUnitIdentifier),
                                         Text("ad_format", adInfo.AdFormat),
                                         {"value", adInfo.Revenue},
                                         Text("currency", "USD"),
                                     });
    engine::Log::Debug("track revenue firebase");
}

void AnalyticsLogMgr::AdjustTrackRevenue(const sdk::MaxAdInfo& adInfo) {
    if (CheckIpLocation::IsChinaCountry()) return;
    sdk::AdjustAdRevenue record("applovin_max_sdk");
    record.setRevenue(adInfo.Revenue, "USD");
    // MAX mediates between networks, so the record also names the network that paid, the ad unit
    // and the placement. The AdMob record carries the amount and currency alone.
    record.adRevenueNetwork = adInfo.NetworkName;
    record.adRevenueUnit = adInfo.AdUnitIdentifier;
    record.adRevenuePlacement = adInfo.Placement;
    sdk::Adjust::trackAdRevenue(record);
    // The same text as the analytics report's line.
    engine::Log::Debug("track revenue firebase");
}
