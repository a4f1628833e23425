/*
 * Obtains a consent form ahead of time and shows it on request. RequestConsendForm starts a chain
 * of callbacks: update the consent information, load the form, keep it in consentFormCache.
 * ShowConsendForm is a separate call that does nothing until the chain has filled the cache. An
 * error in the update or the load is logged and ends the chain with the cache unchanged.
 */
#include "services/consent/GDPRMgr.h"

#include <algorithm>
#include <string>

#include "framework/config/Settings.h"
#include "framework/core/GeneralVariables.h"
#include "platform/engine/core/Log.h"

using BeatFramework::CauseLeaveGame;
using BeatFramework::GeneralVariables;

namespace {

// The hashed id of the developer's test device: 32 upper-case hexadecimal characters.
bool IsHashedDeviceId(const std::string& id) {
    // The length is tested as well as the characters, and lower-case digits are refused.
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

std::vector<std::string> TestDevices() {
    const std::string id = BeatFramework::Settings::Get("BEATMIX_CONSENT_TEST_DEVICE_ID");
    // An unset device is passed over silently; a malformed one is logged and then treated as
    // unset, so the consent request goes out either way.
    if (id.empty()) return {};
    if (!IsHashedDeviceId(id)) {
        engine::Log::Error(
            "setting BEATMIX_CONSENT_TEST_DEVICE_ID = '{0}' is not 32 upper-case hexadecimal "
            "characters; no test device is named",
            id);
        return {};
    }
    return {id};
}

}  // namespace

GDPRMgr::GDPRMgr(BeatFramework::GameMgr* root) : gameMgr(root) {}

void GDPRMgr::RequestConsendForm() {
    // The consent SDK applies the debug geography to test devices only; for other players the real
    // region counts.
    sdk::ConsentRequestParameters request{
        .tagForUnderAgeOfConsent = false,
        .consentDebugSettings = {.debugGeography = sdk::DebugGeography::EEA,
                                 .testDeviceHashedIds = TestDevices()},
    };
    // The callbacks in this chain hold a plain pointer to the manager, so it must outlive the
    // requests it has started.
    sdk::ConsentInformation::Update(
        request, [this](std::optional<sdk::FormError> error) { OnConsentInfoUpdated(error); });
}

void GDPRMgr::OnConsentInfoUpdated(std::optional<sdk::FormError> error) {
    if (error) {
        engine::Log::Error("consent: the consent information cannot be updated: {0} ({1})",
                           error->message, error->errorCode);
        return;
    }
    LoadConsentForm();
}

void GDPRMgr::LoadConsentForm() {
    sdk::ConsentForm::Load(
        [this](std::shared_ptr<sdk::ConsentForm> form, std::optional<sdk::FormError> error) {
            OnLoadConsentForm(std::move(form), std::move(error));
        });
}

void GDPRMgr::OnLoadConsentForm(std::shared_ptr<sdk::ConsentForm> form,
                                std::optional<sdk::FormError> error) {
    if (error) {
        engine::Log::Debug("consent: the form cannot be loaded: {0} ({1})", error->message,
                           error->errorCode);
        return;
    }
    consentFormCache = std::move(form);
}

void GDPRMgr::ShowConsendForm() {
    // The status is read at the moment of showing, not when the form was loaded, so a player whose
    // consent is no longer required does not see the form.
    if (!consentFormCache ||
        sdk::ConsentInformation::consentStatus() != sdk::ConsentStatus::Required)
        return;
    consentFormCache->Show(
        [this](std::optional<sdk::FormError> error) { OnShowForm(std::move(error)); });
}

void GDPRMgr::OnShowForm(std::optional<sdk::FormError>) {
    // Runs whether or not the form reported an error, and records the same cause for leaving the
    // game as an ad does.
    GeneralVariables::causeLeaveGame = CauseLeaveGame::ShowAds;
}
