// The play screen of the basic mode: the bar rebuilt for every theme, drops on a filled slot,
// on no slot and with two fingers, the autoplay switch and its rewarded video, the slot
// menu's marks, and what a restart or a quick tap does to a drag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/config/GameConfig.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/util/UltilsFuntion.h"
#include "game/screens/UIGameplay.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "support/GameSession.h"
#include "support/ScriptedAds.h"

using namespace session;
using namespace BeatFramework;

namespace {

const std::string kTutorial = "CanvasPopupGameplay/PopupTutorial (1)";

UIGameplay& Play() {
    return *Root().uiMgr->uiGameplay;
}

/// From home into a theme's stage, past the tutorial if it shows.
void Enter(GameSession& g, const std::string& theme) {
    g.TapCard(theme);
    g.AwaitCurtain();
    if (Shown(kTutorial)) g.Tap(kTutorial + "/panel/bt_close");
}

void GoHome(GameSession& g) {
    g.Tap(PlayButton("bt_home"));
    g.AwaitCurtain();
}

bool Marked(const std::string& id) {
    return Shown(BeatButton(id) + "/off");
}

engine::Vec2 ButtonPoint(const std::string& id) {
    engine::GameObject* b = engine::Harness::Find(BeatButton(id));
    EXPECT_NE(b, nullptr) << id;
    return b ? engine::Harness::ScreenPoint(b) : engine::Vec2{};
}

/// A point of the sky, where no slot stands.
engine::Vec2 Sky() {
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({0, 3.2f, 0});
    return {s.x, s.y};
}

/// Finger 0 picks the beat up from its button and holds it over the sky.
void HoldBeatInTheSky(engine::Harness& h, const std::string& id) {
    h.Press(ButtonPoint(id), 0);
    h.Step();
    h.Move(Sky(), 0);
    h.Step();
}

/// A tap of finger 1 on the object at `path` while finger 0 stays down.
void TapWithSecondFinger(engine::Harness& h, const std::string& path) {
    const engine::Vec2 at = engine::Harness::ScreenPoint(engine::Harness::Find(path));
    h.Press(at, 1);
    h.Step();
    h.Release(at, 1);
    h.Step();
}

ScriptedAds& Ads() {
    return static_cast<ScriptedAds&>(Root().adsMgr->Layer(AdsNetwork::Applovin));
}

/// On the Gym stage, past the tutorial, with the scripted AppLovin layer.
class UIGameplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.BootToHome());
        Enter(g, "Gym");
    }
    GameSession g{{.beforeFirstFrame = [] { ScriptedAds::Install(); }}};
};

}  // namespace

TEST(UIGameplayBootTest, TheBarHasOneButtonPerBeatOfTheThemeAndReusesItsButtons) {
    // Themes of 12, 7 and 14 beats (and no Audition levels: the real ones name beats that
    // this beat table leaves out).
    GameSession g(
        {.extraContent = {std::string(BEATMIX_TEST_DATA) + "/beatcounts"},
         .beforeFirstFrame = [] { ScriptedAds::Install(); }});  // no interstitial covers home
    ASSERT_TRUE(g.BootToHome());
    struct Case {
        const char* theme;
        BeatMode mode;
        int children;
    };
    for (Case c : {Case{"Gym", BeatMode::Gym, 12}, Case{"Wedding", BeatMode::Wedding, 12},
                   Case{"Ghost", BeatMode::Ghost, 14}}) {
        SCOPED_TRACE(c.theme);
        Enter(g, c.theme);
        const auto& ids = *Root().gameDataMgr->dictModePlayBeats.Find(c.mode);
        engine::Transform* bar = Play().trContentBeats;
        ASSERT_EQ(bar->childCount(), c.children);
        for (int i = 0; i < bar->childCount(); ++i) {
            engine::GameObject* button = bar->GetChild(i)->gameObject();
            const bool inUse = i < static_cast<int>(ids.size());
            EXPECT_EQ(button->activeSelf(), inUse) << i;
            if (!inUse) continue;
            const std::string& id = ids[static_cast<size_t>(i)];
            EXPECT_EQ(button->name(), id);
            EXPECT_FALSE(Marked(id));
            auto* icon =
                engine::Harness::Find(BeatButton(id) + "/icon")->GetComponent<engine::Image>();
            EXPECT_EQ(icon->sprite, UltilsFuntion::LoadSpriteFromPath(
                                        Root().gameDataMgr->dictDataBeat.Find(id)->iconOnPath));
            EXPECT_EQ(Play().dictButtonBeats.at(id).get(), bar->GetChild(i));
        }
        EXPECT_EQ(Play().dictButtonBeats.size(), ids.size());
        // A reused button drags the beat of the theme in play.
        g.DragBeat(ids.back(), SlotPoint(1, 1));
        EXPECT_EQ(SlotAt(1, 1)->id, ids.back());
        GoHome(g);
    }
}

TEST_F(UIGameplayTest, ABarButtonShowsTheIconOfTheBeatItIsGiven) {
    engine::Transform* button = Play().dictButtonBeats.at("gym_01").get();
    const DataBeat& other = *Root().gameDataMgr->dictDataBeat.Find("gym_02");
    Play().SetInfoButtonBeat(button, other);
    auto* icon =
        engine::Harness::Find(BeatButton("gym_01") + "/icon")->GetComponent<engine::Image>();
    EXPECT_EQ(icon->sprite, UltilsFuntion::LoadSpriteFromPath(other.iconOnPath));
    EXPECT_NE(icon->sprite, UltilsFuntion::LoadSpriteFromPath(
                                Root().gameDataMgr->dictDataBeat.Find("gym_01")->iconOnPath));
    Play().SetInfoButtonBeat(nullptr, other);  // no button: nothing to show it on
}

TEST_F(UIGameplayTest, ABeatDroppedOnAFilledSlotTakesItsPlace) {
    g.DragBeat("gym_01", SlotPoint(1, 1));
    g.DragBeat("gym_02", SlotPoint(1, 1));
    EXPECT_EQ(SlotAt(1, 1)->id, "gym_02");
    EXPECT_EQ(Stage().CountSlotFilled(), 1);
    EXPECT_FALSE(Marked("gym_01"));
    EXPECT_TRUE(Marked("gym_02"));
}

TEST_F(UIGameplayTest, ABeatDroppedOffTheSlotsGoesBackToTheBar) {
    for (engine::Vec2 to : {Sky(), ButtonPoint("gym_05")}) {
        g.harness().Drag(ButtonPoint("gym_01"), to, 0.3, 10);
        g.harness().Step();
        EXPECT_FALSE(Marked("gym_01"));
        EXPECT_FALSE(GeneralVariables::isDraggingBeat);
        EXPECT_FALSE(Play().rectBeatDraging->gameObject()->activeSelf());
        EXPECT_EQ(Stage().CountSlotFilled(), 0);
    }
    // The button takes a new drag.
    g.DragBeat("gym_01", SlotPoint(0, 1));
    EXPECT_EQ(SlotAt(0, 1)->id, "gym_01");
}

TEST_F(UIGameplayTest, WithTwoFingersDownTheBeatDropsWhenTheLastOneLifts) {
    engine::Harness& h = g.harness();
    const engine::Vec2 second = Sky();
    h.Press(ButtonPoint("gym_01"), 0);
    h.Step();
    h.Press(second, 1);
    h.Step();
    h.Move(GameSession::OnCharacter(SlotPoint(0, 0)), 0);
    h.Step();
    h.Release(GameSession::OnCharacter(SlotPoint(0, 0)), 0);
    h.Step(3);
    EXPECT_TRUE(GeneralVariables::isDraggingBeat);
    EXPECT_TRUE(SlotAt(0, 0)->isEmpty);
    // The picture follows the finger that is left.
    engine::Vec2 picture = engine::Harness::ScreenPoint(Play().rectBeatDraging->gameObject());
    EXPECT_NEAR(picture.x, second.x, 1.0);
    EXPECT_NEAR(picture.y, second.y, 1.0);
    const engine::Vec2 slot = GameSession::OnCharacter(SlotPoint(2, 2));
    h.Move(slot, 1);
    h.Step();
    h.Release(slot, 1);
    h.Step(2);
    EXPECT_FALSE(GeneralVariables::isDraggingBeat);
    EXPECT_EQ(SlotAt(2, 2)->id, "gym_01");
    EXPECT_TRUE(SlotAt(0, 0)->isEmpty);
}

TEST_F(UIGameplayTest, AutoplayIsFreeOnceAndThenEverySwitchOnWaitsForAVideo) {
    const std::string autoplay = PlayButton("bt_auto");
    auto isOn = [&] {
        const bool on = GeneralVariables::isAutoPlayRandom;
        EXPECT_EQ(Shown(autoplay + "/rotate"), on);
        engine::Color tint =
            engine::Harness::Find(autoplay + "/icon")->GetComponent<engine::Image>()->color;
        EXPECT_EQ(tint, on ? (engine::Color{1.f, 0.92156863f, 0.015686275f, 1.f})
                           : engine::Color::White());
        return on;
    };
    // Free the first time; off shows the video badge.
    EXPECT_FALSE(Shown(autoplay + "/ads"));
    g.Tap(autoplay);
    EXPECT_TRUE(isOn());
    EXPECT_FALSE(Shown(autoplay + "/ads"));
    g.Tap(autoplay);
    EXPECT_FALSE(isOn());
    EXPECT_TRUE(Shown(autoplay + "/ads"));
    // On again only once the video was watched.
    g.Tap(autoplay);
    EXPECT_EQ(ScriptedAds::Shows("ShowRewardvideo"), 1);
    EXPECT_FALSE(isOn());
    Ads().GrantReward();
    EXPECT_TRUE(isOn());
    EXPECT_FALSE(Shown(autoplay + "/ads"));

    // A restart makes the next switch-on free again (and asks for an interstitial).
    g.Tap(autoplay);
    EXPECT_TRUE(Shown(autoplay + "/ads"));
    g.Tap(PlayButton("bt_restart"));
    EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), 1);
    EXPECT_FALSE(isOn());
    EXPECT_FALSE(Shown(autoplay + "/ads"));
    g.Tap(autoplay);
    EXPECT_TRUE(isOn());
    EXPECT_EQ(ScriptedAds::Shows("ShowRewardvideo"), 1);

    // So does leaving and coming back.
    g.Tap(autoplay);
    GoHome(g);
    Enter(g, "Gym");
    EXPECT_FALSE(isOn());
    EXPECT_FALSE(Shown(autoplay + "/ads"));
    g.Tap(autoplay);
    EXPECT_TRUE(isOn());
    EXPECT_EQ(ScriptedAds::Shows("ShowRewardvideo"), 1);
}

TEST_F(UIGameplayTest, TheMenuShowsTheMuteAndSoloOfTheSlotItOpensOn) {
    g.DragBeat("gym_01", SlotPoint(1, 0));
    g.DragBeat("gym_03", SlotPoint(1, 3));
    const std::string mute = MenuButton("bt_pausecurrent") + "/on";
    const std::string solo = MenuButton("bt_pauseother") + "/on";
    // Half a second between a tap on a character and any press lower on the screen: the
    // stage watches that long for a swipe, whichever finger it is.
    auto openOn = [&](int k) {
        g.harness().Advance(0.6);
        g.TapSlot(SlotPoint(1, k));
        EXPECT_TRUE(Shown(kPlay + "/menuOption"));
    };
    openOn(0);
    EXPECT_FALSE(Shown(mute));
    g.Tap(MenuButton("bt_pausecurrent"));
    EXPECT_TRUE(Shown(mute));
    // A drag hides the menu; back on the muted slot it shows the mute again.
    g.harness().Advance(0.6);
    g.harness().Drag(ButtonPoint("gym_05"), Sky(), 0.2, 4);
    EXPECT_FALSE(Shown(kPlay + "/menuOption"));
    openOn(0);
    EXPECT_TRUE(Shown(mute));
    EXPECT_FALSE(Shown(solo));
    openOn(3);
    EXPECT_FALSE(Shown(mute));
    g.Tap(MenuButton("bt_pauseother"));
    EXPECT_TRUE(Shown(solo));
    openOn(0);  // muted by the solo of the other slot
    EXPECT_TRUE(Shown(mute));
    EXPECT_FALSE(Shown(solo));
    openOn(3);
    EXPECT_TRUE(Shown(solo));
    EXPECT_FALSE(Shown(mute));
}

TEST_F(UIGameplayTest, TheMenuStaysWholeOnScreenBesideAnEdge) {
    for (int k : {0, 3}) {
        g.DragBeat("gym_0" + std::to_string(k + 1), SlotPoint(1, k));
        g.harness().Advance(0.6);
        g.TapSlot(SlotPoint(1, k));
        engine::RectTransform* panel =
            engine::Harness::Find(kPlay + "/menuOption/panel")->rectTransform();
        engine::Rect r = engine::Canvas::ScreenRectOf(panel);
        EXPECT_GE(r.xMin(), 0.f);
        EXPECT_LE(r.xMax(), 1080.f);
        // Its pointer stays on the character, above it.
        engine::Vec2 pointer =
            engine::Harness::ScreenPoint(engine::Harness::Find(kPlay + "/menuOption/pointer"));
        engine::Vec2 character = GameSession::OnCharacter(SlotPoint(1, k));
        EXPECT_NEAR(pointer.x, character.x, 1.0);
        EXPECT_GT(pointer.y, character.y);
        EXPECT_GT(r.yMin(), pointer.y);
    }
}

TEST_F(UIGameplayTest, ARestartInTheMiddleOfADragEndsIt) {
    engine::Harness& h = g.harness();
    HoldBeatInTheSky(h, "gym_01");
    ASSERT_TRUE(GeneralVariables::isDraggingBeat);
    TapWithSecondFinger(h, PlayButton("bt_restart"));
    EXPECT_FALSE(GeneralVariables::isDraggingBeat);
    EXPECT_FALSE(Play().rectBeatDraging->gameObject()->activeSelf());
    EXPECT_FALSE(Marked("gym_01"));
    // The first finger lifts over a slot: nothing is placed.
    const engine::Vec2 slot = GameSession::OnCharacter(SlotPoint(1, 1));
    h.Move(slot, 0);
    h.Step();
    h.Release(slot, 0);
    h.Step(2);
    EXPECT_TRUE(SlotAt(1, 1)->isEmpty);
    EXPECT_FALSE(Marked("gym_01"));
}

TEST_F(UIGameplayTest, AQuickTapOnAButtonDropsNothingWhereTheLastDragEnded) {
    g.DragBeat("gym_01", SlotPoint(1, 1));
    g.harness().Advance(0.6);
    g.TapSlot(SlotPoint(1, 1));
    g.Tap(MenuButton("bt_closemenu"));
    ASSERT_TRUE(SlotAt(1, 1)->isEmpty);
    g.harness().ClickAt(ButtonPoint("gym_02"));
    g.harness().Step(2);
    EXPECT_TRUE(SlotAt(1, 1)->isEmpty);
    EXPECT_EQ(Stage().CountSlotFilled(), 0);
    EXPECT_FALSE(Marked("gym_02"));
}

TEST(UIGameplayBootTest, TheFirstVisitShowsTheTutorialAndTheNewMarkUntilItIsTapped) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    g.Tap(ThemeCard("Gym"));
    g.AwaitCurtain();
    EXPECT_TRUE(Shown(kTutorial));
    EXPECT_FALSE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstEnterGameplay));
    g.Tap(kTutorial + "/panel/bt_close");
    EXPECT_TRUE(Shown(PlayButton("bt_changebg") + "/tagNew"));
    g.Tap(PlayButton("bt_changebg"));
    EXPECT_FALSE(Shown(PlayButton("bt_changebg") + "/tagNew"));
    EXPECT_TRUE(PrefsMgr::IsClickChangeBg());
}

TEST(UIGameplayBootTest, ALaterLaunchShowsNeitherTheTutorialNorTheNewMark) {
    GameSession g({.beforeFirstFrame = [] {
        PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
        PrefsMgr::SetIsClickChangeBg(true);
    }});
    ASSERT_TRUE(g.BootToHome());
    g.Tap(ThemeCard("Gym"));
    g.AwaitCurtain();
    EXPECT_FALSE(Shown(kTutorial));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown(PlayButton("bt_changebg") + "/tagNew"));
}

// The stage watches a press on a character for a swipe for half a second, but reads whatever
// finger touches during that time: a quick tap on a menu button, a bar button or another
// character lower on the screen then counts as a swipe and removes the first character.
// Enable once the watch follows the finger that pressed.
TEST_F(UIGameplayTest, ATapLowerOnTheScreenSoonAfterATapOnACharacterRemovesNothing) {
    g.DragBeat("gym_01", SlotPoint(0, 1));
    g.DragBeat("gym_03", SlotPoint(2, 1));
    g.harness().Advance(0.6);
    g.TapSlot(SlotPoint(0, 1));
    g.TapSlot(SlotPoint(2, 1));  // within the half second, a whole unit lower
    g.harness().Advance(0.6);
    EXPECT_FALSE(SlotAt(0, 1)->isEmpty);
    EXPECT_EQ(Stage().CountSlotFilled(), 2);
}

// Autoplay places the beat the finger holds: the drop places no second copy, and the bar
// button stays marked while the one copy stands.
TEST_F(UIGameplayTest, ADropOfABeatThatAutoplayPlacedMeanwhileAddsNoSecondCopy) {
    engine::Harness& h = g.harness();
    auto copies = [] {
        int n = 0;
        for (const auto& s : Stage().slotsFilled) n += s && !s->isEmpty && s->id == "gym_01";
        return n;
    };
    HoldBeatInTheSky(h, "gym_01");
    ASSERT_TRUE(GeneralVariables::isDraggingBeat);
    // A second finger switches autoplay on; its arrangements come while the beat is held.
    TapWithSecondFinger(h, PlayButton("bt_auto"));
    ASSERT_TRUE(GeneralVariables::isAutoPlayRandom);
    ASSERT_TRUE(h.RunUntil([&] { return copies() == 1; }, 120.0));
    // Dropped on a slot of the middle row that does not hold it.
    int k = 0;
    while (k < 3 && !SlotAt(1, k)->isEmpty && SlotAt(1, k)->id == "gym_01") ++k;
    SlotBeatController* under = SlotAt(1, k);
    const std::string before = under->isEmpty ? "" : under->id;
    const engine::Vec2 onto = GameSession::OnCharacter(SlotPoint(1, k));
    h.Move(onto, 0);
    h.Step();
    h.Release(onto, 0);
    h.Step(2);
    EXPECT_FALSE(GeneralVariables::isDraggingBeat);
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(under->isEmpty ? "" : under->id, before);  // the slot under the drop is untouched
    EXPECT_TRUE(Marked("gym_01"));
}

// The solo of a beat that leaves the stage ends with it: the others sound again, whether it
// leaves by its menu or by a swipe.
TEST_F(UIGameplayTest, RemovingTheSoloedBeatLetsTheOthersPlayAgain) {
    for (bool bySwipe : {false, true}) {
        SCOPED_TRACE(bySwipe ? "swipe" : "menu");
        for (int k = 0; k < 3; ++k) g.DragBeat("gym_0" + std::to_string(k + 1), SlotPoint(1, k));
        g.harness().Advance(0.6);
        g.TapSlot(SlotPoint(1, 1));
        g.Tap(MenuButton("bt_pauseother"));
        ASSERT_TRUE(SlotAt(1, 1)->IsPauseOthers());
        ASSERT_TRUE(SlotAt(1, 0)->IsPausing() && SlotAt(1, 2)->IsPausing());
        if (bySwipe) {
            g.harness().Advance(0.6);
            g.SwipeDown(SlotPoint(1, 1), 1.2f, 0.2);
        } else {
            g.Tap(MenuButton("bt_closemenu"));
        }
        ASSERT_TRUE(SlotAt(1, 1)->isEmpty);
        EXPECT_FALSE(Marked("gym_02"));
        g.harness().Advance(Root().gameDataMgr->GetTimeLoopMode() + 0.1);
        for (int other : {0, 2}) {
            SlotBeatController* slot = SlotAt(1, other);
            EXPECT_FALSE(slot->IsPausing()) << other;
            EXPECT_TRUE(slot->soundBeat && slot->soundBeat->isPlaying()) << other;
        }
        g.Tap(PlayButton("bt_restart"));
    }
}

// --- the slot's looks and the touches it refuses ---

namespace {

/// The colours of a slot's placeholder: white while a dragged beat is over it, grey otherwise.
bool Lit(SlotBeatController* slot) {
    auto renderers = slot->defaultGuy->GetComponentsInChildren<engine::SpriteRenderer>(true);
    EXPECT_FALSE(renderers.empty());
    bool lit = !renderers.empty();
    for (auto* r : renderers) {
        EXPECT_TRUE(r->color == engine::Color::White() ||
                    r->color == GameConfig::COLOR_DEFAULTGUY_OFF);
        lit = lit && r->color == engine::Color::White();
    }
    return lit;
}

float FillPhase(SlotBeatController* slot) {
    return slot->beatGuyAnimator->material()->GetFloat("_FillPhase");
}

}  // namespace

TEST_F(UIGameplayTest, ADraggedBeatLightsTheEmptySlotUnderTheFingerOnly) {
    engine::Harness& h = g.harness();
    EXPECT_FALSE(Lit(SlotAt(1, 1)));
    h.Press(ButtonPoint("gym_01"), 0);
    h.Step();
    h.Move(GameSession::OnCharacter(SlotPoint(1, 1)), 0);
    h.Step(2);
    ASSERT_TRUE(GeneralVariables::isDraggingBeat);
    EXPECT_TRUE(Lit(SlotAt(1, 1)));
    EXPECT_FALSE(Lit(SlotAt(1, 2)));
    h.Move(Sky(), 0);
    h.Step(2);
    EXPECT_FALSE(Lit(SlotAt(1, 1)));
    h.Release(Sky(), 0);
    h.Step(2);
    // Without a drag, passing over a slot lights nothing.
    h.Press(Sky(), 0);
    h.Step();
    h.Move(GameSession::OnCharacter(SlotPoint(1, 2)), 0);
    h.Step(2);
    EXPECT_FALSE(Lit(SlotAt(1, 2)));
    h.Release(GameSession::OnCharacter(SlotPoint(1, 2)), 0);
    h.Step(2);
}

TEST_F(UIGameplayTest, AMutedBeatWearsTheMutedLookUntilItSingsAgain) {
    g.DragBeat("gym_01", SlotPoint(1, 0));
    g.DragBeat("gym_03", SlotPoint(1, 3));
    EXPECT_FLOAT_EQ(FillPhase(SlotAt(1, 0)), 0.f);
    auto menu = [&](int k, const char* button) {
        g.harness().Advance(0.6);
        g.TapSlot(SlotPoint(1, k));
        g.Tap(MenuButton(button));
    };
    menu(0, "bt_pausecurrent");  // mute
    EXPECT_FLOAT_EQ(FillPhase(SlotAt(1, 0)), 0.5f);
    EXPECT_FLOAT_EQ(FillPhase(SlotAt(1, 3)), 0.f);
    menu(0, "bt_pausecurrent");  // unmute
    EXPECT_FLOAT_EQ(FillPhase(SlotAt(1, 0)), 0.f);
    menu(3, "bt_pauseother");  // solo: the other one is muted
    EXPECT_FLOAT_EQ(FillPhase(SlotAt(1, 0)), 0.5f);
    EXPECT_FLOAT_EQ(FillPhase(SlotAt(1, 3)), 0.f);
    menu(3, "bt_pauseother");  // end of the solo
    EXPECT_FLOAT_EQ(FillPhase(SlotAt(1, 0)), 0.f);
}

TEST_F(UIGameplayTest, OnlyAQuickSwipeDownRemovesABeat) {
    struct Case {
        const char* what;
        float worldUnitsDown;  // negative: up
        double seconds;
        bool removed;
    } cases[] = {
        {"quick and far enough down", 1.2f, 0.2, true},
        {"too short", 0.6f, 0.2, false},
        {"too slow: 0.6 units in the first half second", 1.2f, 1.0, false},
        {"up", -1.2f, 0.2, false},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string point = SlotPoint(1, k++);
        g.DragBeat("gym_0" + std::to_string(k), point);
        ASSERT_FALSE(SlotAt(1, k - 1)->isEmpty);
        g.harness().Advance(0.6);
        g.SwipeDown(point, c.worldUnitsDown, c.seconds);
        g.harness().Advance(0.6);
        EXPECT_EQ(SlotAt(1, k - 1)->isEmpty, c.removed);
    }
}

TEST_F(UIGameplayTest, AnEmptySlotTakesNoTapAndNoSwipe) {
    int removes = 0;
    EventToken token =
        Root().gameEvents->onRemoveBeat.AddListener([&](SlotBeatController*) { ++removes; });
    g.TapSlot(SlotPoint(1, 2));
    g.harness().Advance(0.6);
    EXPECT_FALSE(Shown(kPlay + "/menuOption"));
    g.SwipeDown(SlotPoint(1, 2), 1.2f, 0.2);
    g.harness().Advance(0.6);
    EXPECT_EQ(removes, 0);
    EXPECT_FALSE(Shown(kPlay + "/menuOption"));
    Root().gameEvents->onRemoveBeat.RemoveListener(token);
}
