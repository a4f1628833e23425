#pragma once
// GDPRMgr: the consent form for personalised ads. It can request the user's consent
// information, load the consent form and keep it, and show the kept form when consent is
// required. Start-up shows the form if one was loaded; nothing requests one in this build, so
// the form stays unloaded unless RequestConsendForm is called. Built by the root; main thread
// only.

#include <memory>
#include <optional>

#include "platform/sdk/consent/ConsentForm.h"

namespace BeatFramework {
class GameMgr;
}

class GDPRMgr {
public:
    explicit GDPRMgr(BeatFramework::GameMgr* gameMgr);

    BeatFramework::GameMgr* gameMgr;
    /// The loaded form; none until a load succeeds.
    std::shared_ptr<sdk::ConsentForm> consentFormCache;

    /// Requests the consent information (debug geography EEA, the test device of the setting
    /// BEATMIX_CONSENT_TEST_DEVICE_ID), then loads and keeps the form.
    void RequestConsendForm();
    /// Shows the kept form when the service reports that consent is required; otherwise does
    /// nothing. Its dismissal marks the next return to the app as the app's own doing.
    void ShowConsendForm();

    /// An update error is logged as an error and ends the flow; otherwise the form is loaded.
    void OnConsentInfoUpdated(std::optional<sdk::FormError> error);
    void LoadConsentForm();
    /// Keeps `form` when there is no error (an error leaves the cache as it was).
    void OnLoadConsentForm(std::shared_ptr<sdk::ConsentForm> form,
                           std::optional<sdk::FormError> error);
    /// The form was dismissed (with or without an error).
    void OnShowForm(std::optional<sdk::FormError> error);
};
