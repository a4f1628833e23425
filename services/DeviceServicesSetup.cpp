/*
 * Applies the run's settings to the simulated notification and review services, then gives GameMgr
 * the builders and calls for the managers that use them. Each builder stores its manager in the
 * root it is handed, and the calls later find the manager through that root.
 */
#include "services/DeviceServicesSetup.h"

#include <string>

#include "framework/config/Settings.h"
#include "framework/core/GameMgr.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/notifications/AndroidNotificationCenter.h"
#include "platform/sdk/review/ReviewManager.h"
#include "services/consent/GDPRMgr.h"
#include "services/notifications/NotificationMgr.h"
#include "services/review/InAppReviewMgr.h"

namespace {

using BeatFramework::GameMgr;
using BeatFramework::MakeOwned;
using BeatFramework::Settings;

void ConfigureStandIns() {
    const std::string permission = Settings::Get("BEATMIX_NOTIFICATION_PERMISSION", "allowed");
    // Covers both "allowed" and unknown text: a setting of "deny" is reported and leaves this
    // value in place.
    sdk::PermissionStatus answer = sdk::PermissionStatus::Allowed;
    if (permission == "denied")
        answer = sdk::PermissionStatus::Denied;
    else if (permission == "blocked")
        answer = sdk::PermissionStatus::NotificationsBlockedForThisApp;
    else if (permission == "pending")
        answer = sdk::PermissionStatus::RequestPending;
    else if (permission != "allowed")
        engine::Log::Error(
            "setting BEATMIX_NOTIFICATION_PERMISSION = '{0}' is none of allowed, denied, blocked, "
            "pending; allowed is used",
            permission);
    sdk::AndroidNotificationCenter::SetPermissionAnswer(answer);

    const std::string card = Settings::Get("BEATMIX_REVIEW_SHOWS_CARD", "0");
    if (card != "0" && card != "1")
        engine::Log::Error(
            "setting BEATMIX_REVIEW_SHOWS_CARD = '{0}' is neither 0 nor 1; 0 is used", card);
    // Script replaces the whole script, so the current one is copied and a single field changed; a
    // latency or error scripted earlier survives.
    sdk::ReviewScript review = sdk::ReviewManager::script();
    review.showsCard = card == "1";
    sdk::ReviewManager::Script(review);
}

// Null while there is no root or the root holds no such manager, so callers must test it. The
// calls registered below look it up each time instead of capturing a pointer, and do nothing when
// it is null.
GDPRMgr* Consent() {
    GameMgr* root = GameMgr::instance;
    return root ? root->gdprMgr.get() : nullptr;
}

InAppReviewMgr* Review() {
    GameMgr* root = GameMgr::instance;
    return root ? root->inAppReviewMgr.get() : nullptr;
}

}  // namespace

void RegisterDeviceServices() {
    ConfigureStandIns();

    GameMgr::SetManagerBuilder("GDPRMgr", [](GameMgr& g) { g.gdprMgr = MakeOwned<GDPRMgr>(&g); });
    GameMgr::SetManagerBuilder("NotificationMgr", [](GameMgr& g) {
        g.notificationMgr = MakeOwned<BeatFramework::NotificationMgr>(&g);
    });
    GameMgr::SetManagerBuilder(
        "InAppReviewMgr", [](GameMgr& g) { g.inAppReviewMgr = MakeOwned<InAppReviewMgr>(&g); });

    BeatFramework::RootCalls& calls = GameMgr::Calls();
    calls.showConsentForm = [] {
        if (GDPRMgr* consent = Consent()) consent->ShowConsendForm();
    };
    calls.rateAndReview = [] {
        if (InAppReviewMgr* review = Review()) review->RateAndReview();
    };
}
