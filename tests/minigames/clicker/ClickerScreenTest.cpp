// The Clicker's play screen: the tutorial on the first game ever, the medium rectangle (MREC)
// from the second game on, over its rectangle or at the bottom as the remote setting says,
// gone when the screen goes, and the background button.

#include <gtest/gtest.h>

#include "ClickerFixture.h"
#include "ClickerScreens.h"
#include "framework/settings/PrefsMgr.h"
#include "game/screens/StagePopups.h"
#include "minigames/clicker/PopupTutorialGameClicker.h"
#include "minigames/clicker/UIGameplayClicker.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

using namespace BeatFramework;
using clickertest::ClickerTest;
using clickertest::MarkShown;

namespace {

// Recording layers that also note where the MREC is placed.
class PlacingAds : public RecordingAds {
public:
    // Only the rect overload writes this, and every PlacingAds object shares it, so it holds the
    // last rectangle asked for, whichever layer was called.
    static inline const engine::RectTransform* placedOver = nullptr;
    using RecordingAds::RecordingAds;
    void SetMRectPosition(AdditionAdsType, const engine::RectTransform* rect) override {
        placedOver = rect;
        calls.push_back("Applovin SetMRectPosition rect");
    }
    // Leaves placedOver alone. A test tells the two kinds of placement apart by the recorded text,
    // which names the alignment here and says "rect" above.
    void SetMRectPosition(AdditionAdsType, AdViewAlign align) override {
        calls.push_back("Applovin SetMRectPosition " + EnumName(align));
    }
};

}  // namespace

class ClickerScreenTest : public ClickerTest {
protected:
    // Relies on SetUp having registered the factories. It passes false for recordAds, because Boot
    // would otherwise install the plain recording layers, which do not note placements. Start-up
    // makes ad calls of its own, so the list is emptied last and a test counts from zero.
    void BootPlacing(std::map<std::string, std::string> served = {}) {
        Boot(clickertest::kMultiClipCollections, 1.0 / 120.0, false);  // keeps the placing layers
        RecordingAds::answer = true;                                   // an MREC is loaded
        if (!served.empty()) {
            // The answer has to be scripted before the fetch starts. With no delay, one frame is
            // enough for it to arrive, and Activate then has to report true before the values
            // count.
            sdk::RemoteConfig::ScriptNextFetch(
                {.succeeds = true, .values = std::move(served), .delaySeconds = 0.0});
            sdk::RemoteConfig::FetchAsync(0, {});
            h->Step();
            ASSERT_TRUE(sdk::RemoteConfig::Activate());
        }
        RecordingAds::calls.clear();
    }
    void SetUp() override {
        // Runs before the test body, so the factories are in place when Boot builds the game. The
        // lambda copies n because it is called after the loop has ended. The inherited TearDown
        // puts empty factories back for both networks.
        for (AdsNetwork n : {AdsNetwork::Admob, AdsNetwork::Applovin})
            AdsMgr::SetLayerFactory(n, [n](AdsMgr&) { return std::make_unique<PlacingAds>(n); });
    }
    UIGameplayClicker* Screen() { return clickertest::Shown<UIGameplayClicker>("CanvasGameplay"); }
    size_t Count(const char* call) { return RecordingAds::Count(call); }
};

TEST_F(ClickerScreenTest, TheFirstGameShowsTheTutorialInsteadOfTheMrecAndTheSecondShowsTheMrec) {
    BootPlacing();
    ASSERT_FALSE(PrefsMgr::IsShowTutorialClicker());
    Enter({1});
    UIGameplayClicker* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->goContentNoAds->activeSelf());
    EXPECT_EQ(Count("Applovin ShowMRecBanner General"), 0u);
    h->Step();
    EXPECT_TRUE(PrefsMgr::IsShowTutorialClicker());
    auto* tutorial = clickertest::Shown<PopupTutorialGameClicker>("CanvasPopupGameplay");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << "the game goes on behind the tutorial";
    h->Advance(0.5);  // past the loading overlay
    ASSERT_TRUE(h->Click(tutorial->transform()->Find("panel/bt_close")->Path()));
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());

    root->sceneMgr->BackToHome();
    // At least one, since leaving may hide the banner more than once. The list is then cleared so
    // that the counts below belong to the second game alone.
    EXPECT_GE(Count("Applovin HideMRecBanner General"), 1u);
    RecordingAds::calls.clear();
    Enter({1});
    EXPECT_EQ(Screen(), screen);
    EXPECT_FALSE(screen->goContentNoAds->activeSelf());
    EXPECT_EQ(Count("Applovin ShowMRecBanner General"), 1u);
    EXPECT_EQ(Count("Applovin SetMRectPosition rect"), 1u) << "placed at the end of the frame";
    EXPECT_EQ(PlacingAds::placedOver, screen->pointShowMrec);
    EXPECT_EQ(clickertest::Shown<PopupTutorialGameClicker>("CanvasPopupGameplay"), nullptr)
        << "shown once only";
}

TEST_F(ClickerScreenTest, TheRemoteSettingPutsTheMrecAtTheBottomAndNoMrecMeansTheStandIn) {
    BootPlacing({{"IsAlignMrecGameClickerBottom", "true"}});
    // Marks the tutorial as already seen, so that this first entry takes the MREC path at once.
    PrefsMgr::SetIsShowTutorialClicker(true);
    Enter({1});
    // The two placements exclude each other: with the setting on, one aligned call and no
    // rectangle call.
    EXPECT_EQ(Count("Applovin SetMRectPosition BottomCenter"), 1u);
    EXPECT_EQ(Count("Applovin SetMRectPosition rect"), 0u);

    root->sceneMgr->BackToHome();
    RecordingAds::answer = false;
    RecordingAds::calls.clear();
    Enter({1});
    EXPECT_TRUE(Screen()->goContentNoAds->activeSelf());
    EXPECT_EQ(Count("Applovin ShowMRecBanner General"), 0u);
}

TEST_F(ClickerScreenTest,
       TheBackgroundButtonLosesItsNewTagOpensTheChooserAndHidesTheMrecUntilItCloses) {
    BootPlacing();
    PrefsMgr::SetIsShowTutorialClicker(true);
    Enter({1});
    UIGameplayClicker* screen = Screen();
    ASSERT_TRUE(MarkShown(screen->bt_changeBg, "tagNew"));
    h->Advance(0.5);  // past the loading overlay
    // Entering has already shown the MREC. Without this clear, the count of one after the chooser
    // closes would include that earlier call.
    RecordingAds::calls.clear();
    ASSERT_TRUE(h->Click(screen->bt_changeBg->transform()->Path()));
    EXPECT_TRUE(PrefsMgr::IsClickChangeBg());
    EXPECT_FALSE(MarkShown(screen->bt_changeBg, "tagNew"));
    EXPECT_EQ(Count("Applovin HideMRecBanner General"), 1u);
    auto* backgrounds = clickertest::Shown<PopupChooseBackground>("CanvasPopupGameplay");
    ASSERT_NE(backgrounds, nullptr);
    ASSERT_TRUE(h->Click(backgrounds->transform()->Find("panel/bt_close")->Path()));
    EXPECT_EQ(Count("Applovin ShowMRecBanner General"), 1u) << "the chooser asks for it again";
}
