// The consent form through the real game headless: nothing shows at start-up, a form shows only
// once it is loaded and consent is required, and its dismissal keeps the app-open ad off the
// way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/config/Settings.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "platform/sdk/common/SystemDialog.h"
#include "platform/sdk/consent/ConsentForm.h"
#include "services/consent/GDPRMgr.h"

using namespace BeatFramework;
using engine::Harness;
using sdk::ConsentInformation;
using sdk::ConsentScript;

namespace {

GameMgr& Root() {
    return *GameMgr::instance;
}

}  // namespace

TEST(ConsentTest, StartUpShowsNothingBecauseNoFormIsEverLoaded) {
    Harness h(beatmix::GameHarnessOptions());
    h.Advance(3.0);
    ASSERT_NE(GameMgr::instance, nullptr);
    ASSERT_TRUE(Root().startupComplete()) << Root().startupError();
    ASSERT_NE(Root().gdprMgr, nullptr);
    EXPECT_EQ(Root().gdprMgr->consentFormCache, nullptr);
    EXPECT_TRUE(ConsentInformation::RecordedUpdates().empty());
    EXPECT_EQ(ConsentInformation::LoadCount(), 0);
    EXPECT_EQ(ConsentInformation::ShowCount(), 0);
    EXPECT_FALSE(sdk::SystemDialog::IsShowing());
}

TEST(ConsentTest, TheFormShowsOnlyWhenLoadedAndConsentIsRequired) {
    Harness h(beatmix::GameHarnessOptions());
    h.Advance(3.0);
    const sdk::FormError failure{7, "scripted failure"};
    struct Case {
        const char* name;
        ConsentScript script;
        bool cached, shown;
    } cases[] = {
        {"required", {.statusAfterUpdate = sdk::ConsentStatus::Required}, true, true},
        {"not required", {.statusAfterUpdate = sdk::ConsentStatus::NotRequired}, true, false},
        {"no form available", {.formAvailable = false}, false, false},
        {"the load fails", {.loadError = failure}, false, false},
        {"the update fails", {.updateError = failure}, false, false},
        {"the show fails", {.showError = failure}, true, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentInformation::Reset();
        c.script.formTakesFocus = false;
        ConsentInformation::Script(c.script);
        engine::Log::Clear();
        GeneralVariables::causeLeaveGame = CauseLeaveGame::None;
        GDPRMgr consent(&Root());
        consent.ShowConsendForm();  // nothing loaded yet: nothing to show
        EXPECT_EQ(ConsentInformation::ShowCount(), 0);
        consent.RequestConsendForm();
        h.Advance(1.0);
        EXPECT_EQ(consent.consentFormCache != nullptr, c.cached);
        EXPECT_EQ(ConsentInformation::LoadCount(), c.script.updateError ? 0 : 1);
        if (c.script.updateError) {
            EXPECT_TRUE(engine::Log::Contains("consent information cannot be updated"));
        }
        consent.ShowConsendForm();
        EXPECT_EQ(sdk::ConsentForm::IsShowing(), c.shown);
        if (c.shown) {
            EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::None);
            EXPECT_TRUE(sdk::ConsentForm::PressDoNotConsent());
            EXPECT_EQ(ConsentInformation::consentStatus(), sdk::ConsentStatus::Obtained);
        }
        // A dismissal, with or without an error, marks the next return as the app's own doing.
        const bool dismissed = c.shown || c.script.showError.has_value();
        EXPECT_EQ(GeneralVariables::causeLeaveGame,
                  dismissed ? CauseLeaveGame::ShowAds : CauseLeaveGame::None);
    }
}

TEST(ConsentTest, AfterTheFormIsDismissedTheReturnShowsNoAppOpenAd) {
    Harness h(beatmix::GameHarnessOptions());
    int openAds = 0;
    GameMgr::Calls().showOpenAd = [&] { ++openAds; };
    h.Advance(3.0);
    Root().gdprMgr->RequestConsendForm();
    h.Advance(1.0);
    Root().gdprMgr->ShowConsendForm();
    ASSERT_TRUE(sdk::ConsentForm::IsShowing());
    EXPECT_FALSE(engine::Application::isFocused());  // the form covers the app, as on the phone
    // The player taps "consent": the form goes, the app comes back without an app-open ad.
    h.ClickAt(sdk::SystemDialog::ButtonPoint(0));
    h.Step();
    EXPECT_FALSE(sdk::ConsentForm::IsShowing());
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_EQ(openAds, 0);
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::None);
    // The tap was the form's: the theme button under it never saw it.
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("PlayMode"), 0u);
    // The form shows once; the next return from the background asks for the ad again.
    Root().gdprMgr->ShowConsendForm();
    EXPECT_FALSE(sdk::ConsentForm::IsShowing());
    h.LeaveAndReturn();
    EXPECT_EQ(openAds, 1);
}

TEST(ConsentTest, TheRequestNamesTheTestDeviceOfTheSetting) {
    Harness h(beatmix::GameHarnessOptions());
    h.Advance(3.0);
    const std::string device = "0123456789ABCDEF0123456789ABCDEF";
    Settings::Set("BEATMIX_CONSENT_TEST_DEVICE_ID", device);
    Root().gdprMgr->RequestConsendForm();
    ASSERT_EQ(ConsentInformation::RecordedUpdates().size(), 1u);
    const sdk::ConsentRequestParameters& sent = ConsentInformation::RecordedUpdates().back();
    EXPECT_FALSE(sent.tagForUnderAgeOfConsent);
    EXPECT_EQ(sent.consentDebugSettings.debugGeography, sdk::DebugGeography::EEA);
    EXPECT_EQ(sent.consentDebugSettings.testDeviceHashedIds, std::vector<std::string>{device});
    // A value that is no hashed id names no device, loudly.
    Settings::Set("BEATMIX_CONSENT_TEST_DEVICE_ID", "0123456789abcdef0123456789abcdef");
    Root().gdprMgr->RequestConsendForm();
    EXPECT_TRUE(ConsentInformation::RecordedUpdates()
                    .back()
                    .consentDebugSettings.testDeviceHashedIds.empty());
    EXPECT_TRUE(engine::Log::Contains("BEATMIX_CONSENT_TEST_DEVICE_ID"));
}
