// The fake-interstitial popup: its real-time countdown, the close rule (a tap on the ad or a won
// roll), the banners around it, its native ad with the real-time refresh, and the fitting of
// the ad's pictures.

#include "AdPopupsFixture.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/ads/NativeAd.h"
#include "platform/sdk/ads/TestAdViews.h"
#include "services/ads/Admob.h"
#include "services/ads/PopupNativeFakeInter.h"

namespace adpopups {
namespace {

using sdk::AdSimulator;

// TapAd presses the view of this unit, and the load counts are filtered by it, so requests for
// other native units, such as the header's, stay out of the totals.
constexpr const char* kUnit = "test-admob-native-fakeinter";
constexpr const char* kClosePath = "CanvasPopupGeneral/PopupNativeFakeInter (1)/bt_close";

// The helpers read the popup's own parts and step the harness, while Boot, Serve, Show and Active
// come from the base fixture. Settings that shape a showing, such as the countdown's length or the
// roll, are served before Open, because the popup takes them up as it is shown.
class NativeFakeInterTest : public AdPopupsTest {
protected:
    // Null comes back both when Show yields no object and when the object lacks the component.
    PopupNativeFakeInter* Open() {
        engine::GameObject* go = Show(UIName::PopupNativeFakeInter);
        return go ? go->GetComponent<PopupNativeFakeInter>() : nullptr;
    }
    // Folds visibility and text into one string, so that a whole run can be compared as one
    // vector. "hidden" masks whatever the label still holds; a test that needs the last text reads
    // the component itself.
    static std::string Countdown(PopupNativeFakeInter* p) {
        return p->txt_countdown->activeSelf() ? p->txt_countdown->GetComponent<engine::Text>()->text
                                              : "hidden";
    }
    static bool CloseShown(PopupNativeFakeInter* p) {
        return p->bt_close->gameObject()->activeSelf();
    }
    static bool StoreShown(PopupNativeFakeInter* p) { return p->bt_open_store->activeSelf(); }
    // The ASSERT leaves this helper only, not the calling test. The step gives the click a frame
    // to be handled before the test reads the buttons.
    void TapAd() {
        ASSERT_TRUE(sdk::TestAdViews::PressView(kUnit));
        h->Step();
    }
};

TEST_F(NativeFakeInterTest, WithoutATapTheRealTimeCountdownEndsInTheOpenStoreButton) {
    Boot();
    PopupNativeFakeInter* popup = Open();
    ASSERT_NE(popup, nullptr);
    engine::Time::SetTimeScale(0.f);  // real time: a pause does not hold it
    // The first sample is taken before any time passes, so five seconds give six entries.
    std::vector<std::string> seen{Countdown(popup)};
    for (int second = 1; second <= 5; ++second) {
        // Stops just short of each tick to show that no button comes early. The extra 1/240 s of
        // each pass adds up, but not enough to matter: the fifth check falls at 4 x (1 + 1/240) +
        // 0.95, about 4.97 s, still before the end at 5.
        h->Advance(0.95);
        EXPECT_FALSE(CloseShown(popup) || StoreShown(popup)) << second;
        h->Advance(0.05 + 1.0 / 240.0);
        seen.push_back(Countdown(popup));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "hidden"}));
    // The label did count down to zero before it was hidden.
    EXPECT_EQ(popup->txt_countdown->GetComponent<engine::Text>()->text, "0");
    EXPECT_TRUE(StoreShown(popup));
    EXPECT_FALSE(CloseShown(popup));
    h->Advance(10.0);  // only the close button closes it
    EXPECT_TRUE(Active(UIName::PopupNativeFakeInter));
}

TEST_F(NativeFakeInterTest, ATapOnTheAdEarnsTheCloseButtonForThisShowingOnly) {
    Boot();
    PopupNativeFakeInter* popup = Open();
    h->Advance(2.0);
    TapAd();  // during the countdown: nothing changes yet
    // The cause is recorded at the tap itself; only the buttons wait for the countdown's end.
    EXPECT_EQ(BeatFramework::GeneralVariables::causeLeaveGame,
              BeatFramework::CauseLeaveGame::ShowAds);
    EXPECT_FALSE(CloseShown(popup));
    EXPECT_EQ(Countdown(popup), "3");
    // 2 s have passed already, so this ends at 5.05 s, just beyond the five-second countdown.
    h->Advance(3.05);
    EXPECT_TRUE(CloseShown(popup));
    EXPECT_FALSE(StoreShown(popup));

    // Closed and shown again: the tap is forgotten; a tap after the countdown swaps at once.
    ASSERT_TRUE(h->Click(kClosePath));
    h->Step();
    EXPECT_FALSE(Active(UIName::PopupNativeFakeInter));
    popup = Open();
    // Were the flag kept from the last showing, this countdown would end in the close button
    // without a new tap.
    EXPECT_FALSE(popup->isHasClickAds);
    h->Advance(5.05);
    EXPECT_TRUE(StoreShown(popup));
    TapAd();
    EXPECT_TRUE(CloseShown(popup));
    EXPECT_FALSE(StoreShown(popup));
}

TEST_F(NativeFakeInterTest, AWonRollCountsTheLongerCountdownAndShowsTheCloseButton) {
    Boot();
    // At 100 percent the roll is won whatever number is drawn, so the test needs no seed. It is
    // served before Open because the roll belongs to the showing.
    Serve({{"PercentShowCloseNativeFakeInter", "100"}});
    PopupNativeFakeInter* popup = Open();
    EXPECT_TRUE(popup->showing()->isShowBtClose);
    EXPECT_EQ(Countdown(popup), "15");
    // With 0.1 s left the label still reads "1": it shows the second that is running, not the
    // whole seconds left. The next 0.15 s reach 15.05 s and end the countdown.
    h->Advance(14.9);
    EXPECT_EQ(Countdown(popup), "1");
    h->Advance(0.15);
    EXPECT_TRUE(CloseShown(popup));
    EXPECT_FALSE(StoreShown(popup));
}

TEST_F(NativeFakeInterTest, ACountdownBelowZeroIsReportedAndCountsTheDefaultAndZeroEndsAtOnce) {
    Boot();
    Serve({{"TimeCountdownNativeFakeInter", "-3"}});
    PopupNativeFakeInter* popup = Open();
    EXPECT_EQ(Countdown(popup), "5");
    EXPECT_TRUE(engine::Log::Contains(
        "remote setting 'TimeCountdownNativeFakeInter': served value -3 is not a countdown "
        "length of 0 seconds or more"));
    h->Advance(5.05);
    EXPECT_TRUE(StoreShown(popup));
    EXPECT_FALSE(popup->tweenCountDown.IsActive());  // ended, not repeating

    // The countdown has ended in the store button, so a tap is needed to bring up the close
    // button; the popup must be closed before a fresh showing can take up the new setting.
    TapAd();
    ASSERT_TRUE(h->Click(kClosePath));
    h->Step();
    // Zero is a valid length, unlike -3: no number is shown and the end state stands as soon as
    // the popup opens, without the clock being advanced.
    Serve({{"TimeCountdownNativeFakeInter", "0"}});
    popup = Open();
    EXPECT_EQ(Countdown(popup), "hidden");
    EXPECT_TRUE(StoreShown(popup));
}

TEST_F(NativeFakeInterTest, ShowingHidesBothBannersAndHidingBringsTheMaxBannerBack) {
    Boot();
    // Layer hands out the base type, and the collapsible views belong to the Admob layer. The cast
    // gives null if another kind of layer is registered.
    auto* admob = dynamic_cast<BeatFramework::Admob*>(&ads().Layer(AdsNetwork::Admob));
    ASSERT_NE(admob, nullptr);
    auto collapsible = admob->bannerCollapsibleView.at(AdditionAdsType::General);
    // The banner must be on screen first, or its absence after Open would prove nothing about
    // hiding.
    ASSERT_TRUE(sdk::MaxSdk::ShownViewRect("test-max-banner"));
    PopupNativeFakeInter* popup = Open();
    EXPECT_FALSE(sdk::MaxSdk::ShownViewRect("test-max-banner"));
    EXPECT_FALSE(collapsible->isVisible());
    // A tap during the countdown earns the close button, which stands once the five seconds are
    // over.
    TapAd();
    h->Advance(5.05);
    ASSERT_TRUE(CloseShown(popup));
    ASSERT_TRUE(h->Click(kClosePath));
    h->Step();
    EXPECT_TRUE(sdk::MaxSdk::ShownViewRect("test-max-banner"));
    // Only one banner returns, so the two do not share the bottom of the screen.
    EXPECT_FALSE(collapsible->isVisible());
}

TEST_F(NativeFakeInterTest, WithOffBannerMaxHidingBringsTheCollapsibleBannerBack) {
    Boot();
    Serve({{"OffBannerMax", "true"}});
    auto* admob = dynamic_cast<BeatFramework::Admob*>(&ads().Layer(AdsNetwork::Admob));
    auto collapsible = admob->bannerCollapsibleView.at(AdditionAdsType::General);
    Open();
    EXPECT_FALSE(collapsible->isVisible());
    // Cleared after Open, so that the count below covers the hiding alone.
    AdSimulator::ClearCalls();
    // Hidden through the popup manager instead of the close button: bringing the banner back hangs
    // on the hiding, not on a tap or a finished countdown.
    root->popupMgr->HidePopUp(UIName::PopupNativeFakeInter);
    EXPECT_TRUE(collapsible->isVisible());
    EXPECT_EQ(AdSimulator::CountCalls("max", "ShowBanner"), 0u);
}

TEST_F(NativeFakeInterTest, ItsNativeAdIsBoundFromTheStartAndRefreshedOnTheRealClock) {
    Boot();
    // The boot's showing made the popup; its ad is bound although it is hidden.
    EXPECT_TRUE(BeatFramework::GeneralVariables::isLoadedNativeFakeInter);
    EXPECT_TRUE(engine::Log::Contains("loaded native fake inter"));
    EXPECT_FALSE(Active(UIName::PopupNativeFakeInter));
    EXPECT_EQ(AdSimulator::CountCalls("admob", "NativeLoadAd", kUnit), 1u);
    PopupNativeFakeInter* popup = Open();
    // The ads are keyed by the instance id of the panel they fill, here the popup's own object.
    // This is a reference into the map entry, so it is used before the clock moves on to a refresh
    // that replaces the ad.
    const auto& bound = ads().dictNativeAdByPanel.at(popup->gameObject()->instanceId()).ad;
    ASSERT_TRUE(bound);
    EXPECT_EQ(popup->native_image->texture, bound->GetImageTextures().front());
    EXPECT_EQ(popup->native_Icon->texture, bound->GetIconTexture());
    EXPECT_EQ(popup->native_Icon_copy->texture, bound->GetIconTexture());
    // The square icon covers the full-screen copy: its sides are cropped.
    const engine::Rect uv = popup->native_Icon_copy->uvRect;
    // The copy is 1080 wide and 2520 high. A square picture scaled to that height shows 1080/2520
    // = 0.4286 of its width, and the rest is split evenly: (1 - 0.4286) / 2 = 0.2857 is cut from
    // each side.
    EXPECT_NEAR(uv.width, 1080.f / 2520.f, 1e-4f);
    EXPECT_NEAR(uv.x, (1.f - 1080.f / 2520.f) / 2.f, 1e-4f);
    root->popupMgr->HidePopUp(UIName::PopupNativeFakeInter);

    engine::Time::SetTimeScale(0.f);
    // The popup is hidden and game time stands still, yet the second request arrives: the loop
    // depends on neither.
    h->Advance(30.0);
    EXPECT_EQ(AdSimulator::CountCalls("admob", "NativeLoadAd", kUnit), 2u);
    engine::Time::SetTimeScale(1.f);
    Serve({{"TurnonNativeFakeInter", "false"}});  // one more request, then the loop ends
    h->Advance(30.0);
    EXPECT_EQ(AdSimulator::CountCalls("admob", "NativeLoadAd", kUnit), 3u);
    // Long enough for two more rounds, had the loop gone on.
    h->Advance(60.0);
    EXPECT_EQ(AdSimulator::CountCalls("admob", "NativeLoadAd", kUnit), 3u);
    EXPECT_FALSE(popup->tweenAutoRefreshNative.IsActive());
}

// An interstitial asked for while the popup is open (the ad break ending over it, a drop):
// the open popup serves it, with no second copy, countdown or refresh loop.
TEST_F(NativeFakeInterTest, ADiversionWhileItIsOpenReusesTheOpenPopup) {
    Boot();
    ASSERT_TRUE(BeatFramework::GeneralVariables::isLoadedNativeFakeInter);
    // Clears the interstitial stamp so that pacing cannot refuse the request. The time is read
    // before ShowAds and the step, so it is the time of the very frame in which the request is
    // served.
    auto askInterstitial = [&] {
        BeatFramework::TimeMgr::lastTimeShowInter = BeatFramework::TimeMgr::kNever;
        const float asked = BeatFramework::TimeMgr::Now();
        ads().ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
        h->Step();
        return asked;
    };
    // Walks the canvas itself instead of asking the popup manager by name, so a second active copy
    // would be counted too.
    auto openCopies = [&] {
        std::vector<PopupNativeFakeInter*> open;
        for (engine::Transform* t : root->popupMgr->trCanvasPopupGeneral->children())
            if (auto* p = t->gameObject()->GetComponent<PopupNativeFakeInter>();
                p && t->gameObject()->activeSelf())
                open.push_back(p);
        return open;
    };
    askInterstitial();
    ASSERT_EQ(openCopies().size(), 1u);
    PopupNativeFakeInter* popup = openCopies().front();
    h->Advance(2.0);
    ASSERT_EQ(Countdown(popup), "3");
    // The boot has already requested this ad, so later loads are counted from here.
    const size_t loads = AdSimulator::CountCalls("admob", "NativeLoadAd", kUnit);

    const float askedAgain = askInterstitial();
    EXPECT_EQ(openCopies().size(), 1u);
    EXPECT_EQ(Countdown(popup), "3");                                  // its countdown goes on
    // Exact equality holds because the stamp is taken in the same frame as askedAgain, before the
    // step.
    EXPECT_EQ(BeatFramework::TimeMgr::lastTimeShowInter, askedAgain);  // served: paced from now
    // 60 s hold two rounds of 30 s; a second loop running beside the first would make it four
    // loads.
    h->Advance(60.0);
    EXPECT_EQ(AdSimulator::CountCalls("admob", "NativeLoadAd", kUnit) - loads, 2u);  // one loop

    // One tap on the ad and one on the close button close it for good.
    TapAd();
    // The countdown ended long ago, so the tap swaps the buttons at once.
    ASSERT_TRUE(CloseShown(popup));
    ASSERT_TRUE(h->Click(kClosePath));
    h->Step();
    EXPECT_FALSE(Active(UIName::PopupNativeFakeInter));
    EXPECT_TRUE(openCopies().empty());
}

TEST_F(NativeFakeInterTest, APictureIsCroppedAroundItsCentreToCoverItsRectangle) {
    Boot();
    engine::GameObject* go =
        engine::GameObject::Create("pic", root->popupMgr->trCanvasPopupGeneral.get(), true);
    go->rectTransform()->sizeDelta = {500, 500};
    auto* img = go->AddComponent<engine::RawImage>();
    struct Case {
        int w, h;
        engine::Rect uv;
    };
    // The rectangle is 500x500. A 1000x500 picture fits by height and shows 500 of its 1000
    // columns: width 0.5, starting at 0.25. The tall one is the same turned round, and 300x300 has
    // the right shape already, so it is only scaled. These fractions are exact in binary, which
    // lets the test compare floats for equality.
    const Case cases[] = {{1000, 500, {0.25f, 0, 0.5f, 1}},
                          {500, 1000, {0, 0.25f, 1, 0.5f}},
                          {300, 300, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        img->texture = engine::Texture::Create(c.w, c.h, "pic");
        // An impossible rectangle, so that neither the previous case's result nor a default can
        // pass for a computed one.
        img->uvRect = {9, 9, 9, 9};
        PopupNativeFakeInter::FitRawImageCover(img);
        EXPECT_EQ(img->uvRect, c.uv) << c.w << "x" << c.h;
    }
    // Nothing to fit: left as it is.
    img->uvRect = {9, 9, 9, 9};
    // Three calls follow that must each return early: a rectangle without width, a missing texture
    // and a null image. The size is restored before the second call so that only the texture is
    // lacking there. The one check at the end covers all three.
    go->rectTransform()->sizeDelta = {0, 500};
    PopupNativeFakeInter::FitRawImageCover(img);
    img->texture.reset();
    go->rectTransform()->sizeDelta = {500, 500};
    PopupNativeFakeInter::FitRawImageCover(img);
    PopupNativeFakeInter::FitRawImageCover(nullptr);
    EXPECT_EQ(img->uvRect, (engine::Rect{9, 9, 9, 9}));
}

}  // namespace
}  // namespace adpopups
