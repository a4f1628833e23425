#pragma once
// AdsUnitKey: the key of one ad-unit id in the shared table: network, format, placement,
// tier and platform.

#include <cstddef>
#include <functional>
#include <string>

#include "services/ads/AdsEnums.h"

struct AdsUnitKey {
    AdsNetwork network = AdsNetwork::Admob;
    AdsType type = AdsType::Banner;
    AdditionAdsType addition = AdditionAdsType::General;
    AdsTierLevel tier = AdsTierLevel::Basic;
    AdsPlatform platform = AdsPlatform::Android;

    bool operator==(const AdsUnitKey&) const = default;
    /// "Applovin Interstitial General Tier4 Android", for messages.
    std::string ToString() const;
};

template <>
struct std::hash<AdsUnitKey> {
    size_t operator()(const AdsUnitKey& k) const noexcept {
        // Each member is a small non-negative number: pack them into one integer.
        const auto v = [](auto e) { return static_cast<size_t>(static_cast<uint32_t>(e)) & 0xFF; };
        return std::hash<size_t>{}(v(k.network) | v(k.type) << 8 | v(k.addition) << 16 |
                                   v(k.tier) << 24 | v(k.platform) << 32);
    }
};
