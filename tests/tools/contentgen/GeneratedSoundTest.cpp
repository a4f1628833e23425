// The beat clips in the build's content folder: exact length, a click-free loop seam,
// headroom per clip, and a full band per theme that stays under 0 dBFS.

#include <gtest/gtest.h>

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
    // GoogleTest builds a new fixture for each test, so the table is loaded anew and references
    // into it hold for that test alone.
    BandTable table = BandTable::Load(DefaultTablesDir());

    // Reads a clip; fails the test (and returns empty) when it is missing or not mono 48 kHz.
    std::vector<double> ReadClip(const BeatDef& beat, int k) {
        std::string path = beat.ClipPath(k) + ".wav";
        auto bytes = Generated(path);
        EXPECT_FALSE(bytes.empty()) << path << " is missing";
        // EXPECT is used above because ASSERT needs a void function; this return keeps empty bytes
        // away from the decoder. A wrong rate or channel count fails the test, yet the samples
        // still come back.
        if (bytes.empty()) return {};
        auto wav = synth::DecodeWav16(bytes, path);
        EXPECT_EQ(wav.rate, 48000) << path;
        EXPECT_EQ(wav.channels, 1) << path;
        std::vector<double> s(wav.samples.size());
        for (size_t i = 0; i < s.size(); ++i) s[i] = wav.samples[i] / 32767.0;
        return s;
    }
};

TEST_F(GeneratedSound, EveryClipIsOneCycleLongLoopsWithoutAClickAndKeepsHeadroom) {
    const double limit = std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
    int clips = 0;
    for (const auto& beat : table.Beats()) {
        const ThemeDef& theme = table.Theme(beat.theme);
        for (int k = 1; k <= beat.clips; ++k) {
            auto s = ReadClip(beat, k);
            // A missing clip has already failed in ReadClip. Skipping it keeps front() and back()
            // off an empty vector and leaves it out of the count.
            if (s.empty()) continue;
            ++clips;
            // With a timeLoop of 2 s and a cycle of 2, a clip must hold 2 * 2 * 48000 = 192000
            // samples.
            EXPECT_EQ(static_cast<long>(s.size()), std::lround(theme.timeLoop * beat.cycle * 48000.0))
                << beat.id << " clip " << k;
            double largest = 0, peak = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                peak = std::max(peak, std::abs(s[i]));
                if (i > 0) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
            }
            // Looping jumps from the last sample to the first, so that jump may be no larger than
            // the steepest step inside the clip: with a largest step of 0.08, a seam of 0.1 fails.
            EXPECT_LE(std::abs(s.front() - s.back()), largest) << beat.id << " clip " << k << ": click at the seam";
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
            // Least common multiple, dividing before multiplying: 4 bars so far and a beat of
            // cycle 2 with 3 clips give 4 / 2 * 6 = 12 bars.
            bars = bars / std::gcd(bars, static_cast<long>(b->cycle * b->clips)) * b->cycle * b->clips;
            std::vector<double> seq;
            for (int k = 1; k <= b->clips; ++k) {
                auto c = ReadClip(*b, k);
                seq.insert(seq.end(), c.begin(), c.end());
            }
            sequences.push_back(std::move(seq));
        }
        long frames = std::lround(theme.timeLoop * 48000.0) * bars;
        double peak = 0;
        for (long i = 0; i < frames; ++i) {
            double sum = 0;
            for (const auto& s : sequences) {
                // The modulo repeats shorter sequences, so one of 6 bars plays twice in 12. An
                // empty one is skipped because modulo zero is undefined.
                if (!s.empty()) sum += s[static_cast<size_t>(i) % s.size()];
            }
            peak = std::max(peak, std::abs(sum));
        }
        EXPECT_LT(peak, 1.0) << theme.name << ": the full band clips";
    }
}

TEST_F(GeneratedSound, HomeTracksAndFrameworkSoundsArePresent) {
    for (int n = 1; n <= 5; ++n) {
        auto bytes = Generated("Audio/Music/bgmusic_" + std::to_string(n) + ".wav");
        // ASSERT stops the test here, as the lines below decode the bytes and divide by their
        // header values.
        ASSERT_FALSE(bytes.empty()) << "bgmusic_" << n;
        auto wav = synth::DecodeWav16(bytes, "bgmusic");
        double seconds = wav.samples.size() / static_cast<double>(wav.channels) / wav.rate;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
    }
    for (const char* name : {"button_click", "clickNodeSuccess", "clickNodeFail"}) {
        EXPECT_FALSE(Generated(std::string("Audio/Sound/") + name + ".wav").empty()) << name;
    }
}

}  // namespace
}  // namespace contentgen
