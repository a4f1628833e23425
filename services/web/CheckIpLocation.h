#pragma once
// CheckIpLocation: asks the makers' country service, once the device is online, in which
// country the player is, and keeps one fact of the answer: whether it is China. The fact is
// the saved flag "ipcountrycn", read through IsChinaCountry; the ad-revenue reports are
// skipped while it is set. A component on a scene object of its own that lives across scene
// loads; a second copy destroys itself.
//
// The service's host is the setting BEATMIX_COUNTRY_SERVICE_HOST (no host: the lookup is off).
// A lookup waits frame by frame for the network, sends one GET (timed out after
// BEATMIX_COUNTRY_TIMEOUT_SECONDS, 15 by default; a value outside above 0 to 600 reads as 15)
// and, unless the reply is a JSON object with an optional text member "country", tries again
// 120 s of game time later. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/time/Routine.h"

/// The reply of the country service: the country code ("CN" marks China), when it has one.
struct FormLocationData {
    std::optional<std::string> country;

    /// Reads a reply body; nullopt, with `problem` set, when it is not a JSON object whose
    /// "country" member (if any) is a text.
    static std::optional<FormLocationData> FromJson(std::string_view body, std::string* problem);
};

class CheckIpLocation : public engine::Component {
public:
    /// Game seconds between a failed lookup and the next.
    static constexpr double kRetrySeconds = 120.0;

    /// The live instance, null before the first one was created.
    static inline engine::Ref<CheckIpLocation> instance;

    /// The service's address: https, the host setting, then "/api/client/info". A host given
    /// with "http://" is taken only for a loopback host (local tests). Empty, with `problem`
    /// set, when the setting is unset or not a plain host.
    static std::string URL_CHECK_LOCATION(std::string* problem = nullptr);

    /// True when the saved flag says the last answer was China (false before any answer).
    static bool IsChinaCountry();
    static void SetIsChinaCountry(bool isChina);

    /// Keeps the first instance across scene loads and starts its lookup; a later copy
    /// destroys its own object.
    void Awake() override;
    /// Starts one lookup (nothing when the host setting is unset).
    void GetCurrrentIpLocation();
    /// One lookup: waits for the network, then sends the request.
    engine::Routine ieCheckLocation(std::string url);

    /// Receives (result, HTTP code, body, error): the body is "" unless the request succeeded;
    /// the error says what went wrong ("" on success).
    using GetCallback =
        std::function<void(engine::WebRequestResult, long, const std::string&, const std::string&)>;
    /// One HTTP GET of `url` with `headers` in order; `timeout` in seconds when above 0 (else
    /// the web layer's default). `callback` may be empty.
    static engine::Routine IeGet(std::string url, GetCallback callback, double timeout,
                                 engine::WebHeaders headers);

private:
    void OnReply(engine::WebRequestResult result, long code, const std::string& body,
                 const std::string& error);
    void RetryLater(const std::string& why);
};
