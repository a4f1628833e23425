// The medium-rectangle frame without an ad: its countdown on the game clock, its close button
// and its return to the pool, and not one ad request.

#include "AdPopupsFixture.h"
#include "framework/ui/SimplePool.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "services/ads/PopupFakeMrec.h"

namespace adpopups {
namespace {

using BeatFramework::SimplePool;

class FakeMrecTest : public AdPopupsTest {
protected:
    // The popup has no screen name, so it is shown the way the screen manager shows one.
    PopupFakeMrec* ShowFake() {
        engine::GameObject* tmpl = engine::Resources::LoadPrefab("UI/PopupFakeMrec");
        EXPECT_NE(tmpl, nullptr);
        if (!tmpl) return nullptr;
        engine::GameObject* go = SimplePool::Spawn(tmpl, {}, 0.f);
        go->transform()->SetParent(root->popupMgr->trCanvasPopupGeneral.get(), false);
        return go->GetComponent<PopupFakeMrec>();
    }
    std::string Countdown(PopupFakeMrec* p) {
        return p->txt_coolDown->GetComponent<engine::Text>()->text;
    }
};

TEST_F(FakeMrecTest, CountsDownThreeGameSecondsThenOffersItsCloseButtonAndAsksForNoAd) {
    Boot();
    EnterStage(2);
    sdk::AdSimulator::ClearCalls();
    PopupFakeMrec* popup = ShowFake();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->txt_coolDown, nullptr);
    ASSERT_NE(popup->bt_close, nullptr);
    EXPECT_EQ(Countdown(popup), "3");
    EXPECT_FALSE(popup->bt_close->gameObject()->activeSelf());

    std::vector<std::string> seen;
    for (int s = 0; s < 2; ++s) {
        h->Advance(1.0);
        seen.push_back(Countdown(popup));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "1"}));
    engine::Time::SetTimeScale(0.f);  // a pause holds the countdown
    h->Advance(3.0);
    EXPECT_TRUE(popup->txt_coolDown->activeSelf());
    EXPECT_FALSE(popup->bt_close->gameObject()->activeSelf());
    engine::Time::SetTimeScale(1.f);
    h->Advance(1.05);
    EXPECT_FALSE(popup->txt_coolDown->activeSelf());
    EXPECT_TRUE(popup->bt_close->gameObject()->activeSelf());

    ASSERT_TRUE(h->Click(popup->bt_close->transform()->Path()));
    h->Step();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(sdk::AdSimulator::CountCalls("max", "ShowMRec"), 0u);
    EXPECT_EQ(sdk::AdSimulator::CountCalls("max", "HideMRec"), 0u);
}

TEST_F(FakeMrecTest, AShowingAfterAnEarlyCloseStartsAFreshCountdown) {
    Boot();
    EnterStage(0);
    PopupFakeMrec* popup = ShowFake();
    ASSERT_NE(popup, nullptr);
    h->Advance(2.0);
    SimplePool::Despawn(popup->gameObject(), false);  // sent back before its countdown ended
    h->Step();
    PopupFakeMrec* again = ShowFake();
    ASSERT_EQ(again, popup) << "the pooled popup is reused";
    EXPECT_EQ(Countdown(again), "3");
    h->Advance(2.5);
    EXPECT_FALSE(again->bt_close->gameObject()->activeSelf()) << "no stale countdown ends it early";
    h->Advance(0.55);
    EXPECT_TRUE(again->bt_close->gameObject()->activeSelf());
}

}  // namespace
}  // namespace adpopups
