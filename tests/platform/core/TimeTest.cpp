// Clocks, timers, tweens and routines: the timing every later part leans on.

#include <cmath>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

using TimeTest = EngineTest;

// Each test steps the engine by whole frames of 1/120 s, so 120 frames make one second, and then
// checks which callbacks or coroutines have run and what time they saw. Timers and tweens come
// from Tweens and are controlled through a TweenHandle. Routines are started on a component of an
// owner object and advance with the frames. Callbacks write into locals of the test, which are
// compared after the stepping.
TEST_F(TimeTest, RepeatingTimerFiresOnItsGridWithoutDrift) {
    // A period that is not a whole number of steps: firings land between frames, and each
    // one must still see its exact due time.
    const double period = 0.3;
    // Moves the clock off 0 (7 / 120 s), so the expected times have to be measured from start.
    Step(7);
    const double start = Time::time();
    std::vector<double> fired;
    TweenHandle t = Tweens::DelayedCall(period, [&] { fired.push_back(Time::time()); }).SetLoops(-1);
    Step(120 * 600);  // ten minutes of frames
    // 600 s / 0.3 s = 2000, so the last firing falls due right at the end of the stepping. The
    // expected times are multiplied out from start, not summed, so an error that grew with each
    // firing would break the 1e-9 bound.
    ASSERT_EQ(fired.size(), 2000u);
    for (size_t k = 0; k < fired.size(); ++k)
        ASSERT_NEAR(fired[k], start + (k + 1) * period, 1e-9) << "firing " << k + 1;
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TimeTest, TimerKilledInsideItsOwnCallbackStops) {
    int calls = 0;
    // Declared before the timer is made because the callback captures the handle by reference and
    // kills through it.
    TweenHandle t;
    t = Tweens::DelayedCall(0.1, [&] {
            ++calls;
            t.Kill();
        }).SetLoops(-1);
    // One second holds about ten periods of 0.1 s, so a kill that came too late would show as more
    // than one call.
    Step(120);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // killing a dead timer does nothing
}

TEST_F(TimeTest, RepeatingTimerWithoutPeriodIsRefused) {
    int calls = 0;
    // With a period of 0 each repeat would be due at the same instant. The timer is refused as a
    // whole: no call, a dead handle and a message in the log.
    TweenHandle t = Tweens::DelayedCall(0.0, [&] { ++calls; }).SetLoops(-1);
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(Log::Contains("a repeating timer needs a period above 0"));
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Component>();
    bool gameDone = false, realDone = false, tweenDone = false, realTween = false;
    // The flag goes in as a parameter, not a capture: parameters are copied into the coroutine
    // frame, while the closure is a temporary that is gone before the routine resumes.
    owner->StartCoroutine([](bool* done) -> Routine {
        co_await WaitForSeconds(0.5);
        *done = true;
    }(&gameDone));
    owner->StartCoroutine([](bool* done) -> Routine {
        co_await WaitForSecondsRealtime(0.5);
        *done = true;
    }(&realDone));
    Tweens::DelayedCall(0.5, [&] { tweenDone = true; });
    Tweens::DelayedCall(0.5, [&] { realTween = true; }, /*ignoreTimeScale=*/true);
    Time::SetTimeScale(0.f);
    Step(120);
    EXPECT_FALSE(gameDone);
    EXPECT_FALSE(tweenDone);
    EXPECT_TRUE(realDone);
    EXPECT_TRUE(realTween);
    Time::SetTimeScale(1.f);
    // The frozen second added nothing to the game waits, so they still need their full 0.5 s; 61
    // frames are about 0.508 s.
    Step(61);
    EXPECT_TRUE(gameDone);
    EXPECT_TRUE(tweenDone);
}

TEST_F(TimeTest, RoutineWithoutWaitRunsAtOnceAndWaitsResumeInLaterFrames) {
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Component>();
    std::vector<int> log;
    owner->StartCoroutine([](std::vector<int>* l) -> Routine {
        l->push_back(1);
        co_return;
    }(&log));
    EXPECT_EQ(log, std::vector<int>{1});

    auto child = [](std::vector<int>* l) -> Routine {
        l->push_back(3);
        co_await NextFrame();
        l->push_back(4);
    };
    owner->StartCoroutine([](std::vector<int>* l, decltype(child) c) -> Routine {
        l->push_back(2);
        // The child runs at once up to its own wait, which gives 3 before any frame. When it ends,
        // the parent goes on in the same frame, so one step adds both 4 and 5.
        co_await c(l);
        l->push_back(5);
        // A wait of 0 seconds still suspends until the next frame, so 6 needs a second step.
        co_await WaitForSeconds(0);
        l->push_back(6);
    }(&log, child));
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
    // The loop has no end of its own; deactivating the owner is what stops it.
    owner->StartCoroutine([](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    }(&ticks));
    Step(3);
    go->SetActive(false);
    int frozen = ticks;
    Step(3);
    EXPECT_EQ(ticks, frozen);

    GameObject* go2 = GameObject::Create("thrower");
    auto* c2 = go2->AddComponent<Component>();
    c2->StartCoroutine([]() -> Routine {
        // Waiting first makes the throw happen inside a later frame. The exception does not leave
        // Step but ends up in the log, with the routine's given name and its object's name.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }(), "ieBoom");
    Step(2);
    EXPECT_TRUE(Log::Contains("routine 'ieBoom' on 'thrower' failed: boom"));
}

TEST_F(TimeTest, TweenReachesItsTargetWithEase) {
    float v = 0.f;
    bool completed = false;
    Tweens::Float(0.f, 10.f, 1.0, [&](float x) { v = x; }).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Step(60);
    // Halfway through a linear second, 60 of 120 frames, the value is half of 10.
    EXPECT_NEAR(v, 5.f, 1e-3);
    Step(60);
    EXPECT_FLOAT_EQ(v, 10.f);
    EXPECT_TRUE(completed);
}

TEST_F(TimeTest, TimerCreatedInsideAFiringStartsAtTheDueTime) {
    // A nested timer keeps the grid even when the outer one fires between frames.
    std::vector<double> inner;
    // Due at 12.6 frames, so it fires during frame 13, at about 0.1083 s by the frame clock.
    Tweens::DelayedCall(0.105, [&] {
        Tweens::DelayedCall(0.2, [&] { inner.push_back(Time::time()); }).SetLoops(-1);
    });
    Step(120);
    ASSERT_GE(inner.size(), 4u);
    // Counting from the due time gives 0.305, 0.505, 0.705 and 0.905. Counting from the frame's
    // end would be off by about 0.003 s, far beyond the tolerance. The times are absolute, so the
    // clock must read 0 when the test begins.
    for (size_t k = 0; k < inner.size(); ++k) EXPECT_NEAR(inner[k], 0.105 + 0.2 * (k + 1), 1e-9);
}
