// A player's session in the basic mode, through taps and drags only: a theme picked by its
// card, the first-time tutorial, four beats dragged onto the stage, one muted, one soloed,
// the solo ended, two removed (by the menu and by a swipe), autoplay for two arrangements,
// a new background, settings on the home screen, and a second theme. Along the way it reads
// the stage, the analytics events and the mixed sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "support/GameSession.h"
#include "support/ScriptedAds.h"

using namespace session;
using BeatFramework::GeneralVariables;

namespace {

const std::string kTutorial = "CanvasPopupGameplay/PopupTutorial (1)";
const std::string kPicker = "CanvasPopupGameplay/PopupChooseBackground (1)";
const std::string kSettings = "CanvasPopupHome/PopupSetting (1)";

/// The "Type" of every analytics event named `name`, oldest first.
std::vector<std::string> TypesOf(const std::string& name) {
    std::vector<std::string> types;
    for (const auto& e : sdk::FirebaseAnalytics::RecordedEvents())
        if (e.name == name)
            for (const auto& p : e.parameters)
                if (p.name == "Type") types.push_back(std::get<std::string>(p.value));
    return types;
}

/// The mixed output over the next `seconds`, from the timeline frame `firstFrame`.
struct Heard {
    int64_t firstFrame = 0;
    std::vector<float> samples;  // interleaved stereo

    double Peak() const {
        double m = 0;
        for (float s : samples) m = std::max(m, static_cast<double>(std::fabs(s)));
        return m;
    }
    double Energy() const {
        double e = 0;
        for (float s : samples) e += static_cast<double>(s) * s;
        return e;
    }
};

Heard Listen(GameSession& g, double seconds) {
    Heard h{engine::AudioEngine::renderedFrame(), {}};
    engine::AudioEngine::StartCapture();
    g.harness().Advance(seconds);
    h.samples = engine::AudioEngine::TakeCapture();
    engine::AudioEngine::StopCapture();
    return h;
}

/// What a slot's beat alone sounds like over the next `seconds`, next to what was heard: its
/// clip rendered from the position its player has now, times its volume. Returns the energy
/// of the difference relative to the energy heard.
double DifferenceFromBeatAlone(GameSession& g, SlotBeatController& slot, double seconds) {
    engine::AudioSource& source = *slot.soundBeat;
    const auto clip = source.clip()->samples();
    const int64_t frames = clip->frames();
    const int64_t start = source.player().timeSamples(engine::AudioEngine::renderedFrame());
    Heard heard = Listen(g, seconds);
    double diff = 0;
    for (size_t i = 0; i < heard.samples.size(); ++i) {
        // One clip per pass of the loop, restarted at every pass: the clip wraps.
        int64_t at = (start + static_cast<int64_t>(i / 2)) % frames;
        double expected = clip->At(at, static_cast<int>(i % 2)) * source.volume();
        diff += (heard.samples[i] - expected) * (heard.samples[i] - expected);
    }
    return heard.Energy() > 0 ? diff / heard.Energy() : 1.0;
}

bool ButtonMarked(const std::string& id) {
    return Shown(BeatButton(id) + "/off");
}

}  // namespace

TEST(BasicSession, APlayerBuildsASongMixesItAndMovesOnToAnotherTheme) {
    GameSession g({.beforeFirstFrame = [] { ScriptedAds::Install(); }});
    ASSERT_TRUE(g.BootToHome());

    // The Gym card opens its stage; the first entry explains the game with the clock stopped.
    g.Tap(ThemeCard("Gym"));
    EXPECT_EQ(TypesOf("PlayMode"), std::vector<std::string>{"Gym"});
    g.AwaitCurtain();
    ASSERT_TRUE(Shown(kTutorial));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    g.Tap(kTutorial + "/panel/bt_close");
    EXPECT_FALSE(Shown(kTutorial));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // Four beats onto four slots: gym_04 loops over two steps, the others over one.
    struct Placed {
        const char* id;
        int row, k;
    };
    const Placed placed[] = {
        {"gym_01", 0, 0}, {"gym_03", 0, 2}, {"gym_05", 1, 1}, {"gym_04", 2, 1}};
    for (const Placed& p : placed) g.DragBeat(p.id, SlotPoint(p.row, p.k));
    EXPECT_EQ(Stage().CountSlotFilled(), 4);
    for (const Placed& p : placed) {
        EXPECT_EQ(SlotAt(p.row, p.k)->id, p.id);
        EXPECT_TRUE(ButtonMarked(p.id)) << p.id;
    }
    EXPECT_FALSE(GeneralVariables::isDraggingBeat);
    EXPECT_FALSE(Stage().dictTweenBeatLoop.empty());  // the clock runs
    SlotBeatController& kick = *SlotAt(0, 0);
    SlotBeatController& bass = *SlotAt(0, 2);
    EXPECT_GT(Listen(g, 2.0).Peak(), 0.05);
    EXPECT_EQ(Stage().longestCycleBeat, 2);  // from the first step boundary on

    // Mute the bass from its menu.
    g.TapSlot(SlotPoint(0, 2));
    ASSERT_TRUE(Shown(kPlay + "/menuOption"));
    g.Tap(MenuButton("bt_pausecurrent"));
    EXPECT_TRUE(bass.IsPausing());
    EXPECT_TRUE(Shown(MenuButton("bt_pausecurrent") + "/on"));

    // Solo the kick: the mix is the kick's own clip and nothing else.
    g.TapSlot(SlotPoint(0, 0));
    g.Tap(MenuButton("bt_pauseother"));
    EXPECT_TRUE(kick.IsPauseOthers());
    for (const Placed& p : placed)
        EXPECT_EQ(SlotAt(p.row, p.k)->IsPausing(), p.id != std::string("gym_01")) << p.id;
    EXPECT_LT(DifferenceFromBeatAlone(g, kick, 1.0), 1e-9);

    // Muting the soloist too leaves the stage silent; unmuted, it sings alone again, in time.
    g.Tap(MenuButton("bt_pausecurrent"));
    EXPECT_LT(Listen(g, 0.5).Peak(), 1e-6);
    g.Tap(MenuButton("bt_pausecurrent"));
    EXPECT_FALSE(kick.IsPausing());
    EXPECT_LT(DifferenceFromBeatAlone(g, kick, 1.0), 1e-9);

    // The open menu still shows the solo; its tap ends it: every beat sings again.
    EXPECT_TRUE(Shown(MenuButton("bt_pauseother") + "/on"));
    g.Tap(MenuButton("bt_pauseother"));
    EXPECT_FALSE(Shown(MenuButton("bt_pauseother") + "/on"));
    EXPECT_FALSE(kick.IsPauseOthers());
    for (const Placed& p : placed) EXPECT_FALSE(SlotAt(p.row, p.k)->IsPausing()) << p.id;
    EXPECT_GT(DifferenceFromBeatAlone(g, kick, 1.0), 0.05);

    // Remove the harmony by the menu. (Half a second first: a press on a character is
    // watched that long for a swipe, whichever finger moves.)
    g.harness().Advance(0.6);
    g.TapSlot(SlotPoint(1, 1));
    g.Tap(MenuButton("bt_closemenu"));
    EXPECT_TRUE(SlotAt(1, 1)->isEmpty);
    EXPECT_FALSE(Shown(kPlay + "/menuOption"));
    EXPECT_FALSE(ButtonMarked("gym_05"));
    // Swipe the two-step bass down off the stage.
    g.harness().Advance(0.6);
    g.SwipeDown(SlotPoint(2, 1), 1.2f, 0.2);
    EXPECT_TRUE(SlotAt(2, 1)->isEmpty);
    EXPECT_FALSE(ButtonMarked("gym_04"));
    EXPECT_EQ(Stage().CountSlotFilled(), 2);

    // Autoplay, switched on for free, arranges at the next end of the longest cycle and again
    // at the one after.
    g.Tap(PlayButton("bt_auto"));
    EXPECT_TRUE(GeneralVariables::isAutoPlayRandom);
    EXPECT_EQ(ScriptedAds::Shows("ShowRewardvideo"), 0);
    const auto& gymBeats = *Root().gameDataMgr->dictModePlayBeats.Find(BeatMode::Gym);
    const double longestPass = 4 * 1.875;  // the theme's longest loop: four steps of 1.875 s
    for (int arrangement = 0; arrangement < 2; ++arrangement) {
        const float before = Stage().lastTimePlayRandom;
        ASSERT_TRUE(g.harness().RunUntil([&] { return Stage().lastTimePlayRandom != before; },
                                         longestPass + 0.1));
        g.harness().Step();
        const int n = Stage().CountSlotFilled();
        EXPECT_GE(n, 4);
        EXPECT_LE(n, 10);
        std::set<std::string> onStage;
        for (auto& s : Stage().slotsFilled) onStage.insert(s->id);
        EXPECT_EQ(static_cast<int>(onStage.size()), n);  // each beat once
        for (const std::string& id : gymBeats)
            EXPECT_EQ(ButtonMarked(id), onStage.count(id) == 1) << id;
        EXPECT_EQ(onStage.count("gym_11") + onStage.count("gym_12"),
                  0u);  // the ad-locked beats sit out
    }
    g.Tap(PlayButton("bt_auto"));
    EXPECT_FALSE(GeneralVariables::isAutoPlayRandom);
    EXPECT_TRUE(Shown(PlayButton("bt_auto") + "/ads"));

    // A new background, from the picker; the first tap takes the "new" mark off the button.
    EXPECT_TRUE(Shown(PlayButton("bt_changebg") + "/tagNew"));
    g.Tap(PlayButton("bt_changebg"));
    EXPECT_FALSE(Shown(PlayButton("bt_changebg") + "/tagNew"));
    ASSERT_TRUE(Shown(kPicker));
    g.Tap(kPicker + "/panel/containBgs/Beach");
    EXPECT_FALSE(Shown(kPicker));
    EXPECT_EQ(TypesOf("ClickChangeBackground"), std::vector<std::string>{"Beach"});
    EXPECT_TRUE(Shown("GameplayMgr/containBg/Beach"));
    EXPECT_FALSE(Shown("GameplayMgr/containBg/NightCity"));

    // Home: the stage is cleared and its clock stopped.
    g.Tap(PlayButton("bt_home"));
    g.AwaitCurtain();
    EXPECT_TRUE(Shown(kHome));
    EXPECT_EQ(Stage().CountSlotFilled(), 0);
    EXPECT_TRUE(Stage().dictTweenBeatLoop.empty());
    EXPECT_EQ(Stage().trContainBeatsBasicMode->childCount(), 0);

    // Settings, opened from home, stop the clock while they are open.
    g.Tap(kHome + "/top/bt_setting");
    ASSERT_TRUE(Shown(kSettings));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    g.Tap(kSettings + "/panel/bt_close");
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // Another theme: no tutorial this time, its own beats in the bar, the beach still behind.
    g.Tap(ThemeCard("Wedding"));
    g.AwaitCurtain();
    EXPECT_EQ(TypesOf("PlayMode"), (std::vector<std::string>{"Gym", "Wedding"}));
    EXPECT_FALSE(Shown(kTutorial));
    EXPECT_TRUE(Shown(BeatButton("wedding_01")));
    EXPECT_EQ(engine::Harness::Find(BeatButton("gym_01")), nullptr);
    EXPECT_TRUE(Shown("GameplayMgr/containBg/Beach"));
    g.DragBeat("wedding_03", SlotPoint(1, 2));
    EXPECT_EQ(SlotAt(1, 2)->id, "wedding_03");
    EXPECT_GT(Listen(g, 0.5).Peak(), 0.01);
}
