// Screens, popups, toasts and the object pool.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/PopupText.h"
#include "framework/ui/SimplePool.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/time/Time.h"

using namespace BeatFramework;
using engine::GameObject;
using engine::Harness;

namespace {

// Stands in for a screen's own class and counts how often LoadPrefab runs. The counter is static
// and is not reset between tests, so an exact count holds only if no earlier test in the same
// process has set up such a screen.
struct CountingScreen : BaseUI {
    static inline int setUps = 0;
    void LoadPrefab() override { ++setUps; }
};

// Boots the game with the test content in front of its own, so the test templates are found first,
// and moves past the first load before handing out the popup manager. h owns the running game;
// popups is borrowed from it and must not be used after h is gone.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.contentRoots.insert(o.contentRoots.begin(), BEATMIX_TEST_DATA);
        // Copied before the field is replaced: the new function has to call the game's
        // registration, and reading o.registerTypes from inside itself would call itself again.
        auto base = o.registerTypes;
        o.registerTypes = [base] {
            base();
            engine::TypeRegistry::Register<CountingScreen>("CountingScreen");
        };
        h = std::make_unique<Harness>(o);
        h->Advance(3.0);  // past the first load
        ASSERT_NE(GameMgr::instance, nullptr);
        popups = GameMgr::instance->popupMgr.get();
    }
    std::unique_ptr<Harness> h;
    PopupMgr* popups = nullptr;
};

}  // namespace

// The first show loads the template into the table, spawns a numbered copy from the pool and sets
// it up. Hiding gives the copy back, and the next show takes the same one without a second set-up.
TEST_F(ScreenTest, ShowPopupLoadsOnceSetsUpOnceAndReusesTheInstance) {
    UIInfo& info = popups->uiPrefabs[UIName::PopupSetting];
    EXPECT_EQ(info.uiPrefab, nullptr);  // nothing is loaded before the first show
    GameObject* a = popups->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupHome);
    ASSERT_NE(a, nullptr);
    GameObject* tmpl = info.uiPrefab;
    // Loading the path again gives the same object, so the table and the resource cache share one
    // template.
    ASSERT_EQ(tmpl, engine::Resources::LoadPrefab("UI/PopupSetting"));
    EXPECT_EQ(SimplePool::GetLastActiveobj(tmpl), a);
    EXPECT_EQ(a->name(), "PopupSetting (1)");
    EXPECT_EQ(a->transform()->parent(), popups->trCanvasPopupHome.get());
    EXPECT_TRUE(popups->CheckPopupActive(UIName::PopupSetting));
    auto* screen = a->GetComponent<CountingScreen>();
    EXPECT_NE(screen->rectContent, nullptr);
    EXPECT_NE(screen->rectFooter, nullptr);
    EXPECT_FLOAT_EQ(screen->heightPopup, 1600.f);
    EXPECT_FLOAT_EQ(screen->def_AnchorPos_Footer.y, -40.f);
    popups->HidePopUp(UIName::PopupSetting);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(popups->CheckPopupActive(UIName::PopupSetting));
    // The kept template serves every later show: with its path gone the screen still shows.
    info.uiResoucePath = "UI/NoSuchScreen";
    GameObject* again = popups->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupHome);
    EXPECT_EQ(again, a);
    EXPECT_EQ(info.uiPrefab, tmpl);
    EXPECT_EQ(CountingScreen::setUps, 1);
}

TEST_F(ScreenTest, PopupsStackOnTheirCanvasAndAShownScreenTwiceMakesASecondInstance) {
    GameObject* a = popups->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupHome);
    GameObject* b = popups->ShowPopup(UIName::PopupTutorial, CanvasType::CanvasPopupHome);
    // The later popup is the later sibling, which puts it in front on the canvas.
    EXPECT_GT(b->transform()->GetSiblingIndex(), a->transform()->GetSiblingIndex());
    GameObject* a2 = popups->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupHome);
    EXPECT_NE(a2, a);
    EXPECT_EQ(a2->name(), "PopupSetting (2)");
    // Hiding goes by the instance the pool remembers as last shown, so the second copy goes and
    // the first stays.
    popups->HidePopUp(UIName::PopupSetting);
    EXPECT_FALSE(a2->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    // The pool forgot which instance is showing: the older one can no longer be hidden.
    popups->HidePopUp(UIName::PopupSetting);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(popups->CheckPopupActive(UIName::PopupSetting));
}

TEST_F(ScreenTest, ScreensAreMovedClearOfALeftCutOutButToastsAreNot) {
    // The inset is in canvas units: pixels of the cut-out over the screen's width, times the
    // 1080 units of the layouts' width.
    struct Case {
        int width, height;
        float cutOutPixels, insetUnits;
    } cases[] = {{1080, 2520, 90, 90}, {450, 1050, 45, 108}};
    // On the 1080 wide screen 90 pixels are 90 units; on the 450 wide one 45 * 1080 / 450 = 108.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, c.height);
        // The safe area starts after the cut-out and reaches the right edge, as in x 45 with width
        // 405 of 450, so the right offset stays 0.
        engine::Screen::SetSafeArea({c.cutOutPixels, 0,
                                     static_cast<float>(c.width) - c.cutOutPixels,
                                     static_cast<float>(c.height)});
        GameObject* a = popups->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupGeneral);
        EXPECT_FLOAT_EQ(a->rectTransform()->offsetMin().x, c.insetUnits);
        EXPECT_FLOAT_EQ(a->rectTransform()->offsetMax().x, 0.f);
        // Hidden again so that the next size gets a fresh show, which is when the inset is worked
        // out.
        popups->HidePopUp(UIName::PopupSetting);
    }
    // Shown while the last case's cut-out of 45 pixels is still in force.
    popups->ShowPopupText("Video Not Available!", CanvasType::CanvasPopupGeneral);
    GameObject* toast = popups->dictPopupTexts["Video Not Available!"].get();
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->rectTransform()->offsetMin().x, 0.f);
}

TEST_F(ScreenTest, ToastsLastThreeSecondsOfRealTimeAndRepeatsAreDropped) {
    engine::Time::SetTimeScale(0.f);  // toasts count real time
    popups->ShowPopupText("one", CanvasType::CanvasPopupGeneral);
    h->Advance(1.0);
    popups->ShowPopupText("one", CanvasType::CanvasPopupGeneral);
    popups->ShowPopupText("two", CanvasType::CanvasPopupGeneral);
    GameObject* one = popups->dictPopupTexts["one"].get();
    GameObject* two = popups->dictPopupTexts["two"].get();
    ASSERT_NE(one, two);
    EXPECT_GT(two->transform()->GetSiblingIndex(), one->transform()->GetSiblingIndex());
    h->Advance(2.05);
    EXPECT_FALSE(one->activeSelf());
    EXPECT_TRUE(two->activeSelf());
    h->Advance(1.0);
    EXPECT_FALSE(two->activeSelf());
    EXPECT_TRUE(popups->dictPopupTexts.empty());
}

TEST_F(ScreenTest, AnOlderToastTimerDoesNotHideAReusedToast) {
    popups->ShowPopupText("first", CanvasType::CanvasPopupGeneral);
    GameObject* toast = popups->dictPopupTexts["first"].get();
    h->Advance(1.0);
    toast->GetComponent<PopupText>()->Despawn();  // its own close button
    h->Advance(0.5);
    popups->ShowPopupText("second", CanvasType::CanvasPopupGeneral);
    EXPECT_EQ(popups->dictPopupTexts["second"].get(), toast);  // the same instance, reused
    h->Advance(1.6);                                           // the first text's timer has run out
    EXPECT_TRUE(toast->activeSelf());
    h->Advance(1.5);  // the second text's own timer
    EXPECT_FALSE(toast->activeSelf());
}

// Inherits the booted game, so each pool test starts it as well.
class PoolTest : public ScreenTest {};

// The number in a name is given when a copy is made and stays with it through reuse; it grows only
// when no waiting copy can serve the spawn.
TEST_F(PoolTest, CopiesAreNumberedReusedAndForgotten) {
    GameObject* guy = GameObject::Create("Guy");
    guy->SetActive(false);
    GameObject* a = SimplePool::Spawn(guy);
    EXPECT_EQ(a->name(), "Guy (1)");
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::Spawn(guy), a);
    EXPECT_EQ(a->name(), "Guy (1)");
    GameObject* b = SimplePool::Spawn(guy);
    EXPECT_EQ(b->name(), "Guy (2)");
    SimplePool::Despawn(b);
    EXPECT_EQ(SimplePool::GetLastActiveobj(guy), nullptr);  // although a is still active
    SimplePool::Despawn(b);                                 // inactive, not forced: nothing changes
    SimplePool::Despawn(b, true);  // forced while waiting: stored once only
    EXPECT_EQ(SimplePool::Spawn(guy), b);
    // If the forced return had stored b twice, this spawn would hand out b again instead of making
    // a third copy.
    EXPECT_EQ(SimplePool::Spawn(guy)->name(), "Guy (3)");
}

TEST_F(PoolTest, AnObjectNotFromAPoolIsDestroyedAndAWaitingCopyDestroyedElsewhereIsSkipped) {
    GameObject* loose = GameObject::Create("Loose");
    // The reference notices the destruction, where the raw pointer would dangle after the next
    // frame.
    engine::Ref<GameObject> ref(loose);
    SimplePool::Despawn(loose);
    EXPECT_TRUE(
        engine::Log::Contains("Object 'Loose' wasn't spawned from a pool. Destroying it instead."));
    h->Step();
    EXPECT_FALSE(ref);

    GameObject* guy = GameObject::Create("Guy");
    GameObject* a = SimplePool::Spawn(guy);
    SimplePool::Despawn(a);
    GameObject::Destroy(a);
    // Destruction takes effect at the end of the frame, so the step leaves a dead entry in the
    // pool. The spawn must pass over it and make a new copy, and the numbering goes on at 2.
    h->Step();
    GameObject* fresh = SimplePool::Spawn(guy);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "Guy (2)");
    EXPECT_TRUE(fresh->activeSelf());
}
