#pragma once
// The consent-form service (the user's consent to personalised ads), simulated in the app. The
// game asks it to update the user's consent information, then loads a consent form
// (ConsentForm) and shows it when consent is required. Answers arrive on the main-thread queue
// after a latency, as the real service's do. Tests and the harness script whether consent is
// required, whether a form is available and which step fails, and read what was asked.
// Main thread only.
//
// Sections: types | the service | scripting and records

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// --- types ---

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    /// Hashed ids of test devices (32 upper-case hexadecimal characters each).
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

/// An error of the service: a code and a message.
struct FormError {
    int errorCode = 0;
    std::string message;
};

/// How the simulated service answers, until changed or reset.
struct ConsentScript {
    /// The consent status after a successful update.
    ConsentStatus statusAfterUpdate = ConsentStatus::Required;
    /// Whether a successful update makes a form available.
    bool formAvailable = true;
    /// Set: updates, loads or shows fail with this error.
    std::optional<FormError> updateError;
    std::optional<FormError> loadError;
    std::optional<FormError> showError;
    /// Real seconds from a request to its answer (negative is 0).
    double latencySeconds = 0.2;
    /// The form takes the app's focus while it shows, as on the phone.
    bool formTakesFocus = true;
};

// --- the service ---

class ConsentInformation {
public:
    /// Asks for the user's consent information; `onUpdated` gets nothing on success or the
    /// error, on the main-thread queue after the latency.
    static void Update(const ConsentRequestParameters& request,
                       std::function<void(std::optional<FormError>)> onUpdated);
    /// The status known now (Unknown before the first successful update).
    static ConsentStatus consentStatus();
    /// Whether a form can be loaded (false before the first successful update).
    static bool isConsentFormAvailable();

    // --- scripting and records ---
    static void Script(const ConsentScript& script);
    static const ConsentScript& script();
    /// The parameters of every update asked for, oldest first.
    static const std::vector<ConsentRequestParameters>& RecordedUpdates();
    static int LoadCount();
    static int ShowCount();
    /// Forgets status, script and records; answers still queued are dropped. Runs at engine
    /// shut-down once the service was used.
    static void Reset();

    // --- for ConsentForm ---
    static void CountLoad();
    static void CountShow();
    /// The user made a choice on the form.
    static void SetObtained();
    /// Runs `fn` on the main-thread queue after the latency, dropped by a Reset before then.
    static void Deliver(std::function<void()> fn);
};

}  // namespace sdk
