// Mixer groups and exposed parameters in dB, mixer assets, and the master limiter.

#include "AudioTestSupport.h"
#include "platform/engine/audio/AudioPlayer.h"
#include "platform/engine/audio/MixerAsset.h"

namespace audiotest {
namespace {

// Plays looped clips of constant level through named mixer groups, renders offline and reads
// single samples, so the gain of a group shows directly as an output level. Volume changes are
// queued with a frame stamp before the render that plays them, which lets one buffer hold the
// level before and after a change. Further cases load or parse mixer JSON and check the resulting
// gains or the refusal text, and the last one overloads the sum to exercise the limiter.
class MixerGroupTest : public AudioTest {};

std::shared_ptr<AudioClip> Dc(float v) {
    return AudioClip::FromSamples("dc", Stereo(4800, [v](int64_t) { return v; }));
}

TEST_F(MixerGroupTest, ExposedParameterDecibels) {
    struct Case {
        float dB;
        float gain;  // expected linear gain
        // Gains of 0 and 1 leave the product exact in float; the other gains come out of a dB
        // conversion that rounds, so they get a tolerance.
        bool exact;
    };
    // From -80 dB down the expected gain is a true zero, where the plain formula 10^(dB/20) would
    // still give 0.0001. At -40 dB the formula holds: 10^-2 = 0.01.
    const Case cases[] = {
        {-90.f, 0.f, true},      {-80.f, 0.f, true},    {-200.f, 0.f, true},   {0.f, 1.f, true},
        {-6.0206f, 0.5f, false}, {6.0206f, 2.f, false}, {-40.f, 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dB);
        AudioEngine::Init();
        AudioPlayer music, sound;
        StartAt(music, Dc(0.25f), 0, true, "Music");
        StartAt(sound, Dc(0.125f), 0, true, "Sound");  // on another group: untouched
        EXPECT_TRUE(AudioEngine::SetFloat("MusicVolume", c.dB, 1000));
        float read = 99.f;
        EXPECT_TRUE(AudioEngine::GetFloat("MusicVolume", read));
        // The value set is readable at once, although the mixer has not yet rendered up to frame
        // 1000, and -200 comes back unclamped.
        EXPECT_EQ(read, c.dB);
        const std::vector<float> out = Render(2000);
        EXPECT_EQ(L(out, 999), 0.375f);  // before its frame
        // Only the Music share is scaled: at -40 dB this is 0.25 * 0.01 + 0.125 = 0.1275.
        const float want = 0.25f * c.gain + 0.125f;
        if (c.exact) {
            EXPECT_EQ(L(out, 1000 + 64), want);  // after the 64-frame glide
            EXPECT_EQ(L(out, 1999), want);
        } else {
            EXPECT_NEAR(L(out, 1999), want, 1e-5);
        }
    }
}

TEST_F(MixerGroupTest, UnknownParameterDoesNothingAndReportsNothing) {
    AudioPlayer p;
    StartAt(p, Dc(0.25f), 0, true, "Music");
    // Counted after the player has started, so only lines added by the failing calls can change
    // the total.
    const size_t lines = Log::Lines().size();
    EXPECT_FALSE(AudioEngine::SetFloat("MusicVolum", -90.f, 0));
    EXPECT_FALSE(MixerAsset::Default()->SetFloat("Nope", -90.f, 0));
    float dB = 0.f;
    EXPECT_FALSE(AudioEngine::GetFloat("Nope", dB));
    EXPECT_EQ(Log::Lines().size(), lines);
    const std::vector<float> out = Render(200);
    // Had the misspelt name reached Music, -90 dB would have made this frame silent.
    EXPECT_EQ(L(out, 199), 0.25f);
}

// An asset where Beats sits below Music: the music parameter reaches the beats too, and a
// player keeps its routing across the load.
TEST_F(MixerGroupTest, LoadedAssetNestsGroups) {
    AudioPlayer beat;
    // Routed by group name before the asset is loaded; starting it later would not test that the
    // routing survives the load.
    StartAt(beat, Dc(0.25f), 0, true, "Beats");
    WriteFile("Main.mixer", [] {
        const std::string text =
            R"({ "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master" },
            { "name": "Beats", "parent": "Music" }, { "name": "Sound", "parent": "Master" } ],
            "exposed": { "MusicVolume": "Music", "SoundVolume": "Sound", "BeatsVolume": "Beats" } })";
        return std::vector<uint8_t>(text.begin(), text.end());
    }());
    auto mixer = LoadMixerAsset(File("Main.mixer"), "MainMixed");
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -6.0206f, 0));
    EXPECT_TRUE(mixer->SetFloat("BeatsVolume", -6.0206f, 0));
    float dB = 0.f;
    EXPECT_TRUE(mixer->GetFloat("BeatsVolume", dB));
    // The getter returns the group's own setting, not the sum of about -12 dB that takes effect
    // through the parent.
    EXPECT_EQ(dB, -6.0206f);
    const std::vector<float> out = Render(200);
    // Both groups halve the signal: 0.25 * 0.5 * 0.5 = 0.0625.
    EXPECT_NEAR(L(out, 199), 0.0625f, 1e-6);
}

TEST_F(MixerGroupTest, MalformedMixerAssetsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Groups are numbered from 1 in the messages. In the cycle case Master is the single root, so
    // counting parentless groups cannot catch A and B; the walk along the parents has to.
    const Case cases[] = {
        {"{ nope", "not valid JSON"},
        {R"({ "exposed": {} })", "\"groups\" must be a non-empty list"},
        {R"({ "groups": [ { "name": "Master" }, { "parent": "Master" } ] })",
         "group 2 has no name"},
        {R"({ "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Mastr" } ] })",
         "group 2 ('Music'): parent 'Mastr' is not a group"},
        {R"({ "groups": [ { "name": "Master" }, { "name": "Master" } ] })",
         "the name 'Master' is used twice"},
        {R"({ "groups": [ { "name": "Master" }, { "name": "Other" } ] })",
         "2 groups have no parent"},
        {R"({ "groups": [ { "name": "Master" }, { "name": "A", "parent": "B" }, { "name": "B", "parent": "A" } ] })",
         "group 'A' is in a cycle of parents"},
        {R"({ "groups": [ { "name": "Master" } ], "exposed": { "MusicVolume": "Music" } })",
         "exposed parameter 'MusicVolume' does not name a group"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so the reason from an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_EQ(MixerAsset::Parse(c.json, "test", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
    }
    EXPECT_EQ(LoadMixerAsset(File("missing.mixer"), "MainMixed"), nullptr);
    EXPECT_EQ(Log::Count("Mixer 'MainMixed'"), 1u);
}

// A full stage: 24 full-scale square waves (and a few more) in phase never leave [-1, 1],
// and the limiter holds them near full scale rather than muting them.
TEST_F(MixerGroupTest, LimiterKeepsAFullStageInsideFullScale) {
    std::vector<std::unique_ptr<AudioPlayer>> stage;
    for (int i = 0; i < 28; ++i) {
        // Four periods from 100 to 130 frames, started 37 frames apart, make the sum build up in
        // steps and keep shifting.
        const int64_t period = 100 + 10 * (i % 4);
        auto square = Stereo(
            period * 20, [period](int64_t f) { return (f % period) < period / 2 ? 1.0 : -1.0; });
        auto p = std::make_unique<AudioPlayer>();
        StartAt(*p, AudioClip::FromSamples("square", square), i * 37, true,
                i % 2 ? "Beats" : "Sound");
        // The players must outlive the render, since destroying one stops its voice.
        stage.push_back(std::move(p));
    }
    // With 14 voices roughly doubled and 14 at unity, the sum could reach about 42 without the
    // limiter.
    AudioEngine::SetFloat("SoundVolume", 6.f, 0);  // and some gain on top
    const std::vector<float> out = Render(48000);
    float peak = 0.f;
    for (float s : out) {
        ASSERT_LE(std::fabs(s), 1.f);
        peak = std::fmax(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.9f);
}

}  // namespace
}  // namespace audiotest
