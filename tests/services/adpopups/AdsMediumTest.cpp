// The medium-rectangle popup: it closes at once without an MREC, frames the centred MREC,
// offers its close button after three seconds of game time, and hides the MREC on closing.

#include "AdPopupsFixture.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "services/ads/PopupAdsMedium.h"

namespace adpopups {
namespace {

using engine::Vec2;
using sdk::MaxSdk;

// Checks the medium-rectangle popup in two ways: its layout and size parsing as plain functions,
// and its behaviour in a booted game. Showing the popup puts up the MREC view at once, while the
// frame around it takes its size at the end of the frame, hence the step before the frame is
// measured. Remote settings are served before the popup is shown, and a failing ad unit is
// scripted before the first frame, as the ads load during the boot.
constexpr const char* kMrec = "test-max-mrec";

class AdsMediumTest : public AdPopupsTest {};

TEST_F(AdsMediumTest, TheFrameIsThreeHundredTwentyDpWideAndCentredBetweenTheInsets) {
    // At 420 dpi, 320 dp is 840 px, and the canvas is as wide as the screen, so 840 units.
    // Vertically 1920 units cover 2400 px, a factor of 0.8: 250 dp is 656.25 px, or 525 units,
    // plus 98 makes 623. The space between the insets is centred on 1170, 30 px below the screen's
    // middle: -24 units, plus 14 gives -10.
    const auto layout = PopupAdsMedium::PanelFor({1080, 1920}, {1080, 2400}, 0, 2340, 420);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.x, 0.f);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.y, -10.f);
    EXPECT_FLOAT_EQ(layout.size.x, 840.f);
    EXPECT_FLOAT_EQ(layout.size.y, 623.f);

    struct Case {
        const char* text;
        std::optional<Vec2> size;
    };
    // Spaces around a number and a third field are accepted; a missing or non-numeric part gives
    // no size at all.
    const Case cases[] = {{"1000,800", Vec2{1000, 800}}, {" 640 , 480 ,9", Vec2{640, 480}},
                          {"1000", std::nullopt},        {"a,b", std::nullopt},
                          {"1000,", std::nullopt},       {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(PopupAdsMedium::ParsePanelSize(c.text), c.size) << c.text;
}

TEST_F(AdsMediumTest, ThePopupFramesTheCentredMRecAndOffersItsCloseButtonAfterThreeSeconds) {
    Boot();
    EnterStage(2);
    engine::GameObject* go = Show(UIName::PopupAdsMedium);
    ASSERT_NE(go, nullptr);
    auto* popup = go->GetComponent<PopupAdsMedium>();
    auto mrec = MaxSdk::ShownViewRect(kMrec);
    ASSERT_TRUE(mrec);
    EXPECT_FLOAT_EQ(mrec->center().x, 540.f);
    EXPECT_FLOAT_EQ(mrec->center().y, 1260.f);
    EXPECT_EQ(popup->txt_coolDown->GetComponent<engine::Text>()->text, "3");
    EXPECT_FALSE(popup->bt_close->gameObject()->activeSelf());

    // Sized at the end of the frame: 320 dp wide, 250 dp plus 98 units tall, 14 units up.
    h->Step();
    engine::RectTransform* panel = popup->imgPanel->gameObject()->rectTransform();
    EXPECT_NEAR(panel->rect().width, 840.f, 0.01f);
    EXPECT_NEAR(panel->rect().height, 656.25f + 98.f, 0.01f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 14.f);

    // Game time adds up to 1.5 + 1.55 s, just past three seconds; the four paused seconds must not
    // count.
    h->Advance(1.5);
    engine::Time::SetTimeScale(0.f);  // a pause holds the countdown
    h->Advance(4.0);
    EXPECT_TRUE(popup->txt_coolDown->activeSelf());
    engine::Time::SetTimeScale(1.f);
    h->Advance(1.55);
    EXPECT_FALSE(popup->txt_coolDown->activeSelf());
    EXPECT_TRUE(popup->bt_close->gameObject()->activeSelf());

    ASSERT_TRUE(h->Click("CanvasPopupGeneral/PopupAdsMedium (1)/panel/bt_close"));
    h->Step();
    EXPECT_FALSE(Active(UIName::PopupAdsMedium));
    EXPECT_FALSE(MaxSdk::ShownViewRect(kMrec));
}

TEST_F(AdsMediumTest, WithoutALoadedMRecThePopupClosesBeforeShowingAnything) {
    Boot([] { sdk::AdSimulator::FailUnit(kMrec, 204); });
    EnterStage(2);
    // Shown twice because making the popup and showing an existing one again may take different
    // paths, and both must close it.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);  // the first showing also makes the popup
        Show(UIName::PopupAdsMedium);
        h->Step();
        EXPECT_FALSE(Active(UIName::PopupAdsMedium));
    }
    // Counted over both showings: the popup gave up before asking the network to show the view, so
    // there was nothing to hide.
    EXPECT_EQ(sdk::AdSimulator::CountCalls("max", "ShowMRec"), 0u);
}

TEST_F(AdsMediumTest, AFixedFrameSizeComesFromTheRemoteSettingAndABadOneIsReported) {
    Boot();
    EnterStage(2);
    Serve({{"IsFixSizePanelMrec", "true"}});
    engine::GameObject* go = Show(UIName::PopupAdsMedium);
    h->Step();
    engine::RectTransform* panel =
        go->GetComponent<PopupAdsMedium>()->imgPanel->gameObject()->rectTransform();
    // The size itself is not served here, so 1000 by 800 is the setting's default. The frame keeps
    // its offset of 14 units.
    EXPECT_FLOAT_EQ(panel->rect().width, 1000.f);
    EXPECT_FLOAT_EQ(panel->rect().height, 800.f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 14.f);

    Serve({{"IsFixSizePanelMrec", "true"}, {"SizePanelMrec", "1000x800"}});
    // Sizes the open popup again without a new showing. The value has an x where a comma is
    // needed, so the frame falls back to the 320 dp width although the fixed size is still
    // switched on.
    go->GetComponent<PopupAdsMedium>()->SizePanel();
    EXPECT_NEAR(panel->rect().width, 840.f, 0.01f);
    EXPECT_TRUE(engine::Log::Contains(
        "remote setting 'SizePanelMrec': '1000x800' is not two comma-separated integers"));
}

}  // namespace
}  // namespace adpopups
