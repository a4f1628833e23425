// The ad-break popup: its countdown on the game clock, the interstitial it asks for at the end
// (or not, over the medium-rectangle popup), and its closing.

#include "AdPopupsFixture.h"
#include "framework/core/TimeMgr.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "services/ads/PopupAdsBreak.h"

namespace adpopups {
namespace {

using BeatFramework::TimeMgr;

// Drives the ad-break popup through a booted game and reads its countdown label between time
// steps. The tests serve remote settings and reset the interstitial's last-shown time before
// opening the popup, because both decide what its end leads to. From there the clock alone carries
// it: three seconds count down, the popup closes, and then comes a network interstitial, the
// fake-interstitial popup or nothing.
class AdsBreakTest : public AdPopupsTest {
protected:
    std::string Countdown(engine::GameObject* popup) {
        return popup->GetComponent<PopupAdsBreak>()
            ->txt_cooldown->GetComponent<engine::Text>()
            ->text;
    }
};

TEST_F(AdsBreakTest, TheCountdownRunsOnTheGameClockAndEndsInAnInterstitial) {
    Boot();
    EnterStage(2);
    Serve({{"TurnonNativeFakeInter", "false"}});  // the AppLovin interstitial itself
    // Clears the pacing, so that an interstitial shown earlier cannot hold back the one expected
    // at the end.
    TimeMgr::lastTimeShowInter = TimeMgr::kNever;
    engine::GameObject* popup = Show(UIName::PopupAdsBreak);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Countdown(popup), "3");
    // The checks sit either side of a tick: 0.95 s still reads 3 and 1.05 s reads 2. After the
    // pause, 2.05 s reads 1 and 3.05 s reads 0.
    h->Advance(0.95);
    EXPECT_EQ(Countdown(popup), "3");
    h->Advance(0.1);
    EXPECT_EQ(Countdown(popup), "2");
    engine::Time::SetTimeScale(0.f);  // a pause holds it
    h->Advance(5.0);
    EXPECT_EQ(Countdown(popup), "2");
    EXPECT_TRUE(Active(UIName::PopupAdsBreak));
    engine::Time::SetTimeScale(1.f);
    h->Advance(1.0);
    EXPECT_EQ(Countdown(popup), "1");
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
    h->Advance(1.0);
    EXPECT_EQ(Countdown(popup), "0");
    EXPECT_FALSE(Active(UIName::PopupAdsBreak));
    ASSERT_TRUE(sdk::TestAdScreen::IsShowing());
    EXPECT_EQ(sdk::TestAdScreen::ShowingUnit(), "test-max-inter-tier4");

    // Shown again it starts from 3; with the interstitial paced out it still closes.
    sdk::TestAdScreen::PressClose();
    h->Step();
    popup = Show(UIName::PopupAdsBreak);
    EXPECT_EQ(Countdown(popup), "3");
    // The interstitial above has just been shown and its time is not reset here, so pacing refuses
    // a second one.
    h->Advance(3.05);
    EXPECT_FALSE(Active(UIName::PopupAdsBreak));
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
}

// With the default settings every waterfall walk stops at Tier4 and Basic is never loaded;
// the stage still sees a ready interstitial, so a stage left alone gets its ad break.
TEST_F(AdsBreakTest, WithTheDefaultsAStageLeftAloneOpensTheAdBreakAtItsDelay) {
    Boot();
    ASSERT_TRUE(sdk::MaxSdk::IsInterstitialReady("test-max-inter-tier4"));
    ASSERT_FALSE(sdk::MaxSdk::IsInterstitialReady("test-max-inter-basic"));
    EXPECT_TRUE(ads().CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial,
                                     AdditionAdsType::General));
    EXPECT_TRUE(
        ads().CheckAdsLoaded(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General));
    EnterStage(2);
    h->Advance(89.9);
    EXPECT_FALSE(Active(UIName::PopupAdsBreak));
    h->Advance(0.2);
    EXPECT_TRUE(Active(UIName::PopupAdsBreak));
}

TEST_F(AdsBreakTest, WithTheDefaultsTheInterstitialIsTheFakeInterstitialPopup) {
    Boot();
    EnterStage(2);
    ASSERT_TRUE(BeatFramework::GeneralVariables::isLoadedNativeFakeInter);
    Show(UIName::PopupAdsBreak);
    h->Advance(3.05);
    EXPECT_FALSE(Active(UIName::PopupAdsBreak));
    EXPECT_TRUE(Active(UIName::PopupNativeFakeInter));
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
}

TEST_F(AdsBreakTest, AnAdBreakEndingOverTheMediumRectangleAsksForNothingAndLeavesTheMRecShown) {
    Boot();
    EnterStage(2);
    Serve({{"TurnonNativeFakeInter", "false"}});
    TimeMgr::lastTimeShowInter = TimeMgr::kNever;
    Show(UIName::PopupAdsMedium);
    ASSERT_TRUE(Active(UIName::PopupAdsMedium));
    Show(UIName::PopupAdsBreak);
    h->Advance(3.05);
    EXPECT_FALSE(Active(UIName::PopupAdsBreak));
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
    // The time was set to kNever beforehand, so an interstitial counted as shown would have
    // changed it.
    EXPECT_EQ(TimeMgr::lastTimeShowInter, TimeMgr::kNever);
    EXPECT_TRUE(sdk::MaxSdk::ShownViewRect("test-max-mrec"));
}

}  // namespace
}  // namespace adpopups
