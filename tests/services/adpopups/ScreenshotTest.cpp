// Pictures of the three ad popups over the stage, saved in <build>/screenshots. The header
// native ad is kept off the screen (its unit never fills) so that its test creative does not
// cover the popups' top; the collapsible banner is collapsed first, as a player would.

#include "AdPopupsFixture.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/TestAdViews.h"

namespace adpopups {
namespace {

class AdPopupScreenshots : public AdPopupsTest {
protected:
    void SetUp() override {
        Boot([] { sdk::AdSimulator::FailUnit("test-admob-native", 3); });
        EnterStage(4);
        h->Advance(4.0);
        sdk::TestAdViews::PressViewClose("test-admob-collapsible");
        h->Advance(1.0);
    }
    void Shoot(const char* file) { ASSERT_TRUE(h->Screenshot(testsupport::ScreenshotFile(file))); }
};

TEST_F(AdPopupScreenshots, AdBreak) {
    Show(UIName::PopupAdsBreak);
    h->Advance(1.2);
    Shoot("popup_ads_break.png");
}

TEST_F(AdPopupScreenshots, MediumRectangle) {
    Show(UIName::PopupAdsMedium);
    h->Advance(3.2);
    Shoot("popup_ads_medium.png");
}

TEST_F(AdPopupScreenshots, FakeInterstitial) {
    Show(UIName::PopupNativeFakeInter);
    h->Advance(2.2);
    Shoot("popup_native_fake_inter.png");
}

}  // namespace
}  // namespace adpopups
