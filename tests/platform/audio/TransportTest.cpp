// Pause, unpause, stop, one-shot ends and the listener's global pause, checked sample by
// sample against the clip positions, and the main thread's time() against what is heard.

#include "AudioTestSupport.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioPlayer.h"

namespace audiotest {
namespace {

class TransportTest : public AudioTest {};

TEST_F(TransportTest, PauseAndUnPauseKeepThePositionToTheFrame) {
    const int64_t n = 48000;
    AudioPlayer p;
    StartAt(p, RampClip(n), 100);
    EXPECT_TRUE(p.isPlaying(1099));
    p.Pause(1100);
    EXPECT_FALSE(p.isPlaying(3000));
    EXPECT_TRUE(p.isPaused());
    EXPECT_EQ(p.timeSamples(3000), 1000);
    p.UnPause(5000);
    EXPECT_EQ(p.timeSamples(6000), 2000);

    // Odd render sizes: the cut points must not matter.
    AudioEngine::StartCapture();
    for (int64_t done = 0; done < 8000; done += 333) AudioEngine::RenderOffline(333);
    const std::vector<float> out = AudioEngine::TakeCapture();
    for (int64_t f = 0; f < 8000; ++f) {
        float want = 0.f;
        if (f >= 100 && f < 1100) want = RampValue(f - 100, n);
        if (f >= 5000) want = RampValue(f - 5000 + 1000, n);
        ASSERT_EQ(L(out, f), want) << "frame " << f;
    }
}

TEST_F(TransportTest, StopEndAndClipChange) {
    const int64_t n = 1000;
    AudioPlayer p;
    StartAt(p, RampClip(n), 0);
    EXPECT_TRUE(p.isPlaying(999));
    EXPECT_FALSE(p.isPlaying(1000));  // a one-shot clip that ran out
    EXPECT_EQ(p.timeSamples(1500), 0);

    p.PlayFrom(0.01, 2000);  // 480 frames in
    p.Stop(2100);
    EXPECT_EQ(p.timeSamples(2200), 0);
    p.Play(3000);                  // from the start again
    p.SetClip(RampClip(n), 3200);  // another clip stops playback
    EXPECT_FALSE(p.isPlaying(3300));

    const std::vector<float> out = Render(4000);
    for (int64_t f = 0; f < 4000; ++f) {
        float want = 0.f;
        if (f < 1000) want = RampValue(f, n);
        if (f >= 2000 && f < 2100) want = RampValue(480 + f - 2000, n);
        if (f >= 3000 && f < 3200) want = RampValue(f - 3000, n);
        ASSERT_EQ(L(out, f), want) << "frame " << f;
    }
}

// Seek while playing and the set-time-then-play idiom of a beat joining the loop clock.
TEST_F(TransportTest, SetTimeSeeksOrSetsTheNextStart) {
    const int64_t n = 2400;
    AudioPlayer p;
    p.SetClip(RampClip(n));
    p.SetLoop(true, 0);
    p.SetTime(0.01, 0);  // stopped: the next start
    p.Play(0);
    p.SetTime(0.02, 500);  // playing: a seek
    p.SetTime(3.0, 700);   // past the end of a looping clip: wraps (144000 % 2400 = 0)
    const std::vector<float> out = Render(1000);
    for (int64_t f = 0; f < 1000; ++f) {
        float want = RampValue(480 + f, n);
        if (f >= 500) want = RampValue(960 + f - 500, n);
        if (f >= 700) want = RampValue(f - 700, n);
        ASSERT_EQ(L(out, f), want) << "frame " << f;
    }
}

// The listener pause holds every voice; after it the output is the unpaused output delayed
// by the length of the pause, so all voices stay in phase with each other.
TEST_F(TransportTest, ListenerPauseSilencesAndResumesInPhase) {
    auto scene = [](bool withPause) {
        AudioEngine::Init();
        auto a = std::make_unique<AudioPlayer>();
        auto b = std::make_unique<AudioPlayer>();
        StartAt(*a, RampClip(1000), 0, true);
        b->SetVolume(0.5f, 0);
        StartAt(*b, RampClip(777), 300, true);
        if (withPause) {
            AudioListener::SetPause(true, 2000);
            EXPECT_TRUE(AudioListener::pause());
            AudioListener::SetPause(false, 5000);
        }
        std::vector<float> out = Render(9000);
        std::vector<int64_t> positions{a->timeSamples(9000), b->timeSamples(9000)};
        return std::make_pair(out, positions);
    };
    const auto [ref, refPos] = scene(false);
    const auto [out, pos] = scene(true);
    for (int64_t f = 0; f < 9000; ++f) {
        const float want = f < 2000 ? L(ref, f) : (f < 5000 ? 0.f : L(ref, f - 3000));
        ASSERT_EQ(L(out, f), want) << "frame " << f;
    }
    EXPECT_EQ(pos[0], (9000 - 3000) % 1000);
    EXPECT_EQ(pos[1], (9000 - 300 - 3000) % 777);
}

TEST_F(TransportTest, DestroyedPlayerStopsItsVoice) {
    auto p = std::make_unique<AudioPlayer>();
    StartAt(*p, RampClip(1000), 0, true);
    const std::vector<float> before = Render(500);
    EXPECT_NE(L(before, 499), 0.f);
    p.reset();  // at event frame 0, clamped to its last command's frame
    const std::vector<float> after = Render(500);
    for (int64_t f = 0; f < 500; ++f) ASSERT_EQ(L(after, f), 0.f);
}

// Clip memory the mixer may still read stays alive until the mixer has passed the command
// that replaced it, and is then freed on the main thread.
TEST_F(TransportTest, ReplacedClipMemoryLivesUntilTheMixerIsDone) {
    AudioPlayer p;
    std::weak_ptr<const ClipSamples> first;
    {
        auto clip = RampClip(1000);
        first = clip->samples();
        StartAt(p, clip, 0, true);
    }
    p.SetClip(RampClip(500), 3000);  // the old clip is read until frame 3000
    p.Play(3000);
    Render(2048);
    EXPECT_FALSE(first.expired());
    Render(2048);
    EXPECT_TRUE(first.expired());
}

// More commands than the queue holds: the rest wait on the main thread and none is lost.
// (Commands beyond the queue's room in one render arrive late and skip ahead, in phase.)
TEST_F(TransportTest, BurstLargerThanTheQueueLosesNothing) {
    AudioEngine::Init({.commandCapacity = 64});
    std::vector<std::unique_ptr<AudioPlayer>> players;
    auto clip = RampClip(100000);
    for (int i = 0; i < 300; ++i) {
        players.push_back(std::make_unique<AudioPlayer>());
        players.back()->SetClip(clip);
        players.back()->SetVolume(0.001f, 0);
        players.back()->Play(10 * i + 3);
        players.back()->Stop(10 * i + 700);
    }
    const std::vector<float> out = Render(8000);
    EXPECT_NE(L(out, 1000), 0.f);
    for (int64_t f = 300 * 10 + 700; f < 8000; ++f) ASSERT_EQ(L(out, f), 0.f) << "frame " << f;
}

}  // namespace
}  // namespace audiotest
