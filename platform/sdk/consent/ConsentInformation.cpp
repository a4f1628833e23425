/*
 * Plays the part of a consent service from one shared state: a script of answers, the status they
 * lead to, and records of what was asked. Update records the request at once, while its result
 * goes through Deliver, which queues work with the scripted latency. The counting calls and
 * SetObtained let the form write into the same state. Reset clears that state and drops the
 * answers still queued.
 */
#include "platform/sdk/consent/ConsentInformation.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/sdk/common/ServiceQueue.h"

namespace sdk {
namespace {

struct ConsentState {
    ConsentScript script;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    std::vector<ConsentRequestParameters> updates;
    int loads = 0;
    int shows = 0;
};

ConsentState& S() {
    static ConsentState s;
    return s;
}

ServiceQueue& Q() {
    static ServiceQueue q("consentInformation", [] { S() = ConsentState{}; });
    return q;
}

void HookReset() {
    Q().Use();
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> onUpdated) {
    HookReset();
    S().updates.push_back(request);
    engine::Log::Debug("consent: update requested ({0} test device(s))",
                       request.consentDebugSettings.testDeviceHashedIds.size());
    // The script is read when the answer runs, not when the update was asked for, so a Script call
    // in between changes the result.
    Deliver([cb = std::move(onUpdated)] {
        ConsentState& s = S();
        if (s.script.updateError) {
            // A failed update leaves the status and form availability of an earlier success as
            // they were.
            if (cb) cb(s.script.updateError);
            return;
        }
        // A choice the user already made stays made.
        if (s.status != ConsentStatus::Obtained) s.status = s.script.statusAfterUpdate;
        s.formAvailable = s.script.formAvailable;
        if (cb) cb(std::nullopt);
    });
}

ConsentStatus ConsentInformation::consentStatus() {
    return S().status;
}
bool ConsentInformation::isConsentFormAvailable() {
    return S().formAvailable;
}

void ConsentInformation::Script(const ConsentScript& script) {
    HookReset();
    S().script = script;
    // Clamped after the copy, so a latency of -1 is stored and read back as 0.
    S().script.latencySeconds = std::max(0.0, script.latencySeconds);
}

const ConsentScript& ConsentInformation::script() {
    return S().script;
}
const std::vector<ConsentRequestParameters>& ConsentInformation::RecordedUpdates() {
    return S().updates;
}
int ConsentInformation::LoadCount() {
    return S().loads;
}
int ConsentInformation::ShowCount() {
    return S().shows;
}

void ConsentInformation::Reset() {
    S() = ConsentState{};
    Q().Drop();
}

void ConsentInformation::CountLoad() {
    ++S().loads;
}
void ConsentInformation::CountShow() {
    ++S().shows;
}
void ConsentInformation::SetObtained() {
    S().status = ConsentStatus::Obtained;
}

void ConsentInformation::Deliver(std::function<void()> fn) {
    Q().Deliver(S().script.latencySeconds, std::move(fn));
}

}  // namespace sdk
