#pragma once
// The remote-settings service, simulated in the app: in-app defaults, fetches that complete on
// the main-thread queue after a delay, activation of fetched values, and reads of the current
// value of a key (the activated served value, else the in-app default).
//
// Served values come from a JSON file named by a setting: one object whose members are the key
// texts, each with a string, number or boolean value. A file that is missing or malformed makes
// the fetch fail, with an error line naming the file and the problem; with no file set the
// service serves no values (every fetch succeeds and the defaults stay in force). Tests and the
// harness may script the outcome of the next fetches instead. Main thread only.
//
// Sections: the service; settings; scripting.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/sdk/remoteconfig/RemoteConfigValue.h"

namespace sdk {

/// The outcome of the last fetch that has completed.
enum class FetchStatus { NoFetchYet, Success, Failure };

/// An in-app default; kept as its text (a bool as "true" or "false").
using RemoteDefault = std::variant<bool, int64_t, double, std::string>;

/// The text an in-app default is kept as: "true"/"false", decimal digits, the shortest text
/// that reads back as the same double, or the string itself.
std::string RemoteDefaultText(const RemoteDefault& value);

/// A scripted fetch outcome (tests and harness).
struct ScriptedFetch {
    bool succeeds = true;
    std::map<std::string, std::string> values;  // served texts by key text (on success)
    std::optional<double> delaySeconds;         // real seconds; unset: the configured delay
};

class RemoteConfig {
public:
    // --- the service ---

    /// Replaces the in-app defaults (key text to value); in force at once.
    static void SetDefaults(const std::map<std::string, RemoteDefault>& defaults);
    /// Starts a fetch. `onComplete` (may be empty) runs on the main-thread queue when the fetch
    /// ends, the fetch delay in real seconds later, with the outcome, which LastFetchStatus then
    /// also reports. A successful fetch younger than `cacheAgeSeconds` is answered from it
    /// without asking the file; 0 always fetches afresh.
    static void FetchAsync(double cacheAgeSeconds, std::function<void(FetchStatus)> onComplete);
    /// The outcome of the last fetch that has completed.
    static FetchStatus LastFetchStatus();
    /// Makes the values of the last successful fetch the active ones (keys it does not serve
    /// fall back to their defaults). False when there is no fetched set not yet activated.
    static bool Activate();
    /// The current value of `key`: the active served value, else the in-app default, else the
    /// static value.
    static RemoteConfigValue GetValue(std::string_view key);

    // --- settings ---

    /// Largest file of served values read, bytes; a larger one (or a folder) fails the fetch.
    static constexpr size_t kMaxServedBytes = 1024 * 1024;
    /// The JSON file of served values, read at every fetch; an empty path serves no values.
    static void SetServedValuesFile(std::filesystem::path file);
    static std::filesystem::path ServedValuesFile();
    /// Real seconds from the start of a fetch to its completion (default 0.25; negative is 0).
    static void SetFetchDelaySeconds(double seconds);
    /// Asked at the start of each fetch; false makes it fail as offline. Empty: always online.
    static void SetNetworkProbe(std::function<bool()> isReachable);

    // --- scripting ---

    /// Queues the outcome of the next fetch that is not scripted yet; a scripted fetch reads
    /// neither the file nor the network probe.
    static void ScriptNextFetch(ScriptedFetch outcome);
    /// Forgets defaults, fetched and active values, scripts and settings; fetches in flight
    /// complete without effect.
    static void Reset();
};

}  // namespace sdk
