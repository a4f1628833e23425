// The beat clips in the build's content folder: exact length, a click-free loop seam,
// headroom per clip, and a full band per theme that stays under 0 dBFS.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "GeneratedContent.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/Generator.h"
#include "tools/contentgen/synth/Wav.h"

namespace contentgen {
namespace {

using testing::Generated;

struct Clip {
    std::vector<double> samples;
};

class GeneratedSound : public ::testing::Test {
protected:
    // Expected lengths and clip counts are worked out from this table, the same one the generated
    // files are compared with throughout.
    BandTable table = BandTable::Load(DefaultTablesDir());

    // Reads a clip; fails the test (and returns empty) when it is missing or not mono 48 kHz.
    std::vector<double> ReadClip(const BeatDef& beat, int k) {
        // Clips are numbered from 1, as the loops below count them.
        std::string path = beat.ClipPath(k) + ".wav";
        auto bytes = Generated(path);
        EXPECT_FALSE(bytes.empty()) << path << " is missing";
        if (bytes.empty()) return {};
        auto wav = synth::DecodeWav16(bytes, path);
        // A wrong rate or channel count is reported, yet the samples are still returned; only an
        // absent or empty file gives an empty vector.
        EXPECT_EQ(wav.rate, 48000) << path;
        EXPECT_EQ(wav.channels, 1) << path;
        std::vector<double> s(wav.samples.size());
        for (size_t i = 0; i < s.size(); ++i) s[i] = wav.samples[i] / 32767.0;
        return s;
    }
};

TEST_F(GeneratedSound, EveryClipIsOneCycleLongLoopsWithoutAClickAndKeepsHeadroom) {
    // About 0.891 of full scale.
    const double limit = std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
    int clips = 0;
    for (const auto& beat : table.Beats()) {
        const ThemeDef& theme = table.Theme(beat.theme);
        for (int k = 1; k <= beat.clips; ++k) {
            auto s = ReadClip(beat, k);
            // Skipping keeps front() and back() off an empty vector; the clip count at the end
            // then falls short as well.
            if (s.empty()) continue;
            ++clips;
            // A 1.875 s loop with a cycle of 2 must hold exactly 180000 samples.
            EXPECT_EQ(static_cast<long>(s.size()),
                      std::lround(theme.timeLoop * beat.cycle * 48000.0))
                << beat.id << " clip " << k;
            double largest = 0, peak = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                peak = std::max(peak, std::abs(s[i]));
                // The largest step between neighbouring samples is the yardstick for the seam:
                // going from the last sample back to the first may not jump further than the clip
                // itself already does.
                if (i > 0) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
            }
            EXPECT_LE(std::abs(s.front() - s.back()), largest)
                << beat.id << " clip " << k << ": click at the seam";
            EXPECT_LE(peak, limit) << beat.id << " clip " << k << " peaks above -1 dBFS";
            EXPECT_GT(peak, 0.01) << beat.id << " clip " << k << " is silent";
        }
    }
    EXPECT_EQ(clips, std::accumulate(table.Beats().begin(), table.Beats().end(), 0,
                                     [](int n, const BeatDef& b) { return n + b.clips; }));
}

TEST_F(GeneratedSound, AThemesFullBandStaysUnderZeroDbfs) {
    for (const auto& theme : table.Themes()) {
        // Every beat from the same downbeat, each playing its clips in order, over the
        // common period of all of them.
        long bars = 1;
        std::vector<std::vector<double>> sequences;
        for (const BeatDef* b : table.BeatsOf(theme.name)) {
            // Least common multiple, counted in theme loops. With 4 so far and a beat of cycle 2
            // with 3 clips, gcd(4, 6) is 2, so the result is 4 / 2 * 2 * 3 = 12.
            bars =
                bars / std::gcd(bars, static_cast<long>(b->cycle * b->clips)) * b->cycle * b->clips;
            std::vector<double> seq;
            for (int k = 1; k <= b->clips; ++k) {
                auto c = ReadClip(*b, k);
                seq.insert(seq.end(), c.begin(), c.end());
            }
            sequences.push_back(std::move(seq));
        }
        // One loop is rounded to whole samples before multiplying, so the span is a whole number
        // of loops.
        long frames = std::lround(theme.timeLoop * 48000.0) * bars;
        double peak = 0;
        for (long i = 0; i < frames; ++i) {
            double sum = 0;
            for (const auto& s : sequences) {
                // The remainder restarts a shorter sequence when it runs out; the empty check
                // prevents a division by zero.
                if (!s.empty()) sum += s[static_cast<size_t>(i) % s.size()];
            }
            peak = std::max(peak, std::abs(sum));
        }
        // Beats are summed at unit gain, so this covers the loudest moment with every beat of the
        // theme playing at once.
        EXPECT_LT(peak, 1.0) << theme.name << ": the full band clips";
    }
}

TEST_F(GeneratedSound, HomeTracksAndFrameworkSoundsArePresent) {
    for (int n = 1; n <= 5; ++n) {
        auto bytes = Generated("Audio/Music/bgmusic_" + std::to_string(n) + ".wav");
        ASSERT_FALSE(bytes.empty()) << "bgmusic_" << n;
        auto wav = synth::DecodeWav16(bytes, "bgmusic");
        // The sample count covers all channels, so it is divided by them first: 2880000 samples in
        // stereo at 48 kHz last 30 s.
        double seconds = wav.samples.size() / static_cast<double>(wav.channels) / wav.rate;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
    }
    for (const char* name : {"button_click", "clickNodeSuccess", "clickNodeFail"}) {
        EXPECT_FALSE(Generated(std::string("Audio/Sound/") + name + ".wav").empty()) << name;
    }
}

// Peak and RMS levels of a WAV of the build's content, dBFS.
struct Levels {
    // A floor that stands for "nothing read", below anything LevelsOf can compute.
    double peakDb = -400, rmsDb = -400;
};
Levels LevelsOf(const std::string& path) {
    auto bytes = Generated(path);
    if (bytes.empty()) return {};
    auto wav = synth::DecodeWav16(bytes, path);
    double peak = 0, sum = 0;
    for (int16_t v : wav.samples) {
        const double x = v / 32767.0;
        peak = std::max(peak, std::abs(x));
        sum += x * x;
    }
    const double rms =
        wav.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(wav.samples.size()));
    // The small addend keeps log10 away from zero, so pure silence comes out as -240 dB.
    return {20 * std::log10(peak + 1e-12), 20 * std::log10(rms + 1e-12)};
}

TEST_F(GeneratedSound, FeedbackSoundsAreNoLouderThanTheMusic) {
    double loudestTrackDb = -400;
    for (int n = 1; n <= 5; ++n)
        loudestTrackDb = std::max(
            loudestTrackDb, LevelsOf("Audio/Music/bgmusic_" + std::to_string(n) + ".wav").rmsDb);
    // Stops here if no track could be read or all are nearly silent, as the comparison below would
    // then have no useful reference.
    ASSERT_GT(loudestTrackDb, -40.0);
    for (const char* name : {"button_click", "clickNodeSuccess", "clickNodeFail"}) {
        const Levels l = LevelsOf(std::string("Audio/Sound/") + name + ".wav");
        // RMS is taken over the whole file, so a quiet tail lowers it; the peak check below
        // catches short bursts.
        EXPECT_LE(l.rmsDb, loudestTrackDb) << name << " is louder than every home track";
        // Room for a few at once (Audition entries ring on under the next) under full scale.
        EXPECT_LE(l.peakDb, -3.0) << name;
    }
}

}  // namespace
}  // namespace contentgen
