// The loop clock: how beats join, replay, leave, and how autoplay arranges them.

#include "framework/core/GameEvents.h"
#include "framework/core/TimeMgr.h"
#include "support/ScriptedAds.h"
#include "tests/game/stage/StageFixture.h"

using namespace BeatFramework;
using namespace stagetest;

namespace {

float ClockTime() {
    return GeneralVariables::timeBeatPlaying;
}
int StepCount() {
    return GeneralVariables::currentIndexClipBeat;
}

std::vector<int> TimerCycles(const GameplayMgr* stage) {
    std::vector<int> out;
    for (const auto& [c, t] : stage->dictTweenBeatLoop)
        if (t.IsActive()) out.push_back(c);
    return out;
}

}  // namespace

TEST_F(StageTest, FirstBeatStartsTheClockFromItsFirstClip) {
    MarkStart();
    Slot(0)->ApplyBeat("c2", true);
    EXPECT_EQ(TimerCycles(stage), std::vector<int>{2});
    EXPECT_EQ(stage->longestCycleBeat, 2);
    EXPECT_EQ(StepCount(), 0);
    EXPECT_EQ(Slot(0)->currentIndexSound, 0);
    At(kStep * 1.5);
    EXPECT_NEAR(ClockTime(), kStep * 1.5, 0.01);
    EXPECT_EQ(StepCount(), 1);
    At(kStep * 2.5);  // the cycle-2 timer reset the clock at 2L
    EXPECT_NEAR(ClockTime(), kStep * 0.5, 0.01);
    EXPECT_EQ(StepCount(), 2);
}

TEST_F(StageTest, ShorterCycleJoinsAtItsOffsetAndGetsItsTimerAtTheNextFiring) {
    MarkStart();
    Slot(0)->ApplyBeat("c2", true);
    At(kStep * 1.25);
    Slot(1)->ApplyBeat("c1", true);
    EXPECT_EQ(TimerCycles(stage), std::vector<int>{2});  // joined; no timer of its own yet
    At(kStep * 2.1);
    EXPECT_EQ(TimerCycles(stage), (std::vector<int>{1, 2}));
    EXPECT_EQ(stage->longestCycleBeat, 2);
}

TEST_F(StageTest, LongerCycleBecomesTheLongestAtOnceButResetsTheClockOnlyAtItsOwnFiring) {
    MarkStart();
    Slot(0)->ApplyBeat("c1", true);
    At(kStep * 0.3);
    Slot(1)->ApplyBeat("c4", true);
    At(kStep * 1.1);  // the cycle-1 firing at L started the cycle-4 timer
    EXPECT_EQ(TimerCycles(stage), (std::vector<int>{1, 4}));
    EXPECT_EQ(stage->longestCycleBeat, 4);
    At(kStep * 4.9);  // the reset at L was the last one: none at 2L, 3L or 4L
    EXPECT_NEAR(ClockTime(), kStep * 3.9, 0.01);
    At(kStep * 5.2);  // the first reset comes 4L after that firing
    EXPECT_NEAR(ClockTime(), kStep * 0.2, 0.01);
}

TEST_F(StageTest, RemovingEveryBeatOfACycleKeepsItsTimerAndTheLastBeatStopsTheClock) {
    MarkStart();
    Slot(0)->ApplyBeat("c2", true);
    Slot(1)->ApplyBeat("c1", true);
    At(kStep * 2.2);
    Slot(0)->RemoveBeat();
    At(kStep * 4.3);
    EXPECT_EQ(TimerCycles(stage), (std::vector<int>{1, 2}));
    EXPECT_NEAR(ClockTime(), kStep * 0.3, 0.01);  // cycle 2 still resets the clock
    Slot(1)->RemoveBeat();
    EXPECT_TRUE(TimerCycles(stage).empty());
    int steps = StepCount();
    At(kStep * 6.4);
    EXPECT_EQ(StepCount(), steps + 2);  // the step counter goes on
    float frozen = ClockTime();
    At(kStep * 7);
    EXPECT_EQ(ClockTime(), frozen);
    Slot(2)->ApplyBeat("m3", true);  // the next beat starts the clock afresh
    EXPECT_EQ(StepCount(), 0);
    EXPECT_EQ(Slot(2)->currentIndexSound, 1);  // clip 0 is playing
}

TEST_F(StageTest, BeatWithSeveralClipsJoinsWithTheClipOfTheStepCount) {
    MarkStart();
    Slot(0)->ApplyBeat("c2", true);
    At(kStep * 5.2);  // step 5: 5 mod 3 = clip 2
    Slot(1)->ApplyBeat("m3", true);
    EXPECT_EQ(Slot(1)->currentIndexSound, 0);  // clip 2 plays, clip 0 is next
}

TEST_F(StageTest, TwoBeatsOfOneKindPlaceWithinTheFirstStepPlayTheSameClip) {
    MarkStart();
    Slot(0)->ApplyBeat("m3", true);
    At(kStep * 0.4);
    Slot(1)->ApplyBeat("m3", true);
    for (int k = 1; k <= 4; ++k) {
        At(kStep * (k + 0.1));
        EXPECT_EQ(Slot(0)->currentIndexSound, Slot(1)->currentIndexSound) << "step " << k;
    }
}

TEST_F(StageTest, MuteSoloAndEndOfSolo) {
    GameEvents& ev = *root->gameEvents;
    for (int i = 0; i < 3; ++i) Slot(i)->ApplyBeat(TestBeats()[static_cast<size_t>(i)].id, true);
    ev.onPauseBeat.Invoke(Slot(0));
    EXPECT_TRUE(Slot(0)->IsPausing());
    ev.onPauseOtherBeats.Invoke(Slot(1));
    EXPECT_TRUE(Slot(1)->IsPauseOthers());
    EXPECT_FALSE(Slot(1)->IsPausing());
    EXPECT_TRUE(Slot(2)->IsPausing());
    ev.onResumeOtherBeats.Invoke(Slot(1));
    EXPECT_FALSE(Slot(1)->IsPauseOthers());
    // The end of a solo unmutes every other beat, also one muted by hand before.
    for (int i : {0, 2}) EXPECT_FALSE(Slot(i)->IsPausing()) << i;
}

TEST_F(StageTest, AutoplayArrangesAtOnceOnAnEmptyStageAndAtTheLongestBoundaryOtherwise) {
    GeneralVariables::isAutoPlayRandom = true;
    stage->TurnOnPlayRandomBeat();
    int placed = stage->CountSlotFilled();
    EXPECT_GE(placed, 4);
    EXPECT_LE(placed, 10);
    // Two arrangements less than a second apart arrange once.
    std::vector<std::string> before;
    for (auto& s : stage->slotsFilled) before.push_back(s->id);
    stage->PlayRandomBeats();
    std::vector<std::string> after;
    for (auto& s : stage->slotsFilled) after.push_back(s->id);
    EXPECT_EQ(before, after);

    // With beats playing, the next arrangement waits for the longest cycle's boundary.
    GeneralVariables::isAutoPlayRandom = false;
    stage->OnRestartHandle();
    MarkStart();
    Slot(0)->ApplyBeat("c2", true);
    At(kStep * 0.5);
    GeneralVariables::isAutoPlayRandom = true;
    stage->TurnOnPlayRandomBeat();
    EXPECT_EQ(stage->CountSlotFilled(), 1);
    At(kStep * 2.05);
    EXPECT_GE(stage->CountSlotFilled(), 4);
}

TEST_F(StageTest, AutoplayOnAStageSmallerThanTheSmallestArrangementIsBounded) {
    // Keep two slots only: the draw is bounded by what exists.
    while (stage->trContainBeatsBasicMode->childCount() > 2)
        engine::GameObject::DestroyImmediate(
            stage->trContainBeatsBasicMode->GetChild(2)->gameObject());
    GeneralVariables::isAutoPlayRandom = true;
    stage->PlayRandomBeats();
    EXPECT_EQ(stage->CountSlotFilled(), 2);
}

/// The stage with the scripted AppLovin layer, which counts the interstitials asked of it.
class DragInterstitialTest : public StageTest {
protected:
    void BeforeFirstFrame() override { ScriptedAds::Install(); }
};

TEST_F(DragInterstitialTest, IsAskedForAtItsPacingAndStampsTheTime) {
    // DelayShowInterDragItem defaults to 39 s; the stamp moves on every placement that could
    // have shown an interstitial, and on every placement that leaves fewer than two beats.
    struct Case {
        double at;
        const char* beat;
        int slot;
        bool stampMoves;
        int interstitials;  // asked so far
    } cases[] = {
        {0.5, "c1", 0, true, 0},    // first beat: stamp
        {10.0, "c2", 1, false, 0},  // 9.5 s later: too soon
        {45.0, "d2", 2, true, 1},   // 44.5 s after the stamp: interstitial asked for, stamp
        {60.0, "n1", 3, false, 1},  // 15 s later: too soon
    };
    MarkStart();
    for (const Case& c : cases) {
        At(c.at);
        float before = TimeMgr::lastTimeShowInterDragItem;
        Slot(c.slot)->ApplyBeat(c.beat, true);
        EXPECT_EQ(TimeMgr::lastTimeShowInterDragItem != before, c.stampMoves) << "at " << c.at;
        EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), c.interstitials) << "at " << c.at;
    }
    // A placement without ads (Audition, Snake), due by the pacing, moves the stamp as well
    // but asks for nothing.
    At(100.0);
    float before = TimeMgr::lastTimeShowInterDragItem;
    Slot(4)->ApplyBeat("n2", false);
    EXPECT_NE(TimeMgr::lastTimeShowInterDragItem, before);
    EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), 1);
}

TEST_F(StageTest, UnknownBeatIsRefusedAndTheSlotStaysEmpty) {
    Slot(0)->ApplyBeat("no_such_beat", true);
    EXPECT_TRUE(Slot(0)->isEmpty);
    EXPECT_EQ(stage->CountSlotFilled(), 0);
}

TEST_F(StageTest, RestartClearsTheStageButTheStepTimerRunsOn) {
    Slot(0)->ApplyBeat("c1", true);
    Slot(1)->ApplyBeat("c4", true);
    At(kStep * 3);
    root->gameEvents->onRestart.Invoke();
    EXPECT_EQ(stage->CountSlotFilled(), 0);
    EXPECT_TRUE(TimerCycles(stage).empty());
    EXPECT_EQ(stage->longestCycleBeat, 1);
    EXPECT_TRUE(Slot(0)->isEmpty);
    EXPECT_TRUE(stage->tweenLoopStep.IsActive());
}
