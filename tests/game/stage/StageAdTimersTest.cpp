// The two repeating ad timers of the basic stage: the medium rectangle (or, while it is open,
// the collapsible banner) and the ad break. Each counts its remote delay from the entry and
// again from every drop, and no other mode runs them. Played through the harness with the
// scripted AppLovin layer; the ads become ready only after the entry, so that the entry's own
// ad rule asks for the banner and leaves the popups to the timers.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "framework/core/GeneralVariables.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "support/CaseName.h"
#include "support/GameSession.h"
#include "support/ScriptedAds.h"

using namespace session;
using namespace BeatFramework;

namespace {

struct TimerCase {
    const char* what;
    const char* delayKey;  // the remote delay of this timer; the other one is pushed far out
    const char* otherKey;
    double delaySeconds;
    AdsType ready;  // the ad the timer's rule looks for
    UIName opens;
};
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.what;
}

const TimerCase kTimers[] = {
    {"medium rectangle", "DelayShowCollapGameplay", "DelayShowAdsBreak", 10, AdsType::MRecBanner,
     UIName::PopupAdsMedium},
    {"ad break", "DelayShowAdsBreak", "DelayShowCollapGameplay", 15, AdsType::Interstitial,
     UIName::PopupAdsBreak},
};

class StageAdTimers : public testing::TestWithParam<TimerCase> {
protected:
    void SetUp() override {
        const TimerCase& c = GetParam();
        const std::map<std::string, std::string> remote = {
            {c.delayKey, std::to_string(c.delaySeconds)},
            {c.otherKey, "1000"},
            {"OffShowMrec", "false"},
            {"CollapsibleDelay", "1"}};
        game = std::make_unique<GameSession>(SessionDef{.beforeFirstFrame = [remote] {
            ScriptedAds::Install();
            for (int i = 0; i < 2; ++i) sdk::RemoteConfig::ScriptNextFetch({.values = remote});
            PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
            PrefsMgr::SetIsRateGame(true);
        }});
        ASSERT_TRUE(game->BootToHome());
    }
    /// Enters `mode` as the home screen or a chooser does; the timer's ad is ready from then on.
    void Enter(GameMode mode) {
        GeneralVariables::gameMode = mode;
        Root().sceneMgr->LoadGameplay();
        game->AwaitCurtain();
        entered = engine::Time::time();
        ScriptedAds::loaded[GetParam().ready] = true;
    }
    /// Advances to `seconds` after the entry.
    void At(double seconds) {
        const double now = engine::Time::time() - entered;
        if (seconds > now) game->harness().Advance(seconds - now);
    }
    static bool Open() { return Root().popupMgr->CheckPopupActive(GetParam().opens); }

    std::unique_ptr<GameSession> game;
    double entered = 0;
};

}  // namespace

TEST_P(StageAdTimers, TheTimerCountsItsDelayFromTheLastDrop) {
    const double delay = GetParam().delaySeconds;
    Enter(GameMode::Basic);
    At(6.0);
    game->DragBeat("gym_01", SlotPoint(1, 1));
    ASSERT_FALSE(SlotAt(1, 1)->isEmpty);
    const double dropped = engine::Time::time() - entered;
    At(delay + 0.1);
    EXPECT_FALSE(Open()) << "the drop restarted the timer";
    At(dropped + delay - 0.1);
    EXPECT_FALSE(Open());
    At(dropped + delay + 0.1);
    EXPECT_TRUE(Open());
}

TEST_P(StageAdTimers, NoOtherModeRunsTheTimer) {
    Enter(GameMode::Looper);
    At(2 * GetParam().delaySeconds + 1);
    ASSERT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Open());
}

TEST_P(StageAdTimers, WithoutItsAdReadyTheTimerOpensNothing) {
    Enter(GameMode::Basic);
    ScriptedAds::loaded[GetParam().ready] = false;
    for (int firing = 1; firing <= 2; ++firing) {
        At(firing * GetParam().delaySeconds + 0.1);
        EXPECT_FALSE(Open()) << "firing " << firing;
    }
}

INSTANTIATE_TEST_SUITE_P(Timers, StageAdTimers, testing::ValuesIn(kTimers),
                         testsupport::NameByWhat{});

TEST(StageAdTimersTest, WhileTheMediumRectangleIsOpenTheTimerAsksForTheCollapsibleBanner) {
    const std::map<std::string, std::string> remote = {{"DelayShowCollapGameplay", "10"},
                                                       {"DelayShowAdsBreak", "1000"},
                                                       {"OffShowMrec", "false"},
                                                       {"CollapsibleDelay", "1"}};
    GameSession game({.beforeFirstFrame = [remote] {
        ScriptedAds::Install();
        for (int i = 0; i < 2; ++i) sdk::RemoteConfig::ScriptNextFetch({.values = remote});
        PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
    }});
    ASSERT_TRUE(game.BootToHome());
    GeneralVariables::gameMode = GameMode::Basic;
    Root().sceneMgr->LoadGameplay();
    game.AwaitCurtain();
    const int banners = ScriptedAds::Shows("ShowBanner");  // the entry's, with nothing loaded
    ScriptedAds::loaded[AdsType::MRecBanner] = true;
    game.harness().Advance(10.0);
    ASSERT_TRUE(Root().popupMgr->CheckPopupActive(UIName::PopupAdsMedium));
    EXPECT_EQ(ScriptedAds::Shows("ShowBanner"), banners);
    game.harness().Advance(10.0);
    EXPECT_TRUE(Root().popupMgr->CheckPopupActive(UIName::PopupAdsMedium));
    EXPECT_EQ(ScriptedAds::Shows("ShowBanner"), banners + 1);
}
