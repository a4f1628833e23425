// The captured mix of a long session: every beat's steps start on the exact sample of the
// clock's grid, whatever the frame rate, through joins, removals, mutes and solos.

#include "framework/core/GameEvents.h"
#include "tests/game/stage/StageFixture.h"

using namespace BeatFramework;
using namespace stagetest;

namespace {

class PhaseTest : public StageTest, public ::testing::WithParamInterface<double> {
protected:
    double step() const override { return GetParam(); }
};

// Heights of the beats in 2^-7 units (see StageFixture.h).
constexpr int kC1 = 64, kC2 = 32, kD2 = 16, kC4 = 8;

}  // namespace

TEST_P(PhaseTest, StepStartsStayOnTheGridThroughFiveMinutesOfPlay) {
    GameEvents& ev = *root->gameEvents;
    ImpulseLog log;
    engine::AudioEngine::StartCapture();
    MarkStart();
    auto drain = [&] { log.Scan(engine::AudioEngine::TakeCapture()); };

    // A session at times that fall anywhere inside steps and frames.
    Slot(0)->ApplyBeat("c2", true);  // the clock starts here
    At(kStep * 0.37);
    Slot(1)->ApplyBeat("d2", true);  // joins inside the first pass of cycle 2
    At(kStep * 1.61);
    Slot(2)->ApplyBeat("c1", true);  // a shorter cycle joins
    At(kStep * 3.29);
    Slot(3)->ApplyBeat("c4", true);  // a longer cycle joins
    At(kStep * 7.77);
    Slot(4)->ApplyBeat("m3", true);  // several clips
    double t = kStep * 8.0;
    int round = 0;
    while (t < 300.0) {
        drain();
        double k = 0.13 + 0.07 * (round % 9);
        At(t + kStep * k);
        ev.onPauseBeat.Invoke(Slot(1));  // mute d2
        At(t + kStep * (1.0 + k));
        ev.onResumeBeat.Invoke(Slot(1));  // it re-joins mid-step
        At(t + kStep * (2.3 + k));
        ev.onPauseOtherBeats.Invoke(Slot(2));  // solo c1
        At(t + kStep * (3.6 + k));
        ev.onResumeOtherBeats.Invoke(Slot(2));
        At(t + kStep * (4.2 + k));
        Slot(3)->RemoveBeat();  // c4 leaves ...
        At(t + kStep * (5.9 + k));
        Slot(5)->ApplyBeat("c4", true);  // ... and comes back on another slot
        At(t + kStep * (6.4 + k));
        Slot(5)->RemoveBeat();
        Slot(3)->ApplyBeat("c4", true);
        t += kStep * 8.0;
        ++round;
    }
    At(301.0);
    drain();

    ASSERT_FALSE(log.found().empty());
    const int64_t origin = log.found().begin()->first;
    int64_t worst = 0;
    std::map<int, int> perBeat;
    for (const auto& [frame, height] : log.found()) {
        int64_t off = (frame - origin) % kStepFrames;
        int64_t miss = std::min(off, kStepFrames - off);
        worst = std::max(worst, miss);
        for (int bit : {kC1, kC2, kD2, kC4, 4, 2, 1})
            if (height & bit) ++perBeat[bit];
    }
    EXPECT_EQ(worst, 0) << "a step start missed the grid by " << worst << " frames";
    // Every beat was heard, many times over.
    for (int bit : {kC1, kC2, kD2, kC4, 4, 2, 1}) EXPECT_GT(perBeat[bit], 20) << "height " << bit;
    EXPECT_GT(log.frames(), static_cast<int64_t>(300 * 48000));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PhaseTest,
                         ::testing::Values(1.0 / 120.0, 1.0 / 50.0, 1.0 / 73.0),
                         [](const ::testing::TestParamInfo<double>& i) {
                             return std::to_string(static_cast<int>(std::lround(1.0 / i.param))) +
                                    "fps";
                         });

TEST_F(StageTest, JoiningBeatsAndTheirClipsLandWhereTheClockSays) {
    ImpulseLog log;
    engine::AudioEngine::StartCapture();
    MarkStart();
    Slot(0)->ApplyBeat("c2", true);
    At(kStep * 0.5);
    Slot(1)->ApplyBeat("d2", true);  // joins half a step into a pass of 2 steps
    At(kStep * 5.3);                 // step 5
    Slot(2)->ApplyBeat("m3", true);  // clip 5 mod 3 = 2 plays first, from 0.3 of a step
    At(kStep * 9.5);
    log.Scan(engine::AudioEngine::TakeCapture());
    const int64_t origin = log.found().begin()->first;
    auto heightAt = [&](int stepIndex) {
        auto it = log.found().find(origin + kStepFrames * stepIndex);
        return it == log.found().end() ? 0 : it->second;
    };
    EXPECT_EQ(heightAt(0), kC2);
    // d2 joined inside the pass: its second impulse (a step into its clip) lands on step 1.
    EXPECT_EQ(heightAt(1), kC2 + kD2);
    EXPECT_EQ(heightAt(2), kC2 + kD2);
    // m3 joined with clip 2 at step 5; then clip 0 at step 6, clip 1 at step 7, clip 2 at 8.
    EXPECT_EQ(heightAt(6) & 7, 4);
    EXPECT_EQ(heightAt(7) & 7, 2);
    EXPECT_EQ(heightAt(8) & 7, 1);
    // Nothing sounds off the grid.
    for (const auto& [frame, height] : log.found())
        EXPECT_EQ((frame - origin) % kStepFrames, 0) << frame;
}
