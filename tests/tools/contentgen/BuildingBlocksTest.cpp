// The generator's own building blocks where a fault would spoil the content quietly:
// table errors that name the cell, harmony parsing, clip cutting at a hard seam, the WAV
// reader refusing a broken file, and the output folder refusing paths that leave it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/Output.h"
#include "tools/contentgen/sound/BeatAudio.h"
#include "tools/contentgen/sound/Harmony.h"
#include "tools/contentgen/synth/Wav.h"

namespace contentgen {
namespace {

const char* kThemesHeader =
    "theme,display,timeLoop,key,progression,swing,reverb,cardTop,cardBottom,accent\n";

std::string OneTheme(const std::string& row) {
    return std::string(kThemesHeader) + row + "\n";
}

TEST(BandTableErrors, NameTheFileLineAndColumn) {
    struct Case {
        std::string themes;
        const char* expected;
    };
    const Case cases[] = {
        {OneTheme("Gym,Gym,1.87,A3 minor,i:4,0,0.1,#ffffff,#ffffff,#ffffff"),
         "line 2, column timeLoop"},
        {OneTheme("Gym,Gym,1.875,H3 minor,i:4,0,0.1,#ffffff,#ffffff,#ffffff"), "column key"},
        {OneTheme("Gym,Gym,1.875,A3 minor,i:2 VI:1,0,0.1,#ffffff,#ffffff,#ffffff"),
         "does not fill one bar"},
        {OneTheme("Gmy,Gym,1.875,A3 minor,i:4,0,0.1,#ffffff,#ffffff,#ffffff"),
         "'Gmy' is not a theme"},
        {OneTheme("Gym,Gym,1.875,A3 minor,i:4,0,0.1,red,#ffffff,#ffffff"), "column cardTop"},
    };
    for (const auto& c : cases) {
        try {
            BandTable::Parse(c.themes, "id\n");
            ADD_FAILURE() << "no error for " << c.themes;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(Harmony, RomanNumeralsFollowTheScaleAndItsCase) {
    int a3 = ParseNoteName("A3");
    EXPECT_EQ(a3, 57);
    auto minor = ParseScale("minor");
    auto chords = ParseProgression("i:2 VI:1 V:1", a3, minor);
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[0].rootMidi, 57);  // A minor
    EXPECT_EQ(chords[0].intervals, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(chords[1].rootMidi, 65);  // F major
    EXPECT_EQ(chords[2].rootMidi, 64);  // E major: upper case wins
    EXPECT_EQ(chords[2].intervals, (std::vector<int>{0, 4, 7}));
    EXPECT_DOUBLE_EQ(chords[2].startBeat, 3.0);
    Harmony h{a3, minor, chords};
    EXPECT_EQ(h.ChordAt(3.5).rootMidi, 64);
    EXPECT_EQ(h.ChordAt(4.2).rootMidi, 57);  // the next bar starts again
}

TEST(CutClips, AHardSeamGetsFadedSoTheClipLoopsWithoutAClick) {
    // Two clips of a ramp: each clip jumps from its last sample back to its first.
    BeatAudio audio;
    audio.clipFrames = 4800;
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 4800; ++i) audio.sequence.push_back(0.8 * i / 4800.0);
    }
    auto clips = CutClips(audio, 2, 1.0);
    ASSERT_EQ(clips.size(), 2u);
    for (const auto& c : clips) {
        ASSERT_EQ(c.size(), 4800u);
        SeamCheck s = CheckSeam(c);
        EXPECT_LE(s.seamStep, s.largestStep);
    }
    // A tone that fits the clip exactly, seamed at its crest, is left alone.
    BeatAudio sine;
    sine.clipFrames = 4800;
    for (int i = 0; i < 4800; ++i)
        sine.sequence.push_back(0.5 * std::cos(2 * M_PI * 10 * i / 4800.0));
    auto clean = CutClips(sine, 1, 1.0);
    EXPECT_DOUBLE_EQ(clean[0][1], sine.sequence[1]);
}

TEST(Wav, ABrokenFileIsRefusedNamingItsFault) {
    const std::vector<uint8_t> good = synth::EncodeWav16({0.0, 0.5, -0.5, 1.0}, 1);
    EXPECT_EQ(synth::DecodeWav16(good, "good").samples,
              (std::vector<int16_t>{0, 16384, -16384, 32767}));
    // The format chunk cut to 8 bytes (and the file with it), then the data chunk cut short.
    std::vector<uint8_t> shortFmt(good.begin(), good.begin() + 28);
    shortFmt[16] = 8;
    std::vector<uint8_t> shortData(good.begin(), good.end() - 2);
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {{shortFmt, "fmt chunk too short"},
                                                                  {shortData, "truncated chunk"}};
    for (const auto& [bytes, expected] : cases) {
        try {
            synth::DecodeWav16(bytes, "clip.wav");
            ADD_FAILURE() << "no error for " << expected;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(OutputFolder, RefusesPathsThatLeaveIt) {
    testsupport::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::filesystem::path dir = folder.path() / "out";
    Output out(dir.string());
    for (const char* bad : {"../x.png", "/tmp/x.png", "a/../../x", "a//b", ""}) {
        EXPECT_THROW(out.WriteText(bad, "x"), std::runtime_error) << bad;
    }
    out.WriteText("a/b.txt", "hello");
    EXPECT_TRUE(std::filesystem::exists(dir / "a/b.txt"));
    out.Finish();
    // A second run that no longer writes the file removes it, and only it.
    std::filesystem::create_directories(dir / "keep");
    std::ofstream(dir / "keep/mine.txt") << "not ours";
    Output again(dir.string());
    again.WriteText("c.txt", "new");
    again.Finish();
    EXPECT_FALSE(std::filesystem::exists(dir / "a/b.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "keep/mine.txt"));
}

}  // namespace
}  // namespace contentgen
