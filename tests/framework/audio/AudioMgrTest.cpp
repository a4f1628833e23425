// The framework's sounds and the mixer switches, in the booted game: overlapping plays through
// the pool, exclusive plays that restart, the saved music switch from the first frame of the
// audio manager, the volume floor, and one home track at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/audio/AudioMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/Time.h"
#include "support/GameSession.h"

using namespace session;
using namespace BeatFramework;

namespace {

AudioMgr& Audio() {
    return *Root().audioMgr;
}

constexpr float kQuieter = -12.f;  // dB

float Db(const char* parameter) {
    float dB = 1.f;
    EXPECT_TRUE(engine::AudioEngine::GetFloat(parameter, dB)) << parameter;
    return dB;
}

/// The pooled copies of a sound, by the names the pool gives them.
engine::GameObject* PooledCopy(const std::string& sound, int n) {
    return engine::Harness::Find(sound + "(Clone) (" + std::to_string(n) + ")");
}

bool Active(engine::GameObject* go) {
    return go && go->activeSelf();
}

/// The mixed output over the next `seconds` against the sum of `sources` as they play now,
/// through their group at `groupDb`: the energy of the difference relative to the energy heard.
double DifferenceFrom(GameSession& g, const std::vector<engine::AudioSource*>& sources,
                      double seconds, float groupDb = 0.f) {
    const double groupGain = engine::AudioEngine::DbToGain(groupDb);
    const int64_t first = engine::AudioEngine::renderedFrame();
    std::vector<int64_t> start;
    for (auto* s : sources) start.push_back(s->player().timeSamples(first));
    engine::AudioEngine::StartCapture();
    g.harness().Advance(seconds);
    std::vector<float> heard = engine::AudioEngine::TakeCapture();
    engine::AudioEngine::StopCapture();
    double diff = 0, energy = 0;
    for (size_t i = 0; i < heard.size(); ++i) {
        double expected = 0;
        for (size_t k = 0; k < sources.size(); ++k) {
            const auto clip = sources[k]->clip()->samples();
            const int64_t at = start[k] + static_cast<int64_t>(i / 2);
            if (at < clip->frames())
                expected +=
                    clip->At(at, static_cast<int>(i % 2)) * sources[k]->volume() * groupGain;
        }
        diff += (heard[i] - expected) * (heard[i] - expected);
        energy += static_cast<double>(heard[i]) * heard[i];
    }
    return energy > 0 ? diff / energy : 1.0;
}

/// Booted to home, with the home music stopped so that the sounds are heard alone.
class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootToHome());
        Audio().StopAllMusicHome();
        game.harness().Step();
    }
    GameSession game;
};

}  // namespace

TEST_F(AudioMgrTest, AnOverlappingSoundPlaysOnPooledCopiesThatEachReturnOneClipAfterTheirStart) {
    engine::AudioSource* shared = Audio().GetAudioSource(SoundID::ClickNodeSuccess);
    ASSERT_NE(shared, nullptr);
    const double length = shared->clip()->length();
    ASSERT_GT(length, 0.2);
    // Two at once stay under the master limiter's threshold, so the mix is their plain sum.
    Audio().SoundVolume(kQuieter);
    game.harness().Step();
    const double startA = engine::Time::time();
    Audio().PlaySound(SoundID::ClickNodeSuccess, false);
    game.harness().Advance(0.1);
    const double startB = engine::Time::time();
    Audio().PlaySound(SoundID::ClickNodeSuccess, false);
    engine::GameObject* a = PooledCopy("clickNodeSuccess", 1);
    engine::GameObject* b = PooledCopy("clickNodeSuccess", 2);
    ASSERT_TRUE(Active(a));
    ASSERT_TRUE(Active(b));
    EXPECT_FALSE(shared->isPlaying());
    // Both are heard together.
    auto* sa = a->GetComponent<engine::AudioSource>();
    auto* sb = b->GetComponent<engine::AudioSource>();
    EXPECT_LT(DifferenceFrom(game, {sa, sb}, 0.05, kQuieter), 1e-9);
    EXPECT_GT(DifferenceFrom(game, {sb}, 0.01, kQuieter), 0.05);
    // Each goes back to the pool one clip length after its own start.
    auto until = [&](double t) { game.harness().Advance(t - engine::Time::time()); };
    until(startA + length - 0.02);
    EXPECT_TRUE(Active(a));
    until(startA + length + 0.02);
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    until(startB + length + 0.02);
    EXPECT_FALSE(Active(b));
    // The pool hands out the copy returned last.
    Audio().PlaySound(SoundID::ClickNodeSuccess, false);
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(PooledCopy("clickNodeSuccess", 3), nullptr);
}

TEST_F(AudioMgrTest, APooledCopyWaitsOneClipOfGameTimeWhileTheClockStands) {
    const double length = Audio().GetAudioSource(SoundID::ClickNodeSuccess)->clip()->length();
    Audio().PlaySound(SoundID::ClickNodeSuccess, false);
    engine::Time::SetTimeScale(0.f);
    game.harness().Advance(length + 0.5);
    EXPECT_TRUE(Active(PooledCopy("clickNodeSuccess", 1)));
    engine::Time::SetTimeScale(1.f);
    game.harness().Advance(length + 0.02);
    EXPECT_FALSE(Active(PooledCopy("clickNodeSuccess", 1)));
}

TEST_F(AudioMgrTest, AnExclusiveSoundRestartsOnItsOneSource) {
    engine::AudioSource* shared = Audio().GetAudioSource(SoundID::ClickNodeFail);
    Audio().PlaySound(SoundID::ClickNodeFail, true);
    game.harness().Advance(0.1);
    Audio().PlaySound(SoundID::ClickNodeFail, true);
    EXPECT_EQ(PooledCopy("clickNodeFail", 1), nullptr);
    EXPECT_TRUE(shared->isPlaying());
    EXPECT_EQ(shared->player().timeSamples(), 0);
    // Only the restarted instance is heard.
    EXPECT_LT(DifferenceFrom(game, {shared}, 0.1), 1e-9);
}

TEST_F(AudioMgrTest, TheVolumesGoSilentAtTheirFloorAndAreWrittenAsGivenAboveIt) {
    struct Case {
        float given, written;
    };
    for (Case c : {Case{-50.f, -90.f}, Case{-60.f, -90.f}, Case{-49.5f, -49.5f}, Case{6.f, 6.f}}) {
        SCOPED_TRACE(c.given);
        Audio().MusicVolume(c.given);
        EXPECT_EQ(Db("MusicVolume"), c.written);
        Audio().SoundVolume(c.given);
        EXPECT_EQ(Db("SoundVolume"), c.written);
    }
}

TEST_F(AudioMgrTest, EveryHomeTrackDrawnIsTheOnlyOnePlaying) {
    int restarts = 0;
    for (int draw = 0; draw < 12; ++draw) {
        Audio().PlayRandomMusicHome();
        game.harness().Advance(0.2);
        int playing = 0;
        for (SoundID id : Audio().musicHomes)
            if (Audio().GetAudioSource(id)->isPlaying()) {
                ++playing;
                // Started by this draw, from its beginning.
                if (Audio().GetAudioSource(id)->time() < 0.25) ++restarts;
            }
        EXPECT_EQ(playing, 1) << "draw " << draw;
    }
    EXPECT_EQ(restarts, 12);
}

TEST(AudioMgrStartTest, MusicSavedAsOffIsSilentFromTheMomentTheAudioManagerIsBuilt) {
    GameSession g({.beforeFirstFrame = [] { PrefsMgr::SetIsMusicOn(false); }});
    ASSERT_TRUE(
        g.harness().RunUntil([] { return GameMgr::instance && GameMgr::instance->audioMgr; }, 2.0));
    EXPECT_FALSE(Shown(kHome));
    EXPECT_EQ(Db("MusicVolume"), -90.f);
    EXPECT_EQ(Db("SoundVolume"), 0.f);
    // The home track plays, unheard.
    ASSERT_TRUE(g.BootToHome());
    int playing = 0;
    for (SoundID id : Audio().musicHomes)
        playing += Audio().GetAudioSource(id)->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 1);
    engine::AudioEngine::StartCapture();
    g.harness().Advance(0.5);
    std::vector<float> heard = engine::AudioEngine::TakeCapture();
    for (float s : heard) ASSERT_EQ(s, 0.f);
}
