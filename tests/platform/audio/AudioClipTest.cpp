// Clips from WAV files: decoding of every sample format, lazy loading, broken files, and
// resampling to 48 kHz.

#include <numbers>

#include "AudioTestSupport.h"
#include "platform/engine/audio/AudioPlayer.h"
#include "platform/engine/audio/Resampler.h"

namespace audiotest {
namespace {

// Writes WAV files byte by byte, loads them as clips and checks the decoded samples, the log and
// the playback. Loading only records the path; the first query for frames, length or samples
// decodes the file, converts it to 48 kHz and reports a fault if there is one. Wav and SineWav
// build well-formed files, while the broken ones are put together chunk by chunk. Because decoding
// is lazy, a file must stay in place until its clip has been queried.
class AudioClipTest : public AudioTest {};

std::vector<uint8_t> Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& payload) {
    WavBytes w;
    w.Riff();
    w.Fmt(tag, channels, rate, bits);
    w.Tag("LIST");  // an unknown chunk before the data is skipped
    // The chunk states 3 bytes but 4 are written: RIFF pads odd chunks to an even length. A reader
    // that skipped only 3 would land on the pad byte and miss the data tag.
    w.U32(3);
    w.b.insert(w.b.end(), {'a', 'b', 'c', 0});
    w.Data(payload);
    return w.Done();
}

// Every format reads as the same two samples on both sides; 8 and 16-bit files are kept as
// 16-bit integers with their one channel, the finer formats as float.
TEST_F(AudioClipTest, DecodesEveryFormatAndKeepsEightAndSixteenBitsCompact) {
    struct Case {
        const char* name;
        uint16_t tag;
        uint16_t bits;
        std::vector<uint8_t> payload;  // mono samples: 0.5, -0.25
        bool sixteenBit;               // kept as 16-bit integers
    };
    const float half = 0.5f, quarter = -0.25f;
    std::vector<uint8_t> f32(8), f64(16);
    std::memcpy(f32.data(), &half, 4);
    std::memcpy(f32.data() + 4, &quarter, 4);
    const double dh = 0.5, dq = -0.25;
    std::memcpy(f64.data(), &dh, 8);
    std::memcpy(f64.data() + 8, &dq, 8);
    // Integer samples are little-endian. 8-bit ones are unsigned around 128, so 192 is (192 - 128)
    // / 128 = 0.5 and 96 is -0.25. In 16 bits, 0x4000 is 16384 / 32768 = 0.5 and 0xE000 is -8192,
    // or -0.25. Tag 1 marks integer formats, tag 3 floating point.
    const Case cases[] = {
        {"pcm8", 1, 8, {192, 96}, true},
        {"pcm16", 1, 16, {0x00, 0x40, 0x00, 0xE0}, true},
        {"pcm24", 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xE0}, false},
        {"pcm32", 1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xE0}, false},
        {"float32", 3, 32, f32, false},
        {"float64", 3, 64, f64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(std::string(c.name) + ".wav", Wav(c.tag, 1, 48000, c.bits, c.payload));
        auto clip = LoadAudioClip(File(std::string(c.name) + ".wav"), c.name);
        ASSERT_EQ(clip->frames(), 2);
        const auto s = clip->samples();
        EXPECT_EQ(s->channels, 1);
        // Two samples take 2 x 2 bytes as 16-bit integers or 2 x 4 as float; the 64-bit input is
        // narrowed to float as well.
        EXPECT_EQ(s->bytes(), c.sixteenBit ? 4u : 8u);
        for (int side = 0; side < 2; ++side) {
            // Exact comparison works because both values are exact in binary and a 48 kHz file
            // needs no resampling. The single channel answers for either side.
            EXPECT_EQ(s->At(0, side), 0.5f);
            EXPECT_EQ(s->At(1, side), -0.25f);
        }
    }
    // Stereo keeps its channels apart.
    WriteFile("stereo.wav", Wav(1, 2, 48000, 16, {0x00, 0x40, 0x00, 0xE0}));
    const auto stereo = LoadAudioClip(File("stereo.wav"), "stereo")->samples();
    // The same four bytes as the mono case now make one frame, left then right.
    EXPECT_EQ(stereo->pcm16, (std::vector<int16_t>{16384, -8192}));
    EXPECT_EQ(stereo->At(0, 0), 0.5f);
    EXPECT_EQ(stereo->At(0, 1), -0.25f);
    EXPECT_FALSE(Log::Contains("Audio clip"));
}

TEST_F(AudioClipTest, LoadingOnlyRecordsTheFile) {
    auto clip = LoadAudioClip(File("not_there.wav"), "Sound/Beats/Gym/gym_01_1");
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_FALSE(Log::Contains("gym_01_1"));
    EXPECT_EQ(clip->length(), 0.0);  // first query decodes
    // True even though the read failed: the attempt counts as done, so later queries do not try
    // again or log again.
    EXPECT_TRUE(clip->isLoaded());
    EXPECT_EQ(Log::Count("gym_01_1"), 1u);
}

// Broken files: one clear line naming the clip, the file and the fault; then silence of
// length 0 that plays without harm.
TEST_F(AudioClipTest, BrokenFilesAreReportedOnceAndPlayAsSilence) {
    WavBytes noData;
    noData.Riff();
    noData.Fmt(1, 1, 48000, 16);
    WavBytes noFmt;
    noFmt.Riff();
    noFmt.Data({0, 0});
    WavBytes truncated;
    truncated.Riff();
    truncated.Fmt(1, 1, 48000, 16);
    // The second argument overrides the size written in the chunk header, which then claims 800
    // bytes over 4 real ones.
    truncated.Data({0, 0, 0, 0}, 800);
    WavBytes badAlign;
    badAlign.Riff();
    // The last argument forces a block align of 3, where 2 channels of 16 bits take 4.
    badAlign.Fmt(1, 2, 48000, 16, 3);
    badAlign.Data({0, 0, 0, 0});
    const std::string text = "this is not audio";
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty.wav", {}, "file too short for a RIFF header (0 bytes)"},
        {"text.wav", std::vector<uint8_t>(text.begin(), text.end()), "not a RIFF/WAVE file"},
        {"nodata.wav", noData.Done(), "no data chunk"},
        {"nofmt.wav", noFmt.Done(), "no fmt chunk"},
        {"truncated.wav", truncated.Done(), "data chunk claims 800 bytes but 4 follow"},
        {"align.wav", badAlign.Done(), "block align 3 does not match 2 channels of 16 bits"},
        {"surround.wav", Wav(1, 6, 48000, 16, std::vector<uint8_t>(24)), "6 channels"},
        {"adpcm.wav", Wav(2, 1, 48000, 4, std::vector<uint8_t>(4)),
         "unsupported sample format (format tag 2"},
        {"rate0.wav", Wav(1, 1, 0, 16, {0, 0}), "sample rate 0 Hz is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clearing per case lets the count and the last log line below belong to this file alone.
        Log::Clear();
        WriteFile(c.file, c.bytes);
        auto clip = LoadAudioClip(File(c.file), std::string("Sound/") + c.file);
        AudioPlayer p;
        p.SetClip(clip);
        // Playing a clip of zero frames ends at once, so isPlaying is false straight after.
        p.Play(0);
        EXPECT_FALSE(p.isPlaying(0));
        EXPECT_EQ(clip->frames(), 0);
        EXPECT_TRUE(clip->loadFailed());
        const std::vector<float> out = Render(100);
        for (float s : out) ASSERT_EQ(s, 0.f);
        // Playing, querying and rendering together may log only one line. This is an ASSERT
        // because back() on an empty list would be undefined.
        ASSERT_EQ(Log::Count(std::string("Sound/") + c.file), 1u);
        const std::string line = Log::Lines().back().text;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find(File(c.file).string()), std::string::npos) << line;
    }
}

// A mono float tone at half of full scale. The phase is worked out in double from left to right,
// so dividing by the integer rate loses nothing.
std::vector<uint8_t> SineWav(uint32_t rate, int64_t frames, double hz) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i)
        s[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / rate));
    std::vector<uint8_t> payload(s.size() * 4);
    std::memcpy(payload.data(), s.data(), payload.size());
    return Wav(3, 1, rate, 32, payload);
}

TEST_F(AudioClipTest, ResamplesToTheRightLengthAndPitch) {
    struct Case {
        uint32_t rate;
        int64_t frames;
        int64_t expected;
    };
    // Expected lengths are frames * 48000 / rate as whole frames: 44099 at 44100 Hz is 47998.9 and
    // gives 47999. 44100 and 48000 share the factor 300, so only 160 positions between input
    // samples occur; 44056 shares just 8, which gives 6000.
    const Case cases[] = {
        {44100, 44100, 48000}, {44100, 44099, 47999}, {22050, 11025, 24000}, {96000, 96000, 48000},
        {8000, 3, 18},         {44056, 44056, 48000},  // 6000 distinct positions: weights computed
                                                       // per frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The same file is overwritten each round; the frames() check below decodes it before the
        // next round replaces it.
        WriteFile("sine.wav", SineWav(c.rate, c.frames, 1000.0));
        auto clip = LoadAudioClip(File("sine.wav"), "sine");
        ASSERT_EQ(clip->frames(), c.expected);
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.expected) / 48000.0);
        // Short clips are checked for length only, as 2000 frames are left out at each end of the
        // tone comparison.
        if (c.frames < 20000) continue;
        // Away from the ends the 1 kHz tone comes out as a 1 kHz tone at 48 kHz.
        const auto s = clip->samples();
        double worst = 0.0;
        for (int64_t j = 2000; j < c.expected - 2000; ++j) {
            // Compared sample by sample, so a shift shows up as well as a wrong pitch: one frame
            // of delay at 1 kHz is an error of up to about 0.065, far above the limit.
            const double want = 0.5 * std::sin(2 * std::numbers::pi * 1000.0 * j / 48000.0);
            worst = std::max(worst, std::fabs(s->At(j, 0) - want));
        }
        EXPECT_LT(worst, 1e-3);
    }
}

}  // namespace
}  // namespace audiotest
