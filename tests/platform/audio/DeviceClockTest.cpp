// The window's clock read from the audio device: smooth and monotonic in steady play, with
// the device however its rate differs from the wall clock, caught up after a long frame, on
// the wall clock while the device does not call back, and re-based when it does again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/audio/DeviceClock.h"

namespace {

using engine::DeviceClock;
using engine::DeviceReading;

constexpr int kBuffer = 1024;
constexpr double kFrame = 1.0 / 60.0;

// A device whose clock runs `rate` times the wall clock and calls back once a buffer, as the
// engine's device publishes it: the frame after each render and the wall time of it.
struct FakeDevice {
    double rate = 1.0;
    double lastCall = 0.0;
    DeviceReading last{kBuffer, 0.0};  // at open it counts as having rendered one buffer
    bool running = true;
    int64_t skipTo = INT64_MIN;

    double period() const { return kBuffer / (48000.0 * rate); }
    // Every callback due by wall time `wall`.
    DeviceReading Until(double wall) {
        while (running && lastCall + period() <= wall) {
            lastCall += period();
            if (skipTo != INT64_MIN) last.renderedFrame = std::max(last.renderedFrame, skipTo);
            skipTo = INT64_MIN;
            last.renderedFrame += kBuffer;
            last.callbackSeconds = lastCall;
        }
        return last;
    }
    void Stop() { running = false; }
    void Resume(double wall) {
        running = true;
        lastCall = wall - period();
    }
};

// The frame loop at 60 Hz on the clock of a fake device.
struct Session {
    explicit Session(double rate = 1.0) : device{.rate = rate} { clock.Reset(0.0, 0.0, kBuffer); }

    // Frames until wall time `until`; a skip asked for reaches the device's next render.
    std::vector<DeviceClock::Step> RunUntil(double until) {
        std::vector<DeviceClock::Step> steps;
        while (wall + kFrame <= until + 1e-9) {
            wall += kFrame;
            steps.push_back(clock.Advance(wall, device.Until(wall)));
            if (steps.back().skipTo != INT64_MIN) device.skipTo = steps.back().skipTo;
        }
        return steps;
    }

    FakeDevice device;
    DeviceClock clock;
    double wall = 0.0;
};

TEST(DeviceClock, SteadyPlayFollowsADeviceThatRunsFastOrSlowSmoothly) {
    for (double rate : {0.995, 0.9999, 1.003, 1.016}) {
        SCOPED_TRACE(rate);
        Session g(rate);
        const auto steps = g.RunUntil(120.0);
        for (size_t i = 0; i < steps.size(); ++i) {
            ASSERT_GE(steps[i].delta, 0.0);
            ASSERT_EQ(steps[i].skipTo, INT64_MIN);
            // No stutter: once settled, each frame moves by the wall's delta within a few
            // percent.
            if (i > 120) {
                ASSERT_NEAR(steps[i].delta, kFrame, 0.05 * kFrame) << "frame " << i;
            }
        }
        // Within a buffer of the device after two minutes, however its rate differs.
        EXPECT_LT(std::fabs(g.clock.lastError()), kBuffer / 48000.0);
        EXPECT_NEAR(g.clock.clockSeconds(), 120.0 * rate, kBuffer / 48000.0);
    }
}

TEST(DeviceClock, ALongFrameCatchesUpWithWhatTheDevicePlayed) {
    for (double hitch : {0.3, 2.0, 30.0}) {
        SCOPED_TRACE(hitch);
        Session g(1.003);
        g.RunUntil(10.0);
        const double before = g.clock.clockSeconds();
        g.wall += hitch;
        const DeviceClock::Step step = g.clock.Advance(g.wall, g.device.Until(g.wall));
        EXPECT_NEAR(step.delta, hitch * 1.003, 0.03);
        EXPECT_LT(std::fabs(g.clock.lastError()), kBuffer / 48000.0);
        EXPECT_GT(g.clock.clockSeconds(), before + hitch);
    }
}

TEST(DeviceClock, ALongFrameInWhichTheDeviceWasHeldUpFollowsTheDeviceNotTheWall) {
    // A loaded machine: the main thread stalls for 2.5 s and the device's thread, held up
    // for half a second of it, plays only 2 s. The clock goes where the device is, and asks for no
    // skip: the device is ahead of the clock, not behind it.
    Session g;
    g.RunUntil(10.0);
    const double before = g.clock.clockSeconds();
    g.device.Stop();
    g.wall += 0.5;
    g.device.Until(g.wall);
    g.device.Resume(g.wall);
    g.wall += 2.0;
    const DeviceClock::Step step = g.clock.Advance(g.wall, g.device.Until(g.wall));
    EXPECT_EQ(step.skipTo, INT64_MIN);
    EXPECT_NEAR(g.clock.clockSeconds(), before + 2.0, 0.03);
    EXPECT_LT(std::fabs(g.clock.lastError()), kBuffer / 48000.0);
}

TEST(DeviceClock, ADeviceThatStopsLeavesTheGameOnTheWallClockThenReBases) {
    Session g;
    g.RunUntil(10.0);
    g.device.Stop();
    auto steps = g.RunUntil(14.0);
    g.device.Resume(g.wall);
    for (const auto& s : g.RunUntil(20.0)) steps.push_back(s);
    int stops = 0, resumes = 0, skips = 0;
    for (const auto& s : steps) {
        ASSERT_GE(s.delta, 0.0);
        ASSERT_LE(s.delta, DeviceClock::kMaxWallStep + 1e-9);
        stops += s.stopped;
        resumes += s.resumed;
        skips += s.skipTo != INT64_MIN;
    }
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_GE(skips, 1);
    // The game ran on through the stop (held only until the stop was plain), and the
    // device was sent on to the game's time, not left to play four seconds of backlog.
    EXPECT_NEAR(g.clock.clockSeconds(), 20.0, 2 * DeviceClock::kStallSeconds);
    EXPECT_NEAR(g.device.last.renderedFrame / 48000.0, g.clock.clockSeconds(), 0.05);
    EXPECT_LT(std::fabs(g.clock.lastError()), 0.03);
}

TEST(DeviceClock, ASuspendedMachineResumesWhereItStopped) {
    // The machine sleeps for an hour, the device and the game with it.
    Session g;
    g.RunUntil(5.0);
    const double before = g.clock.clockSeconds();
    g.device.Stop();
    g.wall += 3600.0;
    const DeviceClock::Step woke = g.clock.Advance(g.wall, g.device.Until(g.wall));
    EXPECT_LE(woke.delta, DeviceClock::kMaxWallStep);
    EXPECT_EQ(woke.skipTo, INT64_MIN) << "the device is where the game is: nothing to skip";
    g.device.Resume(g.wall);
    for (const auto& s : g.RunUntil(g.wall + 1.0)) {
        EXPECT_EQ(s.skipTo, INT64_MIN) << "nothing to skip: the device did not fall behind";
        EXPECT_LE(s.delta, 0.05);
    }
    EXPECT_NEAR(g.clock.clockSeconds(), before + 1.0, 0.15);
}

}  // namespace
