// The stage's popups: settings stop the clock and silence the slots until they close, the
// music and sound switches, the way home from settings, and the background picker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/GeneralVariables.h"
#include "framework/settings/PrefsMgr.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "support/GameSession.h"

using namespace session;
using namespace BeatFramework;

namespace {

// Each path ends in "(1)", the first instance of its popup. The picker is reopened several times
// below under this same path, so the lookups also rely on it not coming back as a second,
// differently numbered instance.
const std::string kTutorial = "CanvasPopupGameplay/PopupTutorial (1)";
const std::string kPicker = "CanvasPopupGameplay/PopupChooseBackground (1)";
const std::string kHomeSettings = "CanvasPopupHome/PopupSetting (1)";

// Expects home to be on screen with no curtain in the way. The tutorial does not appear on every
// entry, so it is closed only when shown, which lets a test enter the stage twice.
void EnterGym(GameSession& g) {
    g.Tap(ThemeCard("Gym"));
    g.AwaitCurtain();
    if (Shown(kTutorial)) g.Tap(kTutorial + "/panel/bt_close");
}

// Starts at 1 dB, which is neither the -90 nor the 0 that the callers expect, so a failed read
// cannot pass for a real level.
float Db(const char* parameter) {
    float dB = 1.f;
    EXPECT_TRUE(engine::AudioEngine::GetFloat(parameter, dB)) << parameter;
    return dB;
}

// Gives the largest absolute sample heard while the harness runs for the given seconds, so calling
// it also moves the test forward. An empty capture gives 0, the same as silence.
double Peak(GameSession& g, double seconds) {
    engine::AudioEngine::StartCapture();
    g.harness().Advance(seconds);
    std::vector<float> heard = engine::AudioEngine::TakeCapture();
    engine::AudioEngine::StopCapture();
    double m = 0;
    for (float s : heard) m = std::max(m, static_cast<double>(std::fabs(s)));
    return m;
}

// Counts over the whole recorded list, so a second choice raises the count from 1 to 2. The size
// check comes before parameters[0] is read, and std::get throws if the value is not a string.
size_t Events(const std::string& name, const std::string& type) {
    size_t n = 0;
    for (const auto& e : sdk::FirebaseAnalytics::RecordedEvents())
        if (e.name == name && e.parameters.size() == 1 && e.parameters[0].name == "Type" &&
            std::get<std::string>(e.parameters[0].value) == type)
            ++n;
    return n;
}

}  // namespace

TEST(StagePopupsTest, SettingsStopTheClockAndHoldEveryBeatWhereItWasUntilTheyClose) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    EnterGym(g);
    g.DragBeat("gym_01", SlotPoint(1, 1));
    g.DragBeat("gym_04", SlotPoint(1, 2));
    // Lets the beats play first, so that positions and clock are read in mid-play and not at the
    // very start.
    g.harness().Advance(1.3);
    // As a minigame screen opens it, over the stage.
    Root().popupMgr->ShowPopup(UIName::PopupSetting, CanvasType::CanvasPopupGameplay);
    // The pause gets a frame to take hold before the reference values are read; they are compared
    // exactly afterwards.
    g.harness().Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const double gameTime = engine::Time::time();
    const float clock = GeneralVariables::timeBeatPlaying;
    std::vector<int64_t> held;
    // Kept in the order of slotsFilled, because the loop after closing pairs the two by index. No
    // slot may be filled or emptied in between.
    for (auto& s : Stage().slotsFilled) held.push_back(s->soundBeat->player().timeSamples());
    // This second of harness time is also what the two checks below need: game time and the beat
    // clock must not move during it.
    EXPECT_LT(Peak(g, 1.0), 1e-6);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(GeneralVariables::timeBeatPlaying, clock);

    g.Tap("CanvasPopupGameplay/PopupSetting (1)/panel/bt_close");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // Every beat goes on from where it stood, as does the clock: they stay in step.
    for (size_t i = 0; i < held.size(); ++i) {
        auto& player = Stage().slotsFilled[i]->soundBeat->player();
        // One frame number serves both calls, so playing state and position are read at the same
        // instant.
        const int64_t frame = engine::AudioEngine::renderedFrame();
        EXPECT_TRUE(player.isPlaying(frame));
        // The tap on close may itself let game time run, so the advance is compared with that time
        // and not with zero. At 48000 samples a second, for example, 0.02 s would mean 960
        // samples, give or take 2 for rounding.
        EXPECT_NEAR(static_cast<double>(player.timeSamples(frame) - held[i]),
                    (engine::Time::time() - gameTime) * engine::AudioEngine::kSampleRate, 2.0);
    }
    EXPECT_GT(Peak(g, 0.5), 0.05);
}

TEST(StagePopupsTest, EachSwitchTurnsItsGroupOffAndOnAndItsMarkFollows) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    g.Tap(kHome + "/top/bt_setting");
    struct Case {
        const char* button;
        const char* parameter;
        bool (*saved)();
    };
    // Each case ends with its switch on again. The settings popup stays open throughout, so the
    // second case needs no new tap to reach its button.
    for (Case c : {Case{"bt_music", "MusicVolume", &PrefsMgr::IsMusicOn},
                   Case{"bt_sound", "SoundVolume", &PrefsMgr::IsSoundOn}}) {
        SCOPED_TRACE(c.button);
        const std::string button = kHomeSettings + "/panel/" + c.button;
        EXPECT_FALSE(Shown(button + "/off"));
        g.Tap(button);
        EXPECT_FALSE(c.saved());
        EXPECT_TRUE(Shown(button + "/off"));
        // Off is a very low level, about 0.00003 of full amplitude, while 0 dB leaves the sound
        // unchanged.
        EXPECT_EQ(Db(c.parameter), -90.f);
        g.Tap(button);
        EXPECT_TRUE(c.saved());
        EXPECT_FALSE(Shown(button + "/off"));
        EXPECT_EQ(Db(c.parameter), 0.f);
    }
}

TEST(StagePopupsTest, HomeFromTheSettingsOfTheHomeScreenGoesHomeAgainWithItsFollowUps) {
    // Declared before the session because the callback holds a reference to it: locals are
    // destroyed in reverse order, so the counter outlives the session.
    int reviews = 0;
    GameSession g({.beforeFirstFrame = [&reviews] {
        GameMgr::Calls().rateAndReview = [&reviews] { ++reviews; };
    }});
    ASSERT_TRUE(g.BootToHome());
    g.Tap(kHome + "/top/bt_setting");
    // Without a stopped clock here, finding the scale at 1 after the tap would prove nothing.
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    g.Tap(kHomeSettings + "/panel/bt_home");
    EXPECT_FALSE(Shown(kHomeSettings));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(Root().popupMgr->CheckPopupActive(UIName::UIHome));
    // The return counts although no game was entered.
    EXPECT_EQ(GeneralVariables::cntBackHome, 1);
    // The first return home asks for a review a second later.
    g.harness().Advance(0.9);
    // The two waits bracket the delay: 0.9 s is still too early, and 0.9 + 0.2 = 1.1 s is past it.
    EXPECT_EQ(reviews, 0);
    g.harness().Advance(0.2);
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(PrefsMgr::IsRateGame());

    // Again: still the one home screen, shown anew.
    g.Tap(kHome + "/top/bt_setting");
    g.Tap(kHomeSettings + "/panel/bt_home");
    // A second home screen would raise the child count to 2 even if it looked the same.
    EXPECT_EQ(engine::Harness::Find("CanvasHome")->transform()->childCount(), 1);
    EXPECT_TRUE(Shown(kHome));
    EXPECT_EQ(GeneralVariables::cntBackHome, 2);
}

TEST(StagePopupsTest, TheBackgroundPickerMarksTheChoiceAndTheStageShowsIt) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    EnterGym(g);
    const std::string items = kPicker + "/panel/containBgs/";
    g.Tap(PlayButton("bt_changebg"));
    // Every background is there, with its name; the one on the stage is marked.
    for (const char* bg :
         {"NightCity", "Cemetery", "Beach", "Disco", "UnderSea", "Space", "Karaoke", "Desert"}) {
        EXPECT_TRUE(Shown(items + bg)) << bg;
        // Comparing with the expected truth value also checks that the other seven carry no mark.
        EXPECT_EQ(Shown(items + bg + "/selected"), std::string(bg) == "NightCity") << bg;
    }
    // A choice closes the picker by itself, with no tap on its close button.
    g.Tap(items + "UnderSea");
    EXPECT_FALSE(Shown(kPicker));
    EXPECT_EQ(GeneralVariables::backgroundSelected, BackgroundType::UnderSea);
    EXPECT_TRUE(Shown("GameplayMgr/containBg/UnderSea"));
    EXPECT_FALSE(Shown("GameplayMgr/containBg/NightCity"));
    EXPECT_EQ(Events("ClickChangeBackground", "UnderSea"), 1u);

    // Choosing the background already shown keeps it, its mark, and still counts the choice.
    g.Tap(PlayButton("bt_changebg"));
    EXPECT_TRUE(Shown(items + "UnderSea/selected"));
    EXPECT_FALSE(Shown(items + "NightCity/selected"));
    g.Tap(items + "UnderSea");
    EXPECT_TRUE(Shown("GameplayMgr/containBg/UnderSea"));
    EXPECT_EQ(Events("ClickChangeBackground", "UnderSea"), 2u);
    g.Tap(PlayButton("bt_changebg"));
    EXPECT_TRUE(Shown(items + "UnderSea/selected"));
    g.Tap(kPicker + "/panel/bt_close");
    EXPECT_FALSE(Shown(kPicker));

    // The next game is played before the same background.
    g.Tap(PlayButton("bt_home"));
    g.AwaitCurtain();
    // The container itself is hidden at home, not just the chosen picture inside it.
    EXPECT_FALSE(Shown("GameplayMgr/containBg"));
    EnterGym(g);
    // Nothing was picked since the return home, so the choice must have carried over from the
    // earlier game.
    EXPECT_TRUE(Shown("GameplayMgr/containBg/UnderSea"));
}
