/*
 * Answers key lookups from two maps, activated values first and defaults second, and refills the
 * first through delayed fetches. FetchAsync settles the outcome at once, from a script, the
 * network probe, the cached set or the JSON file, and posts a callback that stores it after the
 * delay. Fetched values stay invisible to GetValue until Activate copies them over. Everything
 * lives in one state object, and Reset replaces it while raising a generation number that disarms
 * callbacks posted earlier.
 */
#include "platform/sdk/remoteconfig/RemoteConfig.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "platform/engine/time/Time.h"

namespace sdk {
namespace fs = std::filesystem;
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct ServiceState {
    Values defaults;
    Values active;
    bool hasActive = false;
    Values fetched;  // the last successful fetch
    // Set by a successful fetch and cleared by Activate, so a second Activate with no new fetch in
    // between returns false.
    bool fetchedPendingActivation = false;
    std::optional<double> lastSuccessRealTime;
    FetchStatus lastStatus = FetchStatus::NoFetchYet;

    fs::path servedFile;
    double fetchDelaySeconds = 0.25;
    std::function<bool()> networkProbe;
    std::deque<ScriptedFetch> script;
    // Bumped by Reset so that fetches still in flight complete without effect.
    unsigned generation = 0;
};

// Built on first use, so it is ready whichever static code calls in first.
ServiceState& S() {
    static ServiceState s;
    return s;
}

struct Outcome {
    bool succeeds = false;
    Values values;
};

// Reads the served values from `file`; nullopt (with an error line) when it cannot be used.
std::optional<Values> ReadServedFile(const fs::path& file) {
    auto fail = [&](const std::string& problem) -> std::optional<Values> {
        engine::Log::Error("remote config: fetch failed: '{0}' {1}", file.string(), problem);
        return std::nullopt;
    };
    std::error_code ec;
    // Checked before opening, because on some platforms a folder opens as a stream and fails only
    // when read. The error_code form does not throw; a missing path gives false here and is
    // reported by the open below.
    if (fs::is_directory(file, ec)) return fail("is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(fmt::format("cannot be read ({0})", std::strerror(errno)));
    // Read up to one byte past the cap: the file may be a device (/dev/zero) or a pipe that
    // never ends.
    std::string text(RemoteConfig::kMaxServedBytes + 1, '\0');
    // A file shorter than the buffer ends this read with eof and fail set, so only bad() counts as
    // an error and gcount gives the real length. A file of exactly 1048576 bytes passes; one byte
    // more fills the buffer and trips the size check.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return fail(fmt::format("cannot be read ({0})", std::strerror(errno)));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > RemoteConfig::kMaxServedBytes)
        return fail(fmt::format("is larger than {0} bytes", RemoteConfig::kMaxServedBytes));

    nlohmann::json root;
    try {
        // An empty file is a parse error too, not an empty set of values.
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's message names the byte where the problem is.
        return fail(fmt::format("is not valid JSON ({0})", e.what()));
    }
    if (!root.is_object()) {
        return fail(
            fmt::format("must hold one JSON object of key texts, not {0}", root.type_name()));
    }
    Values values;
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // The number is kept as its JSON text, so a served 20 becomes "20".
            values[key] = value.dump();
        } else {
            // One unusable member, such as null or a nested array, rejects the whole file, so a
            // partial set is never served.
            return fail(
                fmt::format("serves {0} for '{1}'; a value must be a string, a number or a boolean",
                            value.type_name(), key));
        }
    }
    return values;
}

// Decides the outcome of a fetch that starts now.
Outcome DecideOutcome(double cacheAgeSeconds) {
    ServiceState& s = S();
    // The order of these checks matters. A script wins over everything, and the probe comes before
    // the cache, so an unreachable network fails the fetch even when a young enough set is held.
    if (!s.script.empty()) {
        ScriptedFetch scripted = std::move(s.script.front());
        s.script.pop_front();
        Outcome o{.succeeds = scripted.succeeds};
        // The script's map has a different comparator type, so its entries are copied by range
        // instead of moving the map.
        if (o.succeeds) o.values = Values(scripted.values.begin(), scripted.values.end());
        return o;
    }
    if (s.networkProbe && !s.networkProbe()) {
        engine::Log::Debug("remote config: fetch failed: the network is not reachable");
        return {};
    }
    // The age counts from the completion of the last success: with cacheAgeSeconds 60 and a
    // success at 100 s, a fetch started at 159 s is answered from the cache and one at 160 s is
    // not.
    if (cacheAgeSeconds > 0 && s.lastSuccessRealTime &&
        engine::Time::unscaledTime() - *s.lastSuccessRealTime < cacheAgeSeconds) {
        return {.succeeds = true, .values = s.fetched};
    }
    // An empty success, once activated, leaves just the defaults in force.
    if (s.servedFile.empty()) return {.succeeds = true};
    std::optional<Values> served = ReadServedFile(s.servedFile);
    if (!served) return {};
    return {.succeeds = true, .values = std::move(*served)};
}

double DelayOfNextFetch() {
    ServiceState& s = S();
    if (!s.script.empty() && s.script.front().delaySeconds) return *s.script.front().delaySeconds;
    return s.fetchDelaySeconds;
}

}  // namespace

std::string RemoteDefaultText(const RemoteDefault& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

void RemoteConfig::SetDefaults(const std::map<std::string, RemoteDefault>& defaults) {
    // Built aside and moved in whole, so a key absent from the new map loses its earlier default.
    Values values;
    for (const auto& [key, value] : defaults) values[key] = RemoteDefaultText(value);
    S().defaults = std::move(values);
}

void RemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchStatus)> onComplete) {
    // Must be read before DecideOutcome, which pops the script entry that may carry the delay.
    const double delay = DelayOfNextFetch();
    // Decided now and not at completion, so a later change of file, probe or script does not touch
    // a fetch already under way.
    Outcome outcome = DecideOutcome(cacheAgeSeconds);
    const unsigned generation = S().generation;
    engine::MainThreadQueue::PostAfter(
        {.clock = engine::Clock::Real, .periodSeconds = delay, .label = "remoteConfigFetch"},
        [generation, outcome = std::move(outcome), onComplete = std::move(onComplete)] {
            ServiceState& s = S();
            // A fetch posted in generation 0 finds 1 after a Reset and leaves without storing
            // anything or calling onComplete.
            if (generation != s.generation) return;
            if (outcome.succeeds) {
                s.fetched = outcome.values;
                s.fetchedPendingActivation = true;
                s.lastSuccessRealTime = engine::Time::unscaledTime();
                s.lastStatus = FetchStatus::Success;
            } else {
                // The fetched set, its time and its pending flag stay as they were, so an earlier
                // success can still be activated.
                s.lastStatus = FetchStatus::Failure;
            }
            // Runs last, so the callback can call Activate or LastFetchStatus and meet this
            // outcome.
            if (onComplete) onComplete(s.lastStatus);
        });
}

FetchStatus RemoteConfig::LastFetchStatus() {
    return S().lastStatus;
}

bool RemoteConfig::Activate() {
    ServiceState& s = S();
    if (!s.fetchedPendingActivation) return false;
    // Copied, not moved, because the fetched set still answers later fetches from the cache.
    s.active = s.fetched;
    s.hasActive = true;
    s.fetchedPendingActivation = false;
    return true;
}

RemoteConfigValue RemoteConfig::GetValue(std::string_view key) {
    const ServiceState& s = S();
    if (s.hasActive) {
        // The map's transparent comparator lets find take the string_view without building a
        // string. A served empty text counts as found and hides the default.
        if (auto it = s.active.find(key); it != s.active.end()) {
            return {it->second, ValueSource::RemoteValue};
        }
    }
    if (auto it = s.defaults.find(key); it != s.defaults.end()) {
        return {it->second, ValueSource::DefaultValue};
    }
    return {};
}

void RemoteConfig::SetServedValuesFile(fs::path file) {
    S().servedFile = std::move(file);
}

fs::path RemoteConfig::ServedValuesFile() {
    return S().servedFile;
}

void RemoteConfig::SetFetchDelaySeconds(double seconds) {
    // Negative values and NaN both fail the comparison and become 0.
    S().fetchDelaySeconds = seconds > 0 ? seconds : 0.0;
}

void RemoteConfig::SetNetworkProbe(std::function<bool()> isReachable) {
    S().networkProbe = std::move(isReachable);
}

void RemoteConfig::ScriptNextFetch(ScriptedFetch outcome) {
    S().script.push_back(std::move(outcome));
}

void RemoteConfig::Reset() {
    ServiceState& s = S();
    // Carried over the assignment below, which would otherwise put the number back to 0 and let
    // old fetches from generation 0 take effect.
    const unsigned next = s.generation + 1;
    s = ServiceState{};
    s.generation = next;
}

}  // namespace sdk
