#pragma once
// AnalyticsLogMgr: the only place where the game talks to the analytics service and to the
// attribution service. It sends named usage events with optional text parameters, and reports
// the revenue of every paid ad impression twice: as the analytics event "ad_impression" and
// as an ad-revenue record. Revenue is not reported for players whom the country lookup places
// in China; usage events are sent for everyone. Custom events can also go to the engine's own
// analytics service. Main thread only.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/analytics/EngineAnalytics.h"
#include "services/ads/AdsEnums.h"

namespace sdk {
struct AdValue;
struct MaxAdInfo;
}  // namespace sdk

class AnalyticsLogMgr {
public:
    /// (name, value) text pairs of an event, in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// An event without parameters.
    static void FireBaseLogEvent(const std::string& eventName);
    /// An event with one text parameter per pair, in order (an empty list: no parameters).
    static void FireBaseLogEvent(const std::string& eventName, const Parameters& parameters);

    /// A custom event without data, sent to the engine's own analytics service.
    static void EngineCustomEvent(const std::string& customEventName);
    /// A custom event with `eventData`, sent to the engine's own analytics service.
    static void EngineCustomEvent(const std::string& customEventName,
                                  const std::map<std::string, sdk::CustomEventValue>& eventData);

    /// "ad_impression" for an AdMob impression of `adsType` from the unit `adUnitId`.
    static void FirebaseTrackRevenue(const sdk::AdValue& adValue, AdsType adsType,
                                     const std::string& adUnitId);
    /// The ad-revenue record of an AdMob impression.
    static void AdjustTrackRevenue(const sdk::AdValue& adValue);
    /// "ad_impression" for a MAX impression.
    static void FirebaseTrackRevenue(const sdk::MaxAdInfo& adInfo);
    /// The ad-revenue record of a MAX impression.
    static void AdjustTrackRevenue(const sdk::MaxAdInfo& adInfo);

    /// An AdMob paid value in currency units: the micro value as a single-precision float
    /// divided by one million in single precision, widened to double.
    static double AdmobRevenue(const sdk::AdValue& adValue);
};
