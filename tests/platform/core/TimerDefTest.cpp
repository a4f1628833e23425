// Every timer, tween and wait names its clock at the call, and its label names it in the log.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A definition that leaves out its clock or its label does not compile: no call gets a clock
// it did not ask for. (The complete case keeps the other two from passing vacuously.)
template <class D>
concept BuildsWithoutClock = requires {
    D{.label = "t"};
};
// The requires expression turns an initialiser that does not compile into false instead of an
// error. This works only because D is a template parameter; with a concrete type the bad
// initialiser would stop the build.
template <class D>
concept BuildsWithoutLabel = requires {
    D{.clock = Clock::Game};
};
// The period or duration is left out here, so these checks also need a definition to be valid
// without one.
template <class D>
concept BuildsWithClockAndLabel = requires {
    D{.clock = Clock::Real, .label = "t"};
};
static_assert(!BuildsWithoutClock<TimerDef> && !BuildsWithoutLabel<TimerDef> &&
              BuildsWithClockAndLabel<TimerDef>);
static_assert(!BuildsWithoutClock<TweenDef> && !BuildsWithoutLabel<TweenDef> &&
              BuildsWithClockAndLabel<TweenDef>);

using TimerDefTest = EngineTest;

// One tween of each kind the engine makes, from a definition.
struct Kind {
    // Serves both as the label of the tween and as the name shown when a case fails.
    const char* name;
    // Kinds that animate a plain value instead of an object ignore the transform.
    std::function<TweenHandle(const TweenDef&, Transform*)> make;
};

std::vector<Kind> Kinds() {
    return {
        {"DelayedCall",
         [](const TweenDef& d, Transform*) {
             // A delayed call takes a timer definition, so the tween's duration is passed on as
             // the period. One pass of 0.5 s then ends when a 0.5 s tween would, and the same
             // expectations fit all the kinds.
             return Tweens::DelayedCall(
                 {.clock = d.clock, .periodSeconds = d.durationSeconds, .label = d.label}, [] {});
         }},
        {"Float",
         [](const TweenDef& d, Transform*) { return Tweens::Float(d, 0.f, 1.f, [](float) {}); }},
        {"To",
         [](const TweenDef& d, Transform*) {
             return Tweens::To(
                 d, [] { return 0.f; }, [](float) {}, 1.f);
         }},
        {"ToVec3",
         [](const TweenDef& d, Transform*) {
             return Tweens::ToVec3(
                 d, [] { return Vec3{}; }, [](Vec3) {}, {1, 1, 1});
         }},
        {"ToColor",
         [](const TweenDef& d, Transform*) {
             return Tweens::ToColor(
                 d, [] { return Color::White(); }, [](Color) {}, Color{1, 0, 0, 1});
         }},
        {"Move",
         [](const TweenDef& d, Transform* t) {
             return Tweens::Move(d, t, {5, 0, 0});
         }},
        {"LocalMove",
         [](const TweenDef& d, Transform* t) {
             return Tweens::LocalMove(d, t, {5, 0, 0});
         }},
        {"Scale",
         [](const TweenDef& d, Transform* t) {
             return Tweens::Scale(d, t, {2, 2, 2});
         }},
        {"Rotate", [](const TweenDef& d, Transform* t) { return Tweens::Rotate(d, t, 90.f); }},
    };
}

}  // namespace

TEST_F(TimerDefTest, EveryKindOfTweenRunsOnTheClockItsDefinitionNames) {
    // Time scale 0: game time stands still, real time runs. A half-second tween on real time
    // is over after a second; one on game time has not begun.
    for (const Kind& k : Kinds()) {
        for (Clock clock : {Clock::Game, Clock::Real}) {
            SCOPED_TRACE(std::string(k.name) +
                         (clock == Clock::Game ? " on game time" : " on real time"));
            // Each round gets a fresh target, so the end position or scale left by one tween is
            // not where the next begins.
            GameObject* go = GameObject::Create("target");
            // The scale is set before the tween is made, so a tween on game time has no frame in
            // which to move.
            Time::SetTimeScale(0.f);
            TweenHandle h =
                k.make({.clock = clock, .durationSeconds = 0.5, .label = k.name}, go->transform());
            Step(120);
            EXPECT_EQ(h.IsActive(), clock == Clock::Game);
            // The handle is still asked after a real-time tween has ended, and must then report
            // the one loop it finished.
            EXPECT_EQ(h.CompletedLoops(), clock == Clock::Game ? 0 : 1);
            // The game-time tween is still alive here. It is killed before time runs again and
            // before its target is destroyed, so it cannot touch the target in the step below. For
            // the finished real-time tween the call does nothing.
            h.Kill();
            Time::SetTimeScale(1.f);
            GameObject::Destroy(go);
            // Destroy only queues the object, and this frame carries the removal out before the
            // next round.
            Step();
        }
    }
}

TEST_F(TimerDefTest, AFailingCallbackIsLoggedWithItsTweensLabelAndWhichCallbackFailed) {
    auto boom = [] { throw std::runtime_error("boom"); };
    struct Case {
        const char* line;
        std::function<TweenHandle()> make;
    };
    const Case cases[] = {
        {"tween 'fadeIn' start callback failed: boom",
         [&] {
             // The start value comes from the getter, so an exception thrown there is reported as
             // a failure of the start callback.
             return Tweens::To(
                 {.clock = Clock::Game, .durationSeconds = 0.5, .label = "fadeIn"},
                 [&]() -> float {
                     boom();
                     return 0.f;
                 },
                 [](float) {}, 1.f);
         }},
        {"tween 'beatLoop' step callback failed: boom",
         [&] {
             // A pass of a timer is a step, so the function given to a delayed call is named as
             // the step callback in the log.
             return Tweens::DelayedCall(
                 {.clock = Clock::Game, .periodSeconds = 0.1, .label = "beatLoop"}, boom);
         }},
        {"tween 'ringFill' update callback failed: boom",
         [&] {
             return Tweens::Float(
                        {.clock = Clock::Real, .durationSeconds = 0.5, .label = "ringFill"}, 0.f,
                        1.f, [](float) {})
                 .OnUpdate(boom);
         }},
        {"tween 'drain' complete callback failed: boom",
         [&] {
             return Tweens::Float({.clock = Clock::Game, .durationSeconds = 0.1, .label = "drain"},
                                  0.f, 1.f, [](float) {})
                 .OnComplete(boom);
         }},
        {"tween 'despawn' kill callback failed: boom",
         [&] {
             // The kill callback runs during Kill, inside this function and outside the try-less
             // loop's frames. Its exception has to be caught there, or it would leave the function
             // and fail the test.
             TweenHandle h =
                 Tweens::DelayedCall(
                     {.clock = Clock::Real, .periodSeconds = 1.0, .label = "despawn"}, [] {})
                     .OnKill(boom);
             h.Kill();
             return h;
         }},
        {"tween 'odd' step callback failed with an unknown exception",
         [] {
             // An int is not a std::exception and has no message to print, so this case expects
             // the line without one.
             return Tweens::DelayedCall(
                 {.clock = Clock::Game, .periodSeconds = 0.1, .label = "odd"}, [] { throw 7; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.make();
        // Thirty frames are 0.25 s. That covers the first updates and everything due at 0.1 s. The
        // 0.5 s tweens do not reach their end, but they fail on starting or updating, so they need
        // not.
        Step(30);
        EXPECT_TRUE(Log::Contains(c.line));
    }
}

TEST_F(TimerDefTest, ARepeatingTimerWhoseCallbackFailsGoesOnOnItsGrid) {
    int calls = 0;
    Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.1, .label = "flaky"}, [&] {
        // The call is counted before it throws, so the failed pass is one of the five. A timer
        // stopped by the exception would leave the count at 1.
        if (++calls == 1) throw std::runtime_error("first pass");
    }).SetLoops(-1);
    Step(61);  // 0.508 s: passes at 0.1 ... 0.5
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(Log::Count("tween 'flaky' step callback failed: first pass"), 1u);
}

TEST_F(TimerDefTest, ARefusedPeriodAndASkippedBacklogNameTheTimer) {
    // The refusal is checked with no frame stepped in between, so it must be logged while the
    // timer is being set up and not when it first comes due.
    Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = 0.001, .label = "tooFast"}, [] {
    }).SetLoops(-1);
    EXPECT_TRUE(
        Log::Contains("a repeating timer needs a period of at least 0.01 s (got 0.001); 'tooFast' "
                      "is not started"));
    Tweens::DelayedCall({.clock = Clock::Real, .periodSeconds = 0.01, .label = "stalled"}, [] {
    }).SetLoops(-1);
    // A single frame of 1 s holds 100 passes of 10 ms. Sixteen run, and the warning has to give
    // both numbers as well as the label.
    Engine::Frame(1.0);
    EXPECT_TRUE(
        Log::Contains("a timer with a period of 0.01 s is 100 passes behind: 'stalled' ran 16"));
}

TEST_F(TimerDefTest, AFailingMainThreadTimerIsLoggedWithItsLabel) {
    MainThreadQueue::PostAfter(
        {.clock = Clock::Real, .periodSeconds = 0.05, .label = "remoteFetch"},
        [] { throw std::runtime_error("no answer"); });
    // A plain post carries no definition and so no label, and its failure is logged under a
    // general name.
    MainThreadQueue::Post([] { throw std::runtime_error("plain"); });
    // Twelve frames are 0.1 s, past the 0.05 s delay. Both callbacks throw, and both lines must
    // appear, so one failure may not keep the other callback from running.
    Step(12);
    EXPECT_EQ(Log::Count("main-thread timer 'remoteFetch' failed: no answer"), 1u);
    EXPECT_EQ(Log::Count("main-thread callback failed: plain"), 1u);
}

// The call runs in a child process that is expected to die, with the given text in its error
// output. The test process itself goes on.
TEST(TimerDefDeathTest, TheMainThreadQueueRefusesAGameTimeDelay) {
    // Game time is the main thread's; a delay on it is a tween.
    EXPECT_DEATH(MainThreadQueue::PostAfter(
                     {.clock = Clock::Game, .periodSeconds = 1.0, .label = "wrong"}, [] {}),
                 "real time only");
}
