#pragma once
// The enumerations of the data tables. They live in the global namespace, as the game names
// them (BeatMode::Gym). Stored as 32-bit integers; a table cell gives the member's name, never
// a number (see CsvConvert).

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/data/EnumNames.h"

/// The theme of a beat; key of the theme table "dataMode".
enum class BeatMode : int32_t {
    Gym = 0,
    Wedding = 1,
    Ghost = 2,
    SquidGame = 3,
    Old = 4,
    Office = 5,
    Baby = 6,
    Children = 7,
    Student = 8,
    RatDance = 9,
    Repo = 10,
    Brainrot = 11,
    Fruit = 12,
    Meme = 13,
};

/// Difficulty marker of an Audition level.
enum class Difficultly : int32_t { Easy = 0, Medium = 1, Hard = 2 };

/// Stage background; key of the table "dataBackground".
enum class BackgroundType : int32_t {
    Cemetery = 0,
    Beach = 1,
    Disco = 2,
    UnderSea = 3,
    Space = 4,
    NightCity = 5,
    Karaoke = 6,
    Desert = 7,
};

/// Price column of a background (every background is available whatever its price).
enum class PriceType : int32_t { Free = 0, RewardAds = 1, Subcribe = 2 };

/// How a Looper ball is unlocked: Level by Looper progress, Reward by a rewarded video;
/// Vip counts as Free.
enum class LockItemType : int32_t { Free = 0, Vip = 1, Level = 2, Reward = 3 };

template <>
struct EnumNames<BeatMode> {
    static constexpr std::string_view typeName = "BeatMode";
    static constexpr std::array<EnumMember<BeatMode>, 14> members{{
        {"Gym", BeatMode::Gym},
        {"Wedding", BeatMode::Wedding},
        {"Ghost", BeatMode::Ghost},
        {"SquidGame", BeatMode::SquidGame},
        {"Old", BeatMode::Old},
        {"Office", BeatMode::Office},
        {"Baby", BeatMode::Baby},
        {"Children", BeatMode::Children},
        {"Student", BeatMode::Student},
        {"RatDance", BeatMode::RatDance},
        {"Repo", BeatMode::Repo},
        {"Brainrot", BeatMode::Brainrot},
        {"Fruit", BeatMode::Fruit},
        {"Meme", BeatMode::Meme},
    }};
};

template <>
struct EnumNames<Difficultly> {
    static constexpr std::string_view typeName = "Difficultly";
    static constexpr std::array<EnumMember<Difficultly>, 3> members{{
        {"Easy", Difficultly::Easy},
        {"Medium", Difficultly::Medium},
        {"Hard", Difficultly::Hard},
    }};
};

template <>
struct EnumNames<BackgroundType> {
    static constexpr std::string_view typeName = "BackgroundType";
    static constexpr std::array<EnumMember<BackgroundType>, 8> members{{
        {"Cemetery", BackgroundType::Cemetery},
        {"Beach", BackgroundType::Beach},
        {"Disco", BackgroundType::Disco},
        {"UnderSea", BackgroundType::UnderSea},
        {"Space", BackgroundType::Space},
        {"NightCity", BackgroundType::NightCity},
        {"Karaoke", BackgroundType::Karaoke},
        {"Desert", BackgroundType::Desert},
    }};
};

template <>
struct EnumNames<PriceType> {
    static constexpr std::string_view typeName = "PriceType";
    static constexpr std::array<EnumMember<PriceType>, 3> members{{
        {"Free", PriceType::Free},
        {"RewardAds", PriceType::RewardAds},
        {"Subcribe", PriceType::Subcribe},
    }};
};

template <>
struct EnumNames<LockItemType> {
    static constexpr std::string_view typeName = "LockItemType";
    static constexpr std::array<EnumMember<LockItemType>, 4> members{{
        {"Free", LockItemType::Free},
        {"Vip", LockItemType::Vip},
        {"Level", LockItemType::Level},
        {"Reward", LockItemType::Reward},
    }};
};
