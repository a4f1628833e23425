/*
 * Supplies the defaults a network layer falls back on: show requests only store their callback,
 * and unit ids are looked up in the shared table AdsMgr::idConfigAds, which Init also walks to
 * seed adsAvailables.
 */
#include "services/ads/BaseAds.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Screen.h"
#include "services/ads/AdsMgr.h"

void BaseAds::Init() {
    // try_emplace leaves an existing entry alone, so a repeated Init does not reset a flag that is
    // already true. Units differing only in network or platform share one entry.
    for (const auto& [key, id] : AdsMgr::idConfigAds)
        adsAvailables.try_emplace({key.type, key.addition, key.tier}, false);
}

void BaseAds::ShowInterstitial(AdditionAdsType, Callback callbackInterClose) {
    callbackInterstitialClose = std::move(callbackInterClose);
}

void BaseAds::ShowRewardvideo(AdditionAdsType, Callback callbackRewardDone) {
    callbackRewardvideoDone = std::move(callbackRewardDone);
}

float BaseAds::GetHeightBanner(AdditionAdsType, bool) {
    return static_cast<float>(engine::Screen::height()) * 0.06f;
}

std::optional<std::string> BaseAds::GetIdAds(AdsType adsType, AdditionAdsType additionAdsType,
                                             AdsTierLevel tier) const {
    const AdsUnitKey key{adsNetwork, adsType, additionAdsType, tier, AdsPlatform::Android};
    if (const std::string* id = AdsMgr::idConfigAds.Find(key)) return *id;
    engine::Log::Error("dataConfigAds has no ad unit for {0}; the request stops here",
                       key.ToString());
    return std::nullopt;
}
