// Beats in phase to the sample: joining a running loop, long runs without drift, commands
// stamped with a timer's due time, restarts and loop seams.

#include "AudioTestSupport.h"
#include "platform/engine/audio/AudioPlayer.h"

namespace audiotest {
namespace {

constexpr int64_t kStep = 24000;  // one step of 0.5 s (120 BPM)

class BeatSyncTest : public AudioTest {};

struct JoinCase {
    const char* name;
    int64_t joinFrame;   // when the second beat starts
    int64_t joinOffset;  // where in its clip it starts (the loop clock's offset)
};

// The loop clip clicks at frame 0 of each pass; the joining clip clicks at 0 and marks 1000.
// Over ten minutes every click must land on the exact expected frame, with both beats summed.
TEST_F(BeatSyncTest, JoiningBeatStaysInPhaseForTenMinutes) {
    const JoinCase cases[] = {
        {"at a step boundary", 3 * kStep, 0},
        {"inside the step", 5 * kStep + 7777, 7777},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioEngine::Init();
        auto loop = ClickClip(kStep, {{0, 0.25f}});
        auto joiner = ClickClip(kStep, {{0, 0.125f}, {1000, 0.0625f}});
        AudioPlayer a, b;
        StartAt(a, loop, 0, true);
        b.SetClip(joiner);
        b.SetLoop(true, 0);
        b.PlayFrom(static_cast<double>(c.joinOffset) / AudioEngine::kSampleRate, c.joinFrame);

        const int64_t total = 600 * AudioEngine::kSampleRate;
        const int64_t chunk = 48000 * 20;
        int64_t mismatches = 0;
        int64_t firstBad = -1;
        AudioEngine::StartCapture();
        for (int64_t at = 0; at < total; at += chunk) {
            AudioEngine::RenderOffline(chunk);
            const std::vector<float> out = AudioEngine::TakeCapture();
            for (int64_t i = 0; i < chunk; ++i) {
                const int64_t f = at + i;
                const bool joined = f >= c.joinFrame;
                float want = 0.f;
                if (f % kStep == 0) want += 0.25f + (joined ? 0.125f : 0.f);
                if (joined && f % kStep == 1000) want += 0.0625f;
                if (L(out, i) != want || out[2 * i + 1] != want) {
                    if (firstBad < 0) firstBad = f;
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "first wrong frame " << firstBad;
        // The main thread's positions agree with what was heard.
        EXPECT_EQ(a.timeSamples(total), total % kStep);
        EXPECT_EQ(b.timeSamples(total), total % kStep);
    }
}

// A beat started from inside a timer callback lands on the timer's due time, not on the
// frame in which the timer fired.
TEST_F(BeatSyncTest, CommandInsideTimerLandsOnDueTime) {
    auto click = ClickClip(1000, {{0, 0.5f}});
    AudioPlayer p;
    p.SetClip(click);
    const double due = 0.123456;  // seconds of game time, inside the 15th step of 1/120 s
    AudioEngine::StartCapture();
    bool fired = false;
    for (int frame = 0; frame < 30; ++frame) {
        Time::AdvanceFrame(1.0 / 120.0);
        if (!fired && Time::frameTime() >= due) {
            Time::ScopedEventTime event(due);  // what the timer dispatch does
            p.Play();
            fired = true;
        }
        AudioEngine::RenderOfflineTo(AudioEngine::FrameAtUnscaled(Time::unscaledTime()));
    }
    const std::vector<float> heard = AudioEngine::TakeCapture();
    const int64_t expected = std::llround(due * 48000);
    ASSERT_EQ(static_cast<int64_t>(heard.size()), 2 * 30 * 400);
    for (int64_t i = 0; i < 30 * 400; ++i) {
        ASSERT_EQ(L(heard, i), i == expected ? 0.5f : 0.f) << "frame " << i;
    }
}

// Restarting a playing source: the old sound ends on the very frame the new start begins.
// Looping wraps exactly: the frame after the clip's last is its first.
TEST_F(BeatSyncTest, RestartHasNoOverlapOrGapAndLoopSeamIsExact) {
    const int64_t n = 700;
    AudioPlayer p;
    StartAt(p, RampClip(n), 10, true);
    p.Play(1234);  // restart from the beginning
    const std::vector<float> out = Render(4000);
    for (int64_t f = 0; f < 4000; ++f) {
        float want = 0.f;
        if (f >= 10 && f < 1234) want = RampValue((f - 10) % n, n);
        if (f >= 1234) want = RampValue((f - 1234) % n, n);
        ASSERT_EQ(L(out, f), want) << "frame " << f;
    }
    EXPECT_EQ(p.timeSamples(4000), (4000 - 1234) % n);
}

// A command that reaches the mixer after its frame was rendered starts at the first frame
// rendered, skipped ahead by its lateness, so it is still in phase.
TEST_F(BeatSyncTest, LateStartSkipsAheadToKeepPhase) {
    const int64_t n = 5000;
    AudioPlayer p;
    p.SetClip(RampClip(n));
    Render(3000);
    p.Play(2000);  // 1000 frames late
    const std::vector<float> out = Render(2000);
    for (int64_t i = 0; i < 2000; ++i)
        ASSERT_EQ(L(out, i), RampValue(1000 + i, n)) << "frame " << 3000 + i;
    EXPECT_EQ(p.timeSamples(5000), 3000);
}

}  // namespace
}  // namespace audiotest
