// Passes of a loop on a grid of game time while a device plays: the mixer starts each pass
// on its frame by itself, so a main thread that falls behind (a long frame, a dragged
// window) costs no pass its head; the game's late call for a pass already playing changes
// nothing; a listener pause and a device re-base keep the phase; game time standing still
// ends the grids.

#include <map>

#include "AudioTestSupport.h"
#include "platform/engine/audio/AudioListener.h"

namespace audiotest {
namespace {

constexpr int64_t kLatency = 3000;  // frames; the grid's frame 0 is game time 0 + this
constexpr double kPass = 0.5;       // seconds
constexpr int64_t kPassFrames = 24000;
constexpr int kBuffer = 1024;

// Clips whose first frame is a click of a height that names them.
struct Clips {
    std::vector<std::shared_ptr<AudioClip>> list{ClickClip(kPassFrames, {{0, 0.25f}}),
                                                 ClickClip(kPassFrames, {{0, 0.5f}})};
};

class PassGridTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // A device the test drives itself: what the mixer renders for it, buffer by buffer.
        AudioEngine::AttachDevice(kLatency, 0);
    }
    void TearDown() override {
        AudioEngine::DetachDevice();
        AudioTest::TearDown();
    }
    // Renders the device's next buffers up to timeline frame `end`; clicks found -> height.
    void RenderTo(int64_t end) {
        std::vector<float> buffer(2 * kBuffer);
        while (rendered_ < end) {
            AudioEngine::RenderDevice(buffer.data(), kBuffer);
            for (int i = 0; i < kBuffer; ++i) {
                if (buffer[2 * i] != 0.f) clicks_[rendered_ + i] = buffer[2 * i];
            }
            rendered_ += kBuffer;
        }
    }
    PassDef Pass(const Clips& c, int index, double start) const {
        return {.clips = c.list, .index = index, .passStartSeconds = start, .passSeconds = kPass};
    }

    int64_t rendered_ = 0;
    std::map<int64_t, float> clicks_;
};

TEST_F(PassGridTest, PassesStartOnTheirFramesWithoutTheGamesCalls) {
    Clips c;
    AudioPlayer p;
    p.PlayPass(Pass(c, 1, 0.0), kLatency);
    RenderTo(kLatency + 6 * kPassFrames + 10);  // the main thread sends nothing meanwhile

    std::map<int64_t, float> expected;
    for (int k = 0; k <= 6; ++k) expected[kLatency + k * kPassFrames] = k % 2 ? 0.25f : 0.5f;
    EXPECT_EQ(clicks_, expected);
    // The player's model follows the grid too: 100 frames into the fourth pass, clip 0.
    EXPECT_TRUE(p.isPlaying(kLatency + 3 * kPassFrames + 100));
    EXPECT_EQ(p.timeSamples(kLatency + 3 * kPassFrames + 100), 100);
}

TEST_F(PassGridTest, ALateCallForAPassAlreadyPlayingChangesNothing) {
    Clips c;
    AudioPlayer p;
    p.PlayPass(Pass(c, 0, 0.0), kLatency);
    RenderTo(kLatency + 2 * kPassFrames + 5000);
    // The game catches up: its timer calls for passes 1 and 2 arrive after their frames.
    p.PlayPass(Pass(c, 1, kPass), kLatency + kPassFrames);
    p.PlayPass(Pass(c, 0, 2 * kPass), kLatency + 2 * kPassFrames);
    RenderTo(kLatency + 4 * kPassFrames + 10);

    std::map<int64_t, float> expected;
    for (int k = 0; k <= 4; ++k) expected[kLatency + k * kPassFrames] = k % 2 ? 0.5f : 0.25f;
    EXPECT_EQ(clicks_, expected);
}

TEST_F(PassGridTest, AnotherCallEndsTheGrid) {
    Clips c;
    AudioPlayer p;
    p.PlayPass(Pass(c, 0, 0.0), kLatency);
    p.Pause(kLatency + 1000);  // a mute
    RenderTo(kLatency + 3 * kPassFrames);
    EXPECT_EQ(clicks_.size(), 1u) << "a paused voice started a pass on its own";
    EXPECT_FALSE(p.isPlaying(kLatency + 2 * kPassFrames + 10));
}

TEST_F(PassGridTest, AListenerPauseHoldsThePassesInPhase) {
    Clips c;
    AudioPlayer p;
    p.PlayPass(Pass(c, 0, 0.0), kLatency);
    const int64_t held = 7777;
    AudioEngine::SetListenerPause(true, kLatency + 10000);
    AudioEngine::SetListenerPause(false, kLatency + 10000 + held);
    RenderTo(kLatency + 3 * kPassFrames + held + 10);

    std::map<int64_t, float> expected;
    expected[kLatency] = 0.25f;
    for (int k = 1; k <= 3; ++k) expected[kLatency + k * kPassFrames + held] = k % 2 ? 0.5f : 0.25f;
    EXPECT_EQ(clicks_, expected);
    EXPECT_EQ(p.timeSamples(kLatency + kPassFrames + held + 40), 40);
}

TEST_F(PassGridTest, GameTimeStandingStillEndsTheGrids) {
    // A popup stops game time but not the listener: the game's timers stop, so must the
    // passes they no longer agree with; the pass playing plays out.
    Clips c;
    AudioPlayer p;
    p.PlayPass(Pass(c, 0, 0.0), kLatency);
    Time::AdvanceFrame(0.2);
    Time::SetTimeScale(0.f);
    Time::AdvanceFrame(0.2);
    AudioEngine::Update();  // the frame's audio upkeep
    RenderTo(kLatency + 3 * kPassFrames);
    EXPECT_EQ(clicks_, (std::map<int64_t, float>{{kLatency, 0.25f}}));
    EXPECT_TRUE(p.isPlaying(kLatency + kPassFrames - 1));
    EXPECT_FALSE(p.isPlaying(kLatency + kPassFrames + 10));
}

TEST_F(PassGridTest, ADeviceThatSkipsAheadStaysOnTheGrid) {
    Clips c;
    AudioPlayer p;
    p.PlayPass(Pass(c, 0, 0.0), kLatency);
    RenderTo(kLatency + 100);
    // The device stalled; on its return it skips 2.5 passes instead of playing them late.
    const int64_t to = kLatency + 5 * kPassFrames / 2;
    AudioEngine::SkipDeviceTo(to);
    std::vector<float> buffer(2 * kBuffer);
    AudioEngine::RenderDevice(buffer.data(), kBuffer);
    EXPECT_EQ(AudioEngine::renderedFrame(), to + kBuffer);
    for (int i = 0; i < kBuffer; ++i) ASSERT_EQ(buffer[2 * i], 0.f) << "the backlog played";
    rendered_ = to + kBuffer;
    RenderTo(kLatency + 4 * kPassFrames + 10);

    std::map<int64_t, float> expected{
        {kLatency, 0.25f}, {kLatency + 3 * kPassFrames, 0.5f}, {kLatency + 4 * kPassFrames, 0.25f}};
    EXPECT_EQ(clicks_, expected);
}

TEST_F(PassGridTest, OfflineEveryPassIsTheGamesOwnCall) {
    AudioEngine::DetachDevice();
    Clips c;
    AudioPlayer p;
    p.PlayPass(Pass(c, 0, 0.0), 0);
    const std::vector<float> out = Render(3 * kPassFrames);
    int heard = 0;
    for (int64_t i = 0; i < 3 * kPassFrames; ++i) heard += L(out, i) != 0.f;
    EXPECT_EQ(heard, 1) << "offline, the mixer started a pass the game did not ask for";
}

}  // namespace
}  // namespace audiotest
