/*
 * Each read of a remote setting starts from a compiled-in table row, which gives the name the
 * service knows the key by and the default to fall back on. Constructing the manager pushes those
 * defaults to the service; a fetch that ends well activates the served values, and since nothing
 * read is cached here, the next read sees them. A numeric read passes up to three gates in turn:
 * the service has a value, the value converts to the asked type, and a timer period is long
 * enough. Text is returned as served after the first gate. The reads are static, so they can run
 * before any manager exists.
 */
#include "framework/settings/RemoteConfigMgr.h"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

#ifndef BEATMIX_VERSION_TEXT
#error "BEATMIX_VERSION_TEXT must be defined by the build"
#endif

namespace BeatFramework {
namespace {

using sdk::RemoteConfig;
using sdk::RemoteConfigValue;
using sdk::ValueSource;

// The iterator is dereferenced right after the check, so a new key needs a table row before
// anything reads it. The reference stays valid for the whole run, because the table is a constant
// static.
const FirebaseRemoteEntry& Entry(FirebaseRemoteKey key) {
    const auto& table = RemoteConfigMgr::dictKeysFirebaseConfig();
    auto it = table.find(key);
    ENGINE_ASSERT(it != table.end(), "remote key missing from dictKeysFirebaseConfig");
    return it->second;
}

// The default as the service keeps it (integers widen to 64 bits).
sdk::RemoteDefault ToServiceDefault(const FirebaseRemoteDefault& value) {
    // std::visit needs one result type for all alternatives, so the lambda names
    // sdk::RemoteDefault instead of letting each branch deduce its own.
    return std::visit(
        [](const auto& v) -> sdk::RemoteDefault {
            // The visitor receives a const reference; without the decay the comparison with int
            // would never match and integers would not be widened. A bool is a separate
            // alternative and passes through unchanged.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) {
                return static_cast<int64_t>(v);
            } else {
                return v;
            }
        },
        value);
}

// The compiled-in default of `entry` as T. Numbers convert between int and floating types;
// asking a switch or a text for a number (or a number for a switch) is a programmer error.
template <typename T>
T DefaultAs(const FirebaseRemoteEntry& entry) {
    const FirebaseRemoteDefault& d = entry.defaultValue;
    // Any key may be read as text. A number is widened first, so its text is made from the same
    // value that LoadDefaultConfig pushes to the service.
    if constexpr (std::same_as<T, std::string>) {
        return sdk::RemoteDefaultText(ToServiceDefault(d));
    } else if constexpr (std::same_as<T, bool>) {
        ENGINE_ASSERT(std::holds_alternative<bool>(d), "remote key read as bool is not a switch");
        return std::get<bool>(d);
    } else if constexpr (std::same_as<T, int> || std::same_as<T, int64_t>) {
        // Only a row that holds an int passes. SizeColliderBallLoop holds 0.15, a double, so it
        // cannot be read as an integer, although an int row can be read as a floating type.
        ENGINE_ASSERT(std::holds_alternative<int>(d), "remote key read as an integer is not one");
        return static_cast<T>(std::get<int>(d));
    } else {
        // A whole-number default is stored as int even when the key is read as a fraction:
        // ScaleTimeLoopOrbit holds 1, and a float read of it gives 1.0f here instead of reaching
        // the assertion below.
        if (const int* i = std::get_if<int>(&d)) return static_cast<T>(*i);
        ENGINE_ASSERT(std::holds_alternative<double>(d), "remote key read as a number is not one");
        return static_cast<T>(std::get<double>(d));
    }
}

// Readers ask at every use (some every frame), so a bad served value is reported once per key
// and text rather than on every read.
void ReportBadValue(const FirebaseRemoteEntry& entry, const RemoteConfigValue& value,
                    std::string_view problem, const std::string& fallback) {
    // Both the conversion checks and the timer-period check report through this one set, so the
    // first problem found for a key and text silences later ones, even when another type is asked
    // for. The same key with a different bad text is reported again. The set has no lock, which
    // relies on reads staying on the main thread.
    static std::set<std::pair<std::string, std::string>> reported;
    if (!reported.emplace(entry.keyText, value.StringValue()).second) return;
    engine::Log::Error("remote setting '{0}': served value '{1}' {2}; reading the default {3}",
                       entry.keyText, value.StringValue(), problem, fallback);
}

// An empty result means the value was refused and already reported; the caller then substitutes
// the default. `fallback` is used here only for the log line.
template <typename T>
std::optional<T> ReadServed(const FirebaseRemoteEntry& entry, const RemoteConfigValue& value,
                            const T& fallback) {
    auto bad = [&](std::string_view problem) -> std::optional<T> {
        ReportBadValue(entry, value, problem, fmt::format("{}", fallback));
        return std::nullopt;
    };
    if constexpr (std::same_as<T, bool>) {
        std::optional<bool> b = value.BooleanValue();
        if (!b) return bad("is not a boolean");
        return *b;
    } else if constexpr (std::same_as<T, int> || std::same_as<T, int64_t>) {
        std::optional<int64_t> n = value.LongValue();
        if (!n) return bad("is not an integer");
        if constexpr (std::same_as<T, int>) {
            // The service's integers are 64 bits wide. Without this check a served 3000000000
            // would be narrowed to -1294967296 and look like a valid setting.
            if (*n < INT_MIN || *n > INT_MAX) return bad("is outside the 32-bit integer range");
        }
        return static_cast<T>(*n);
    } else {
        std::optional<double> x = value.DoubleValue();
        if (!x) return bad("is not a number");
        if constexpr (std::same_as<T, float>) {
            // Converting a double beyond the float range is undefined behaviour, so the size is
            // tested before the cast: 1e39 is refused because FLT_MAX is about 3.4e38.
            if (std::fabs(*x) > FLT_MAX) return bad("is outside the range of a float");
        }
        return static_cast<T>(*x);
    }
}

}  // namespace

// The C++ type of each literal picks the variant alternative and with it the reads a key allows:
// 20 is an int, 0.15 a double, false a switch. Writing 20.0 for 20 would make integer reads of
// that key fail their assertion. Texts are wrapped in S so that the string alternative matches by
// exact type, not by conversion from a pointer.
const std::map<FirebaseRemoteKey, FirebaseRemoteEntry>& RemoteConfigMgr::dictKeysFirebaseConfig() {
    using K = FirebaseRemoteKey;
    using S = std::string;
    // Being local to the function, the table is built at the first call, so code that runs before
    // the manager is constructed can use it. Of two rows with the same key only one would be kept,
    // without any error.
    static const std::map<FirebaseRemoteKey, FirebaseRemoteEntry> table = {
        {K::InterDelay, {"inter_delay", 20}},
        {K::TurnOffFomatCollapsible, {"TurnOffFomatCollapsible", false}},
        {K::CollapsibleDelay, {"CollapsibleDelay", 0}},
        {K::TurnOffBannerAdmob, {"TurnOffBannerAdmob", false}},
        {K::IsUnlockAllItem, {"IsUnlockAllItem", false}},
        {K::VersionGameUnlockAllItem, {"VersionGameUnlockAllItem", S("")}},
        {K::IsOffAds, {"IsOffAds", false}},
        {K::VersionGameOffAds, {"VersionGameOffAds", S("")}},
        {K::IsShowInterDragItem, {"IsShowInterDragItem", true}},
        {K::DelayShowInterDragItem, {"DelayShowInterDragItem", 39}},
        {K::OffMode, {"OffMode", S("")}},
        {K::DelayShowCollapGameplay, {"DelayShowCollapGameplay", 30}},
        {K::TimeRefreshNativeAds, {"TimeRefreshNativeAds", 30}},
        {K::DelayShowAdsBreak, {"DelayShowAdsBreak", 90}},
        {K::IsOffNativeAds, {"IsOffNativeAds", true}},
        {K::VersionOffMode, {"VersionOffMode", S("")}},
        {K::SortMode,
         {"SortMode",
          S("Baby,Brainrot,Children,Meme,Repo,SquidGame,Student,Gym,RatDance,Office,Wedding,Fruit,"
            "Old,Ghost")}},
        {K::OffBannerMax, {"OffBannerMax", false}},
        {K::IsShuffleBeatAudition, {"IsShuffleBeatAudition", true}},
        {K::OffTutorialBasicMode, {"OffTutorialBasicMode", false}},
        {K::IsSetSpecialArtHomeIOS, {"IsSetSpecialArtHomeIOS", false}},
        {K::IsUseSnakeMoveTypeSnap, {"IsUseSnakeMoveTypeSnap", false}},
        {K::IsOffShowRateBackHome, {"IsOffShowRateBackHome", false}},
        {K::IsFixSizePanelMrec, {"IsFixSizePanelMrec", false}},
        {K::SizePanelMrec, {"SizePanelMrec", S("1000,800")}},
        {K::IsAlignMrecGameClickerBottom, {"IsAlignMrecGameClickerBottom", false}},
        {K::OffsetFooterMinigame, {"OffsetFooterMinigame", 212}},
        {K::IsShowInterBackToHome, {"IsShowInterBackToHome", true}},
        {K::ScaleTimeLoopOrbit, {"ScaleTimeLoopOrbit", 1}},
        {K::SizeColliderBallLoop, {"SizeColliderBallLoop", 0.15}},
        {K::UseWaterfallInter, {"UseWaterfallInter", true}},
        {K::UseWaterfallReward, {"UseWaterfallReward", true}},
        {K::OffModeForever, {"OffModeForever", S("Brainrot")}},
        {K::TurnonFakeAds, {"TurnonFakeAds", false}},
        {K::DurationFakeInter, {"DurationFakeInter", 15}},
        {K::EnablePlaygap, {"EnablePlaygap", false}},
        {K::UseTovrin, {"UseTovrin", false}},
        {K::OffShowMrec, {"OffShowMrec", true}},
        {K::TimeRefreshNativeAdsFakeInter, {"TimeRefreshNativeAdsFakeInter", 30}},
        {K::TimeCountdownNativeFakeInter, {"TimeCountdownNativeFakeInter", 5}},
        {K::TurnonNativeFakeInter, {"TurnonNativeFakeInter", true}},
        {K::PercentShowCloseNativeFakeInter, {"PercentShowCloseNativeFakeInter", 0}},
        {K::TimeCountdownShowCloseNative, {"TimeCountdownShowCloseNative", 15}},
    };
    return table;
}

RemoteConfigMgr::RemoteConfigMgr(GameMgr* _gamemgr) : gameMgr(_gamemgr) {
    LoadDefaultConfig();
}

void RemoteConfigMgr::LoadDefaultConfig() {
    // The loop goes over pointers because a braced list of the records themselves would hold
    // copies. Each record is reset first, so a repeated call discards whatever was changed in it.
    for (ModelConfigGameServer* config : {&Android_config, &Ios_config}) {
        *config = ModelConfigGameServer{};
        config->admob_native = "";
        config->admob_show_banner = 1;
        config->admob_show_inter = 1;
        config->admob_show_native = 1;
        config->admob_show_reward = 1;
        config->inter_start = 0;
        // This is a separate setting from the table's InterDelay, whose default is 20; nothing
        // here copies one into the other.
        config->inter_delay = 60;
    }
    std::map<std::string, sdk::RemoteDefault> defaults;
    for (const auto& [key, entry] : dictKeysFirebaseConfig()) {
        // The service looks values up by text, not by enum member, so every row needs its own
        // keyText; two rows sharing one would leave only the later default.
        defaults[entry.keyText] = ToServiceDefault(entry.defaultValue);
    }
    RemoteConfig::SetDefaults(defaults);
}

void RemoteConfigMgr::UpdateConfig() {
    FetchDataFirebaseAsync();
}

void RemoteConfigMgr::FetchDataFirebaseAsync() {
    // The completion names no manager: it only talks to the service.
    RemoteConfig::FetchAsync(0.0, [](sdk::FetchStatus status) { FetchComplete(status); });
}

void RemoteConfigMgr::FetchComplete(sdk::FetchStatus fetchTask) {
    // The service's own record of its last fetch decides, as with the real service.
    if (RemoteConfig::LastFetchStatus() == sdk::FetchStatus::Success) {
        // Fetched values are held apart until they are activated. Without this call a successful
        // fetch would change nothing that the reads return.
        RemoteConfig::Activate();
        engine::Log::Debug("remote config: fetch succeeded; served values activated");
    } else {
        // `fetchTask` only picks the wording of this line; it has no part in the decision above.
        engine::Log::Debug(
            "remote config: fetch ended without success ({0}); the values in "
            "force stay",
            fetchTask == sdk::FetchStatus::Failure ? "failed" : "no outcome");
    }
}

// Take DelayShowAdsBreak read as int, with a default of 90. A served "120" converts, passes the
// period check and is returned; a served "abc" is refused by ReadServed, reported once, and the
// read gives 90.
template <typename T>
requires RemoteReadType<T> T RemoteConfigMgr::GetValueRemoteConfig(FirebaseRemoteKey keyRemote) {
    const FirebaseRemoteEntry& entry = Entry(keyRemote);
    // The default is worked out before the service is asked, so reading a key as the wrong type
    // trips the assertion on every read, not only on those that need the fallback.
    const T fallback = DefaultAs<T>(entry);
    const RemoteConfigValue value = RemoteConfig::GetValue(entry.keyText);
    // No default pushed and nothing served (a read before the manager exists): the table's
    // default stands.
    if (value.Source() == ValueSource::StaticValue) return fallback;
    // Text has no conversion that could fail, so it skips the checks below, the timer-period check
    // included.
    if constexpr (std::same_as<T, std::string>) {
        return value.StringValue();
    } else {
        std::optional<T> served = ReadServed<T>(entry, value, fallback);
        if (!served) return fallback;
        if constexpr (!std::same_as<T, bool>) {
            // A tiny period would make its timer fire in every frame (an ad request each
            // time); the timer itself would refuse it and never run.
            if (IsTimerPeriodKey(keyRemote) &&
                !engine::Time::IsRepeatablePeriod(static_cast<double>(*served))) {
                ReportBadValue(entry, value,
                               fmt::format("is under the shortest timer period of {} s",
                                           engine::Time::kMinPeriodSeconds),
                               fmt::format("{}", fallback));
                // A refused period becomes the key's default and is not raised to the floor: for
                // TimeRefreshNativeAds the read gives 30.
                return fallback;
            }
        }
        return *served;
    }
}

// The template's body is in this source file, so other files can link only to the instantiations
// listed here. A type added to RemoteReadType needs a line here as well.
template int RemoteConfigMgr::GetValueRemoteConfig<int>(FirebaseRemoteKey);
template int64_t RemoteConfigMgr::GetValueRemoteConfig<int64_t>(FirebaseRemoteKey);
template float RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey);
template double RemoteConfigMgr::GetValueRemoteConfig<double>(FirebaseRemoteKey);
template bool RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey);
template std::string RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey);

// Both settings must agree, which limits the switch to one release: if the served version is "1.2"
// and the app's is "1.2.0", the ads stay on. With the compiled-in defaults the first test already
// returns false.
bool RemoteConfigMgr::IsOffAfsByRemote() {
    if (!GetValueRemoteConfig<bool>(FirebaseRemoteKey::IsOffAds)) return false;
    return GetValueRemoteConfig<std::string>(FirebaseRemoteKey::VersionGameOffAds) ==
           AppVersionText();
}

const std::string& RemoteConfigMgr::AppVersionText() {
    static const std::string version = BEATMIX_VERSION_TEXT;
    return version;
}

// A key that drives a repeating timer must be listed here, or GetValueRemoteConfig passes a tiny
// served period through. Defaults are not tested against the floor, so a listed key also needs a
// table default that meets it.
bool RemoteConfigMgr::IsTimerPeriodKey(FirebaseRemoteKey keyRemote) {
    switch (keyRemote) {
        case FirebaseRemoteKey::DelayShowCollapGameplay:        // repeating stage timer
        case FirebaseRemoteKey::DelayShowAdsBreak:              // repeating stage timer
        case FirebaseRemoteKey::TimeRefreshNativeAds:           // repeating native-ad refresh
        case FirebaseRemoteKey::TimeRefreshNativeAdsFakeInter:  // repeating real-time refresh
        // The scale of an orbit lap of a few seconds, held to the same floor so that a served
        // sliver cannot shrink laps below a frame (the ball refuses such a lap as well).
        case FirebaseRemoteKey::ScaleTimeLoopOrbit:
            return true;
        default:
            return false;
    }
}

}  // namespace BeatFramework
