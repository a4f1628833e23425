#pragma once
// The keys of an ad unit and the arguments of every ad request: network, format, placement
// variant, waterfall tier and platform; and the nine medium-rectangle positions. Stored as
// 32-bit integers; a table cell names a member or gives its number.

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/data/EnumNames.h"

enum class AdsNetwork : int32_t { Admob = 0, Applovin = 1 };

enum class AdsType : int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardVideo = 2,
    OpenAd = 3,
    CollapBanner = 4,
    NativeAds = 5,
    MRecBanner = 6,
};

/// The placement variant: `NativeFakeInter` is the native ad of the fake-interstitial popup.
enum class AdditionAdsType : int32_t { General = 0, NativeFakeInter = 1 };

/// Waterfall tiers of interstitial and rewarded units; `Tier4` is tried first.
enum class AdsTierLevel : int32_t { Basic = 0, Tier2 = 1, Tier3 = 2, Tier4 = 3 };

enum class AdsPlatform : int32_t { Android = 0, IOS = 1 };

/// Medium-rectangle positions, in the order and with the values of the MAX ad view positions.
enum class AdViewAlign : int32_t {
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

template <>
struct EnumNames<AdsNetwork> {
    static constexpr std::string_view typeName = "AdsNetwork";
    static constexpr std::array<EnumMember<AdsNetwork>, 2> members{{
        {"Admob", AdsNetwork::Admob},
        {"Applovin", AdsNetwork::Applovin},
    }};
};

template <>
struct EnumNames<AdsType> {
    static constexpr std::string_view typeName = "AdsType";
    static constexpr std::array<EnumMember<AdsType>, 7> members{{
        {"Banner", AdsType::Banner},
        {"Interstitial", AdsType::Interstitial},
        {"RewardVideo", AdsType::RewardVideo},
        {"OpenAd", AdsType::OpenAd},
        {"CollapBanner", AdsType::CollapBanner},
        {"NativeAds", AdsType::NativeAds},
        {"MRecBanner", AdsType::MRecBanner},
    }};
};

template <>
struct EnumNames<AdditionAdsType> {
    static constexpr std::string_view typeName = "AdditionAdsType";
    static constexpr std::array<EnumMember<AdditionAdsType>, 2> members{{
        {"General", AdditionAdsType::General},
        {"NativeFakeInter", AdditionAdsType::NativeFakeInter},
    }};
};

template <>
struct EnumNames<AdsTierLevel> {
    static constexpr std::string_view typeName = "AdsTierLevel";
    static constexpr std::array<EnumMember<AdsTierLevel>, 4> members{{
        {"Basic", AdsTierLevel::Basic},
        {"Tier2", AdsTierLevel::Tier2},
        {"Tier3", AdsTierLevel::Tier3},
        {"Tier4", AdsTierLevel::Tier4},
    }};
};

template <>
struct EnumNames<AdsPlatform> {
    static constexpr std::string_view typeName = "AdsPlatform";
    static constexpr std::array<EnumMember<AdsPlatform>, 2> members{{
        {"Android", AdsPlatform::Android},
        {"IOS", AdsPlatform::IOS},
    }};
};

template <>
struct EnumNames<AdViewAlign> {
    static constexpr std::string_view typeName = "AdViewAlign";
    static constexpr std::array<EnumMember<AdViewAlign>, 9> members{{
        {"TopLeft", AdViewAlign::TopLeft},
        {"TopCenter", AdViewAlign::TopCenter},
        {"TopRight", AdViewAlign::TopRight},
        {"Centered", AdViewAlign::Centered},
        {"CenterLeft", AdViewAlign::CenterLeft},
        {"CenterRight", AdViewAlign::CenterRight},
        {"BottomLeft", AdViewAlign::BottomLeft},
        {"BottomCenter", AdViewAlign::BottomCenter},
        {"BottomRight", AdViewAlign::BottomRight},
    }};
};
