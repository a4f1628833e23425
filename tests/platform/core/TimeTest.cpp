// Clocks, timers, tweens and routines: the timing every later part leans on.

#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

using TimeTest = EngineTest;

TEST_F(TimeTest, RepeatingTimerFiresOnItsGridWithoutDrift) {
    // A period that is not a whole number of steps: firings land between frames, and each
    // one must still see its exact due time.
    const double period = 0.3;
    // Starting after 7 frames puts the timer's start at about 0.058 s, so the due times below
    // count from its creation and not from zero on the clock.
    Step(7);
    const double start = Time::time();
    std::vector<double> fired;
    TweenHandle t =
        Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = period, .label = "grid"}, [&] {
            // The clock read inside the callback is the due time of this firing, not the end of
            // the frame that runs it. The comparisons below rest on that.
            fired.push_back(Time::time());
        }).SetLoops(-1);
    // At 120 frames a second this is 600 s, and 600 / 0.3 gives the 2000 firings expected next.
    Step(120 * 600);  // ten minutes of frames
    ASSERT_EQ(fired.size(), 2000u);
    // Each due time is worked out by multiplying from the start, not by adding to the previous
    // firing. A small error carried from pass to pass would therefore grow and break the 1e-9
    // limit: firing 2000 must still land on start + 600 s.
    for (size_t k = 0; k < fired.size(); ++k)
        ASSERT_NEAR(fired[k], start + (k + 1) * period, 1e-9) << "firing " << k + 1;
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TimeTest, TimerKilledInsideItsOwnCallbackStops) {
    int calls = 0;
    // The handle is declared before the timer is made because the callback captures it by
    // reference. The first firing comes only in a later frame, when the assignment has already
    // been done.
    TweenHandle t;
    t = Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.1, .label = "selfKill"}, [&] {
            ++calls;
            t.Kill();
        }).SetLoops(-1);
    // One second would hold about ten firings of a 0.1 s timer, so a count of 1 shows that the
    // kill ended the repetition.
    Step(120);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // killing a dead timer does nothing
}

TEST_F(TimeTest, RepeatingTimerShorterThanTheFloorIsRefused) {
    struct Case {
        double period;
        bool runs;
    };
    // The floor itself is accepted and anything below it is refused. NaN has its own row because
    // every ordered comparison with it is false, so a check of the form "period < floor" alone
    // would let it through.
    const Case cases[] = {{0.0, false},    {-1.0, false},         {1e-9, false},
                          {0.0099, false}, {std::nan(""), false}, {Time::kMinPeriodSeconds, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        int calls = 0;
        TweenHandle t =
            Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = c.period, .label = "floor"},
                                [&] { ++calls; })
                .SetLoops(-1);
        // Twelve frames are 0.1 s, time enough for a timer at the 0.01 s floor to fire several
        // times.
        Step(12);
        EXPECT_EQ(t.IsActive(), c.runs);
        EXPECT_EQ(calls > 0, c.runs);
        t.Kill();
    }
    // The log is not cleared between cases, so this counts one line for each of the five refused
    // periods.
    EXPECT_EQ(Log::Count("a repeating timer needs a period of at least 0.01 s"), 5u);
}

TEST_F(TimeTest, ABacklogLongerThanTheCapIsSkippedAndTheTimerStaysOnItsGrid) {
    // A frame of 10 s (a stalled clock) leaves 1,000 passes of a 10 ms timer due: 16 of them
    // run, at their own due times, and the timer goes on from the grid point after the frame.
    const double period = 0.01;
    const double start = Time::time();
    std::vector<double> fired;
    TweenHandle t =
        Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = period, .label = "grid"}, [&] {
            fired.push_back(Time::time());
        }).SetLoops(-1);
    Engine::Frame(10.0);
    ASSERT_EQ(fired.size(), 16u);
    for (size_t k = 0; k < fired.size(); ++k) EXPECT_NEAR(fired[k], start + (k + 1) * period, 1e-9);
    EXPECT_EQ(Log::Count("a timer with a period of 0.01 s is 1000 passes behind"), 1u);
    fired.clear();
    Step(3);  // 25 ms
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], start + 1001 * period, 1e-9);
    EXPECT_NEAR(fired[1], start + 1002 * period, 1e-9);
    // Skipped passes count as completed loops: 1000 from the long frame plus the 2 just fired,
    // although the callback has run only 18 times. The next pass, 1003, is due at start + 10.03 s,
    // after the 25 ms stepped here.
    EXPECT_EQ(t.CompletedLoops(), 1002);
    // Normal frames never reach the cap, and the warning is not repeated.
    Engine::Frame(10.0);
    // The second long frame leaves a backlog over the cap again. The shorter text matches a
    // warning with whatever number of passes, so a count of 1 covers both frames.
    EXPECT_EQ(Log::Count("passes behind"), 1u);
}

// In 5 s a 10 ms timer has 500 passes due, so all 100 of its loops fall inside one frame. Sixteen
// of them run and the other 84 are only counted, yet the timer reaches its end, calls its
// completion callback once and leaves the list of tweens.
TEST_F(TimeTest, ACountedTimerWhoseBacklogIsSkippedStillCompletes) {
    int steps = 0, completions = 0;
    Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.01, .label = "counted"},
                        [&] { ++steps; })
        .SetLoops(100)
        .OnComplete([&] { ++completions; });
    Engine::Frame(5.0);
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TimeTest, AChainOfTweensStartedFromEachOthersEndIsBoundedPerFrame) {
    // A lap of almost no length that starts the next lap when it ends: every lap is due at
    // once, and without a bound the first frame would never end.
    int laps = 0;
    // The lambda has to name itself to start the next lap, so it is held in a std::function and
    // captured by reference.
    std::function<void()> lap = [&] {
        ++laps;
        Tweens::Float({.clock = Clock::Game, .durationSeconds = 1e-9, .label = "lap"}, 0.f, 1.f,
                      [](float) {})
            .OnComplete(lap);
    };
    lap();
    Step();
    // This count includes the lap started by hand before the frame, so more than 1 means that at
    // least one further lap began within the frame.
    const int firstFrame = laps;
    EXPECT_GT(firstFrame, 1);
    EXPECT_LE(firstFrame, 18);
    Step();
    EXPECT_GT(laps, firstFrame);  // the chain goes on in the next frames
    EXPECT_LE(laps - firstFrame, 18);
    // Both frames run into the bound, but the message appears once.
    EXPECT_EQ(Log::Count("tweens started one from the end of another within one frame"), 1u);
    // A lap is still pending here, and its callback refers to local variables of this test.
    // Clearing the tweens drops it before those variables go out of scope.
    Tweens::Clear();
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Component>();
    bool gameDone = false, realDone = false, tweenDone = false, realTween = false;
    // The lambda takes a pointer parameter instead of capturing. Parameters are copied into the
    // coroutine's own frame, while captures stay in the lambda object, a temporary that is gone by
    // the time the routine resumes.
    owner->StartCoroutine(
        [](bool* done) -> Routine {
            co_await WaitForSeconds(Clock::Game, 0.5);
            *done = true;
        }(&gameDone),
        "gameWait");
    owner->StartCoroutine(
        [](bool* done) -> Routine {
            co_await WaitForSeconds(Clock::Real, 0.5);
            *done = true;
        }(&realDone),
        "realWait");
    Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.5, .label = "gameTimer"},
                        [&] { tweenDone = true; });
    Tweens::DelayedCall({.clock = Clock::Real, .periodSeconds = 0.5, .label = "realTimer"},
                        [&] { realTween = true; });
    Time::SetTimeScale(0.f);
    Step(120);
    EXPECT_FALSE(gameDone);
    EXPECT_FALSE(tweenDone);
    EXPECT_TRUE(realDone);
    EXPECT_TRUE(realTween);
    Time::SetTimeScale(1.f);
    // Half a second of game time is 60 frames. The extra frame keeps rounding from deciding
    // whether the 0.5 s waits are over.
    Step(61);
    EXPECT_TRUE(gameDone);
    EXPECT_TRUE(tweenDone);
}

TEST_F(TimeTest, RoutineWithoutWaitRunsAtOnceAndWaitsResumeInLaterFrames) {
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Component>();
    std::vector<int> log;
    owner->StartCoroutine(
        [](std::vector<int>* l) -> Routine {
            l->push_back(1);
            co_return;
        }(&log),
        "noWait");
    // No frame has been stepped yet: a routine runs inside StartCoroutine up to its first wait, or
    // to its end if it has none.
    EXPECT_EQ(log, std::vector<int>{1});

    auto child = [](std::vector<int>* l) -> Routine {
        l->push_back(3);
        co_await NextFrame();
        l->push_back(4);
    };
    owner->StartCoroutine(
        [](std::vector<int>* l, decltype(child) c) -> Routine {
            l->push_back(2);
            // Awaiting another routine runs it at once up to its own first wait, so 3 is logged
            // before StartCoroutine returns. When the child ends, the parent goes on in the same
            // frame, which is why 4 and 5 come from one step.
            co_await c(l);
            l->push_back(5);
            // A wait of zero seconds still gives up the rest of the frame, so 6 needs another
            // step.
            co_await WaitForSeconds(Clock::Game, 0);
            l->push_back(6);
        }(&log, child),
        "waits");
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
    Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TimeTest, RoutinesEndWithTheirOwnerAndReportExceptions) {
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Component>();
    int ticks = 0;
    owner->StartCoroutine(
        [](int* t) -> Routine {
            for (;;) {
                ++*t;
                co_await NextFrame();
            }
        }(&ticks),
        "ticker");
    Step(3);
    go->SetActive(false);
    // The count is taken after the owner is switched off, so whatever the earlier frames added
    // does not matter. Only a tick while inactive would change it.
    int frozen = ticks;
    Step(3);
    EXPECT_EQ(ticks, frozen);

    GameObject* go2 = GameObject::Create("thrower");
    auto* c2 = go2->AddComponent<Component>();
    c2->StartCoroutine(
        []() -> Routine {
            // Waiting a frame first makes the exception come from a resumed routine inside Step,
            // not from the StartCoroutine call. It must end up in the log with the routine's label
            // and its owner's name, and not escape into the frame loop.
            co_await NextFrame();
            throw std::runtime_error("boom");
        }(),
        "ieBoom");
    Step(2);
    EXPECT_TRUE(Log::Contains("routine 'ieBoom' on 'thrower' failed: boom"));
}

TEST_F(TimeTest, TweenReachesItsTargetWithEase) {
    float v = 0.f;
    bool completed = false;
    Tweens::Float({.clock = Clock::Game, .durationSeconds = 1.0, .label = "eased"}, 0.f, 10.f,
                  [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .OnComplete([&] { completed = true; });
    // With linear easing, 60 frames are half of the 1 s duration, so the value is halfway from 0
    // to 10.
    Step(60);
    EXPECT_NEAR(v, 5.f, 1e-3);
    Step(60);
    EXPECT_FLOAT_EQ(v, 10.f);
    EXPECT_TRUE(completed);
}

// The outer timer is due at 0.105 s, between frame 12 (0.1 s) and frame 13 (about 0.1083 s). The
// inner timer must count from 0.105, so it first fires at 0.305. Counted from the end of the
// frame, it would be over 3 ms late.
TEST_F(TimeTest, TimerCreatedInsideAFiringStartsAtTheDueTime) {
    // A nested timer keeps the grid even when the outer one fires between frames.
    std::vector<double> inner;
    Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.105, .label = "outer"}, [&] {
        Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.2, .label = "inner"}, [&] {
            inner.push_back(Time::time());
        }).SetLoops(-1);
    });
    Step(120);
    // One second holds four inner firings: 0.305, 0.505, 0.705 and 0.905 s.
    ASSERT_GE(inner.size(), 4u);
    for (size_t k = 0; k < inner.size(); ++k) EXPECT_NEAR(inner[k], 0.105 + 0.2 * (k + 1), 1e-9);
}
