/*
 * Looks up a country code over HTTP and saves whether it is "CN" as an integer preference. Awake
 * settles which instance stays; GetCurrrentIpLocation then builds the address and starts
 * ieCheckLocation, which waits for a network and leaves the request to IeGet. The answer arrives
 * in OnReply, which either saves the flag or calls RetryLater, whose delayed call leads back to
 * GetCurrrentIpLocation. A failed lookup does not touch the flag, so the last good answer stays in
 * force.
 */
#include "services/web/CheckIpLocation.h"

#include <nlohmann/json.hpp>

#include "framework/config/Settings.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/time/Tween.h"

namespace {

constexpr std::string_view kHostSetting = "BEATMIX_COUNTRY_SERVICE_HOST";
constexpr std::string_view kTimeoutSetting = "BEATMIX_COUNTRY_TIMEOUT_SECONDS";
constexpr std::string_view kPath = "/api/client/info";
// Kept in the device store directly, outside the preference table: 1 for China, 0 otherwise.
constexpr const char* kChinaFlagKey = "ipcountrycn";

// Cuts off the port and compares the rest exactly: "localhost:8080" becomes "localhost" and
// "[::1]:8080" becomes "[::1]". An address in brackets has colons of its own, so it is cut after
// the bracket instead of at the last colon. A "[" without its "]" leaves an empty name, which does
// not match.
bool IsLoopback(std::string_view host) {
    const size_t colon = host.rfind(':');
    std::string_view name = host;
    if (!host.starts_with('[') && colon != std::string_view::npos)
        name = host.substr(0, colon);
    else if (host.starts_with('['))
        name = host.substr(0, host.find(']') + 1);
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

// A host with an optional port: letters, digits, '.', '-', ':', '[' and ']' only, so that the
// setting cannot smuggle in a path, a query or credentials.
bool IsPlainHost(std::string_view host) {
    // A setting that holds a scheme and nothing else ends up here as an empty host.
    if (host.empty()) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                        c == ']';
        if (!ok) return false;
    }
    return true;
}

double LookupTimeoutSeconds() {
    const double fallback = engine::WebRequest::kDefaultTimeoutSeconds;
    const double seconds = BeatFramework::Settings::GetNumber(kTimeoutSetting, fallback);
    // Written as a negated range so that NaN is refused as well. With the maximum of 600, a
    // setting of 600 is taken, while 0 and 601 fall back to the default.
    if (!(seconds > 0 && seconds <= engine::WebRequest::kMaxTimeoutSeconds)) {
        engine::Log::Error(
            "{0} = {1} is not a number of seconds from above 0 to {2}; {3} s is used",
            kTimeoutSetting, seconds, engine::WebRequest::kMaxTimeoutSeconds, fallback);
        return fallback;
    }
    return seconds;
}

}  // namespace

std::optional<FormLocationData> FormLocationData::FromJson(std::string_view body,
                                                           std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<FormLocationData> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded())
        return fail(body.empty() ? "the reply is empty" : "the reply is not JSON");
    if (!reply.is_object())
        return fail(std::string("the reply is JSON ") + reply.type_name() + ", not an object");
    FormLocationData data;
    // A missing or null "country" still makes a valid reply with no country, so {} is accepted
    // while {"country": 5} is refused.
    if (auto it = reply.find("country"); it != reply.end() && !it->is_null()) {
        if (!it->is_string())
            return fail(std::string("\"country\" is ") + it->type_name() + ", not a text");
        data.country = it->get<std::string>();
    }
    return data;
}

std::string CheckIpLocation::URL_CHECK_LOCATION(std::string* problem) {
    auto fail = [problem](std::string why) {
        if (problem) *problem = std::move(why);
        return std::string();
    };
    std::string host = BeatFramework::Settings::Get(kHostSetting);
    if (host.empty()) return fail(std::string(kHostSetting) + " is not set");
    std::string scheme = "https://";
    // The match is case-sensitive: a scheme in capitals stays in the host and is refused below for
    // its slashes.
    if (host.starts_with("https://")) {
        host.erase(0, 8);
    } else if (host.starts_with("http://")) {
        host.erase(0, 7);
        if (!IsLoopback(host))
            return fail("plain http is taken only for a loopback host, not '" + host + "'");
        scheme = "http://";
    }
    // Has to follow the cutting of the scheme, whose slashes would fail the test; a slash at the
    // end of the setting fails it too.
    if (!IsPlainHost(host)) return fail("'" + host + "' is not a host name with an optional port");
    return scheme + host + std::string(kPath);
}

bool CheckIpLocation::IsChinaCountry() {
    return engine::PreferenceStore::GetInt(kChinaFlagKey, 0) == 1;
}

void CheckIpLocation::SetIsChinaCountry(bool isChina) {
    engine::PreferenceStore::SetInt(kChinaFlagKey, isChina ? 1 : 0);
}

void CheckIpLocation::Awake() {
    // A later copy returns before it can take over `instance` or start a second lookup.
    if (instance && instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance = this;
    GetCurrrentIpLocation();
}

void CheckIpLocation::GetCurrrentIpLocation() {
    std::string problem;
    std::string url = URL_CHECK_LOCATION(&problem);
    // No retry is arranged here: without a usable host the lookup stays off until this method is
    // called again.
    if (url.empty()) {
        engine::Log::Info("country lookup is off: {0}", problem);
        return;
    }
    StartCoroutine(ieCheckLocation(std::move(url)), "ieCheckLocation");
}

engine::Routine CheckIpLocation::ieCheckLocation(std::string url) {
    // The wait has no time limit; a device that is already online passes without losing a frame.
    while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::NextFrame();
    // The reply may come after this component is gone, so the callback holds a Ref and asks it
    // again at that moment; a null result drops the reply.
    engine::Ref<CheckIpLocation> self(this);
    StartCoroutine(IeGet(url,
                         [self](engine::WebRequestResult result, long code, const std::string& body,
                                const std::string& error) {
                             if (CheckIpLocation* c = self.get())
                                 c->OnReply(result, code, body, error);
                         },
                         LookupTimeoutSeconds(), {}),
                   "IeGet");
}

engine::Routine CheckIpLocation::IeGet(std::string url, GetCallback callback, double timeout,
                                       engine::WebHeaders headers) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
    // The timeout and the headers are set before Send so that they apply to this request.
    if (timeout > 0) request->SetTimeout(timeout);
    for (auto& [name, value] : headers)
        request->SetRequestHeader(std::move(name), std::move(value));
    request->Send();
    auto isDone = [request] { return request->isDone(); };  // named: see Routine.h
    co_await engine::WaitUntil(isDone);
    // Without a callback the request still runs to its end and its outcome is dropped.
    if (!callback) co_return;
    // The text is passed on for a successful request only, so a partial body does not reach the
    // callback.
    const bool ok = request->result() == engine::WebRequestResult::Success;
    callback(request->result(), request->responseCode(), ok ? request->text() : std::string(),
             request->error());
}

void CheckIpLocation::OnReply(engine::WebRequestResult result, long code, const std::string& body,
                              const std::string& error) {
    // The request's own reason first: a TLS failure, a timeout or a body over its cap may
    // come with any code, 200 included, and an empty body.
    if (result != engine::WebRequestResult::Success) {
        RetryLater((error.empty() ? std::string("no reason given") : error) + " (" +
                   engine::WebRequestResultName(result) + ")");
        return;
    }
    // Other success codes, such as 204, count as failures too and lead to a retry.
    if (code != 200) {
        RetryLater("HTTP " + std::to_string(code));
        return;
    }
    std::string problem;
    std::optional<FormLocationData> data = FormLocationData::FromJson(body, &problem);
    if (!data) {
        RetryLater(problem);
        return;
    }
    // A reply without a country reads as "" and saves 0, replacing a 1 saved earlier. The
    // comparison is exact, so "cn" saves 0 as well.
    const std::string country = data->country.value_or("");
    SetIsChinaCountry(country == "CN");
    engine::Log::Info("country: {0}", country);
}

void CheckIpLocation::RetryLater(const std::string& why) {
    engine::Log::Warning("country lookup failed ({0}); trying again in {1} s", why, kRetrySeconds);
    // The delayed call runs the whole lookup again, so the host setting is read anew and the
    // network is awaited again. Each failure arranges one further try, with no limit on their
    // number.
    engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                 .periodSeconds = kRetrySeconds,
                                 .label = "countryLookupRetry"},
                                [self = engine::Ref<CheckIpLocation>(this)] {
                                    if (CheckIpLocation* c = self.get()) c->GetCurrrentIpLocation();
                                })
        .SetLink(this);
}
