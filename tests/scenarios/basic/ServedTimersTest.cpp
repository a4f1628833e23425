// Remote settings that serve a sliver of a second as a timer period, as a broken console
// might: the game reads each as its default and plays on, with the ads at their usual pace.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/stage/GameplayMgr.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "support/GameSession.h"
#include "support/TempFolder.h"

using namespace session;

namespace {

int NativeImpressions() {
    int n = 0;
    for (const auto& e : sdk::FirebaseAnalytics::RecordedEvents()) {
        if (e.name != "ad_impression") continue;
        for (const auto& p : e.parameters)
            if (p.name == "ad_format" && std::get<std::string>(p.value) == "NativeAds") ++n;
    }
    return n;
}

}  // namespace

TEST(ServedTimers, SliversOfASecondReadAsTheDefaultsAndTheGamePlaysOn) {
    testsupport::TempFolder folder;
    const auto served = folder.path() / "remote.json";
    std::ofstream(served)
        << R"({"TimeRefreshNativeAds": 1e-9, "TimeRefreshNativeAdsFakeInter": 1e-9,
                                 "DelayShowAdsBreak": 0.001, "DelayShowCollapGameplay": 1e-9,
                                 "ScaleTimeLoopOrbit": 1e-9})";
    GameSession g(
        {.beforeFirstFrame = [served] { sdk::RemoteConfig::SetServedValuesFile(served); }});
    ASSERT_TRUE(g.BootToHome());
    g.Tap(ThemeCard("Gym"));
    g.AwaitCurtain();
    g.Tap("CanvasPopupGameplay/PopupTutorial (1)/panel/bt_close");
    g.DragBeat("gym_01", SlotPoint(0, 0));
    ASSERT_EQ(Stage().CountSlotFilled(), 1);
    g.harness().Advance(16.0);

    // The header's native ad is asked for at start and then every 30 s, not in every frame.
    EXPECT_GE(NativeImpressions(), 1);
    EXPECT_LE(NativeImpressions(), 2);
    EXPECT_EQ(engine::Log::Count("'TimeRefreshNativeAds': served value '1e-09' is under the "
                                 "shortest timer period of 0.01 s; reading the default 30"),
              1u);
    EXPECT_EQ(engine::Log::Count("'DelayShowAdsBreak': served value '0.001' is under"), 1u);
    // The stage's ad timers run at their default periods.
    EXPECT_TRUE(Stage().tweenShowAdsBreak.IsActive());
    EXPECT_FALSE(engine::Log::Contains("a repeating timer needs a period"));
    EXPECT_EQ(Stage().CountSlotFilled(), 1);  // the stage plays on
}
