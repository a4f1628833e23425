#pragma once
// The remote settings: the table of every remote key with its compiled-in default, the push of
// those defaults to the service, the fetches, and typed reads that ask the service every time
// (a value activated while the game runs is seen by the next read).
//
// Reads are guarded: a served value that does not read as the asked type, an int outside the
// 32-bit range, or a timer period under the shortest one a frame honours
// (engine::Time::kMinPeriodSeconds) reads as the compiled-in default, with an error line (once
// per key and served text). Before any fetch succeeds every read gives the default.
// Main thread only.

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "framework/settings/FirebaseRemoteKey.h"
#include "framework/settings/ModelConfigGameServer.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

namespace BeatFramework {

class GameMgr;

/// A remote key's compiled-in default; the alternative held is the key's type.
using FirebaseRemoteDefault = std::variant<bool, int, double, std::string>;

struct FirebaseRemoteEntry {
    std::string keyText;  // the name the service serves the value under
    FirebaseRemoteDefault defaultValue;
};

/// The types a remote setting can be read as.
template <typename T>
concept RemoteReadType =
    std::same_as<T, int> || std::same_as<T, int64_t> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, bool> || std::same_as<T, std::string>;

class RemoteConfigMgr {
public:
    using ModelConfigGameServer = BeatFramework::ModelConfigGameServer;

    /// Keeps the root and pushes the compiled-in defaults (LoadDefaultConfig).
    explicit RemoteConfigMgr(GameMgr* _gamemgr);

    /// Fills both server-switch records with their fixed values and pushes every compiled-in
    /// default to the service; returns at once.
    void LoadDefaultConfig();
    /// Starts a fresh fetch (FetchDataFirebaseAsync) and returns at once.
    void UpdateConfig();
    /// Asks the service for a fetch with a cache age of 0; FetchComplete runs on the main
    /// thread when it ends.
    void FetchDataFirebaseAsync();
    /// Runs when a fetch ends (`fetchTask` is its outcome): activates the fetched values when
    /// the service reports its last fetch as successful; otherwise the values in force stay.
    static void FetchComplete(sdk::FetchStatus fetchTask);

    /// The current value of `keyRemote` read as T: numbers may be read as int, int64_t, float
    /// or double, switches as bool, and any key as its text. Bad served values read as the
    /// compiled-in default (see the file comment).
    template <typename T>
    requires RemoteReadType<T>
    static T GetValueRemoteConfig(FirebaseRemoteKey keyRemote);

    /// The ads kill switch: true exactly when IsOffAds reads true and VersionGameOffAds equals
    /// the app's version text (exact, case-sensitive).
    static bool IsOffAfsByRemote();
    /// The app's version text (the build setting BEATMIX_VERSION_TEXT).
    static const std::string& AppVersionText();
    /// True for the keys the game uses as timer periods (or as the scale of one), which must
    /// be at least engine::Time::kMinPeriodSeconds.
    static bool IsTimerPeriodKey(FirebaseRemoteKey keyRemote);

    /// The server switches in use (Android_config).
    ModelConfigGameServer& GetConfigPlatform() { return Android_config; }

    /// The remote table, built on first use; every member of FirebaseRemoteKey has an entry.
    static const std::map<FirebaseRemoteKey, FirebaseRemoteEntry>& dictKeysFirebaseConfig();

    GameMgr* gameMgr = nullptr;  // the root, which outlives every manager
    ModelConfigGameServer Ios_config;
    ModelConfigGameServer Android_config;
};

}  // namespace BeatFramework
