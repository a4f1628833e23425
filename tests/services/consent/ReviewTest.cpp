// The store review prompt through the real game headless: the flow is fetched at start,
// launched on the first return home only (with no ad on that return and none on the way back
// from the store's card), fetched again before a second launch, and never launched without
// information.

#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "framework/config/GameConfig.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/settings/PrefsMgr.h"
#include "game/core/SceneMgr.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/sdk/common/SystemDialog.h"
#include "platform/sdk/review/ReviewManager.h"
#include "services/ads/RecordingAds.h"
#include "services/review/InAppReviewMgr.h"

using namespace BeatFramework;
using engine::Harness;
using sdk::ReviewManager;

namespace {

GameMgr& Root() {
    return *GameMgr::instance;
}

engine::HarnessOptions WithReview(sdk::ReviewScript script) {
    engine::HarnessOptions o = beatmix::GameHarnessOptions();
    o.beforeFirstFrame = [script] { ReviewManager::Script(script); };
    return o;
}

// Plays a round of the Gym theme and goes home through the home button's path.
void PlayAndGoHome(Harness& h) {
    GeneralVariables::gameMode = GameMode::Basic;
    GeneralVariables::beatModeSelected = BeatMode::Gym;
    Root().sceneMgr->LoadGameplay();
    h.Advance(2.0);
    Root().sceneMgr->BackToHome();
}

const std::string kInterstitial = "Applovin ShowInterstitial General";

}  // namespace

TEST(ReviewTest, TheFirstReturnHomeLaunchesTheFlowFetchedAtStartAndShowsNoAd) {
    Harness h(WithReview({.showsCard = true}));
    RecordingAds::Install();  // after the services registered their own layers
    int openAds = 0;
    GameMgr::Calls().showOpenAd = [&] { ++openAds; };
    h.Advance(3.0);
    EXPECT_EQ(ReviewManager::RequestCount(), 1);  // fetched at start
    ASSERT_NE(Root().inAppReviewMgr->_playReviewInfo, nullptr);
    EXPECT_FALSE(PrefsMgr::IsRateGame());

    PlayAndGoHome(h);
    h.Advance(1.5);  // the prompt is asked for 1 s after the return
    EXPECT_TRUE(PrefsMgr::IsRateGame());
    EXPECT_EQ(ReviewManager::LaunchCount(), 1);
    EXPECT_EQ(ReviewManager::RequestCount(), 1);  // the information from start-up served
    EXPECT_EQ(RecordingAds::Count(kInterstitial), 0u);
    ASSERT_TRUE(ReviewManager::IsCardShowing());
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::RateGame);
    // The player closes the store's card: back in the app, no app-open ad.
    h.ClickAt(sdk::SystemDialog::ButtonPoint(1));
    h.Step();
    EXPECT_FALSE(ReviewManager::IsCardShowing());
    EXPECT_EQ(openAds, 0);
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::None);
    EXPECT_EQ(Root().inAppReviewMgr->_playReviewInfo, nullptr);  // used up

    // Later returns ask for an interstitial, never for the prompt again.
    PlayAndGoHome(h);
    h.Advance(1.5);
    EXPECT_EQ(ReviewManager::LaunchCount(), 1);
    EXPECT_EQ(RecordingAds::Count(kInterstitial), 1u);
    h.LeaveAndReturn();
    EXPECT_EQ(openAds, 1);
}

TEST(ReviewTest, ASecondLaunchFetchesFirst) {
    Harness h(beatmix::GameHarnessOptions());
    h.Advance(3.0);
    InAppReviewMgr& review = *Root().inAppReviewMgr;
    review.RateAndReview();
    h.Advance(1.0);
    EXPECT_EQ(ReviewManager::RequestCount(), 1);
    EXPECT_EQ(ReviewManager::LaunchCount(), 1);
    EXPECT_EQ(ReviewManager::CardCount(), 0);  // the store shows no card to this build
    review.RateAndReview();
    h.Advance(1.0);
    EXPECT_EQ(ReviewManager::RequestCount(), 2);
    EXPECT_EQ(ReviewManager::LaunchCount(), 2);
    EXPECT_EQ(review._playReviewInfo, nullptr);
}

TEST(ReviewTest, WhenTheFetchFailsTwiceNoFlowIsLaunched) {
    Harness h(WithReview({.requestError = sdk::ReviewErrorCode::Internal}));
    h.Advance(3.0);
    InAppReviewMgr& review = *Root().inAppReviewMgr;
    EXPECT_EQ(review._playReviewInfo, nullptr);
    review.RateAndReview();
    h.Advance(1.0);
    EXPECT_EQ(ReviewManager::RequestCount(), 2);
    EXPECT_EQ(ReviewManager::LaunchCount(), 0);
    EXPECT_EQ(review._playReviewInfo, nullptr);
}

TEST(ReviewTest, DirectlyOpenGoesToTheStorePage) {
    Harness h(beatmix::GameHarnessOptions());
    h.Advance(3.0);
    Root().inAppReviewMgr->DirectlyOpen();
    ASSERT_FALSE(engine::Application::openedUrls().empty());
    EXPECT_EQ(engine::Application::openedUrls().back(), GameConfig::StorePageUrl());
    EXPECT_NE(engine::Application::openedUrls().back().find("/store/apps/details?id="),
              std::string::npos);
}
