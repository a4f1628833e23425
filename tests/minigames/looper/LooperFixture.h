#pragma once
// The whole game booted headless for the Looper. With test content (the default) the Looper
// plays levels made for the tests: a Wedding theme cut to segments of 2 s, four per rotation,
// an Office theme of one segment, test beats with three or four clips each, and small levels
// of rings that never touch, rings that do, auto-play orbits and broken rows. Without it the
// shipped levels are played.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LooperPlan.h"
#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "game/stage/SlotConfig.h"
#include "minigames/looper/BallLooperController.h"
#include "minigames/looper/LooperMinigameController.h"
#include "minigames/looper/UIGameplayLooper.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/WavWriter.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/BaseAds.h"
#include "support/ScriptedAds.h"
#include "support/TempContent.h"

namespace loopertest {

/// The harness's fixed step, seconds.
constexpr double kFrame = 1.0 / 120.0;

/// The test levels, by row of the test table.
enum TestLevel : int {
    kApart = 0,    // two rings far apart: lt_a, lt_b
    kSame = 1,     // two equal rings starting at the same point: lt_a, lt_b
    kAutos = 2,    // three auto-play rings: lt_a, lt_b (2 laps), lt_c
    kMixed = 3,    // a manual ring, then two auto-play rings: lt_a, lt_b, lt_c
    kFive = 4,     // five rings: lt_a, lt_b, lt_c, lt_d, lt_e
    kQuick = 5,    // the rings of kApart at a lap time of 0.5 s: lt_a, lt_b
    kMissing = 6,  // lt_a, a beat that is not in the table
    kOnePart = 7,  // an Office ring (one segment per rotation): lt_o
    kTestLevels = 8
};

/// An AppLovin layer for the tests: a rewarded video and a medium rectangle are always ready;
/// a rewarded video plays until the test says it was watched. Counts what was asked of it.
class TestAds : public BaseAds {
public:
    TestAds() : BaseAds(AdsNetwork::Applovin) {}
    static inline TestAds* current = nullptr;
    int interstitials = 0, rewarded = 0, mrecShows = 0, mrecHides = 0;
    AdViewAlign mrecAlign = AdViewAlign::TopLeft;
    Callback pendingReward;

    void ShowInterstitial(AdditionAdsType, Callback) override { ++interstitials; }
    void ShowRewardvideo(AdditionAdsType, Callback done) override {
        ++rewarded;
        pendingReward = std::move(done);
    }
    void ShowMRecBanner(AdditionAdsType) override { ++mrecShows; }
    void HideMRecBanner(AdditionAdsType) override { ++mrecHides; }
    void SetMRectPosition(AdditionAdsType, AdViewAlign align) override { mrecAlign = align; }
    bool IsMRecBannerLoaded(AdditionAdsType) override { return true; }
    bool IsRewardVideoLoaded(AdditionAdsType) override { return true; }
    bool IsRewardVideoCanShow(AdditionAdsType) override { return true; }
    /// The player watched the video to its end: the reward is granted.
    void WatchVideo() {
        Callback done = std::move(pendingReward);
        pendingReward = {};
        if (done) done();
    }
};

class LooperTest : public ::testing::Test {
protected:
    virtual bool useTestContent() const { return true; }

    void SetUp() override {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        // After the layers of the build registered theirs, before the root builds AdsMgr.
        o.beforeFirstFrame = [] {
            AdsMgr::SetLayerFactory(AdsNetwork::Applovin, [](AdsMgr&) -> std::unique_ptr<BaseAds> {
                auto layer = std::make_unique<TestAds>();
                TestAds::current = layer.get();
                return layer;
            });
            ScriptedAds::InstallPlainAdmob();
        };
        if (useTestContent()) {
            WriteContent();
            o.contentRoots.insert(o.contentRoots.begin(), content_.root());
        }
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
        root = BeatFramework::GameMgr::instance;
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->startupComplete()) << root->startupError();
        looper = root->miniGameLooper.get();
        ASSERT_NE(looper, nullptr);
        sdk::FirebaseAnalytics::ClearRecorded();
        // The review prompt of the first return home would open over later screens.
        BeatFramework::PrefsMgr::SetIsRateGame(true);
    }

    // --- playing ---

    /// Enters level `index` as the level chooser's play button does, from the home screen (a
    /// level in play is left for home first). At() then counts from the entry.
    void Enter(int index) {
        BeatFramework::GeneralVariables::levelLooperSelected = index;
        BeatFramework::GeneralVariables::gameMode = BeatFramework::GameMode::Looper;
        // Inside a frame, as a button's tap does: the balls launched at the entry reach their
        // start points before the next physics step.
        SceneMgr* scenes = root->sceneMgr.get();
        const bool playing = PlayScreen() != nullptr;
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = 0, .label = "enterLevel"},
            [scenes, playing] {
                if (playing) scenes->LoadSceneHome();
                scenes->LoadGameplay();
            });
        h->Step();
        MarkStart();
        WaitForLoadingOverlay();
    }
    /// Steps until the loading overlay of a screen switch has faded (it takes the taps).
    void WaitForLoadingOverlay() {
        engine::GameObject* overlay = root->popupMgr->loadingOverlay.get();
        ASSERT_TRUE(
            h->RunUntil([overlay] { return !overlay || !overlay->activeInHierarchy(); }, 3.0));
    }
    /// Taps the play screen to launch the next ball (on the guide while it shows): the tap
    /// lands two frames later.
    void Launch() {
        const std::string screen = "CanvasGameplay/UIGameplayLooper (1)";
        engine::GameObject* guide = engine::Harness::Find(screen + "/bt_guide");
        ASSERT_TRUE(
            Tap(screen + (guide && guide->activeInHierarchy() ? "/bt_guide" : "/rangeTap")));
    }
    /// Launches the next ball `seconds` after MarkStart, to the frame.
    void LaunchAt(double seconds) {
        At(seconds - 2 * kFrame);
        Launch();
    }
    /// Advances to `seconds` after MarkStart (whole steps, never backwards).
    void At(double seconds) {
        const double now = engine::Time::frameTime() - start_;
        if (seconds > now + 1e-9) h->Advance(seconds - now);
    }
    void MarkStart() { start_ = engine::Time::frameTime(); }

    /// The audio source of the layer of `id`, or nullptr.
    engine::AudioSource* Layer(const std::string& id) const {
        auto* r = looper->dictBeatsPlaying.Find(id);
        return r ? r->get() : nullptr;
    }
    /// The clip `k` of the test beat `id`.
    std::shared_ptr<engine::AudioClip> Clip(const std::string& id, int k) const {
        const auto& beat = root->gameDataMgr->dictDataBeat.At(id);
        return beat.guyPrefab->GetComponent<SlotConfig>()->frequenceSounds.at(
            static_cast<size_t>(k));
    }

    // --- screens ---

    /// The shown instance of a screen by its template's root name ("UILooperFailed"), or nullptr.
    static engine::GameObject* ShownScreen(const std::string& canvas, const std::string& name) {
        engine::GameObject* go = engine::Harness::Find(canvas + "/" + name + " (1)");
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    static engine::GameObject* Failed() {
        return ShownScreen("CanvasPopupGameplay", "UILooperFailed");
    }
    static engine::GameObject* Victory() {
        return ShownScreen("CanvasPopupGameplay", "UILooperVictory");
    }
    static engine::GameObject* PlayScreen() {
        return ShownScreen("CanvasGameplay", "UIGameplayLooper");
    }
    /// Taps a part of a shown screen ("CanvasPopupGameplay/UILooperFailed (1)" + "/panel/bt_skip").
    bool Tap(const std::string& path) { return h->Click(path); }
    /// Closes a full-screen ad if one shows (an interstitial after a restart, a rewarded video).
    bool CloseAd() {
        if (!sdk::TestAdScreen::IsShowing()) return false;
        sdk::TestAdScreen::PressClose();
        h->Advance(0.2);
        return true;
    }

    static size_t Events(const std::string& name, const std::string& parameter) {
        size_t n = 0;
        for (const auto& e : sdk::FirebaseAnalytics::RecordedEvents())
            if (e.name == name && !e.parameters.empty() && e.parameters[0].name == parameter) ++n;
        return n;
    }

    TestAds& ads() const { return *TestAds::current; }

    std::unique_ptr<engine::Harness> h;
    BeatFramework::GameMgr* root = nullptr;
    LooperMinigameController* looper = nullptr;

private:
    static std::string ReadSource(const std::string& rel) {
        std::ifstream in(std::filesystem::path(BEATMIX_SOURCE_CONTENT) / rel);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void WriteClip(const std::string& path, double seconds) {
        std::vector<float> samples(static_cast<size_t>(seconds * 48000), 0.f);
        std::string err;
        engine::WavWriter w;
        auto file = content_.root() / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(w.Open(file, 48000, 1, err)) << err;
        ASSERT_TRUE(w.Append(samples.data(), static_cast<int64_t>(samples.size()), err)) << err;
        ASSERT_TRUE(w.Close(err)) << err;
    }

    void WriteBeat(const std::string& id, int clips) {
        std::string list;
        for (int k = 0; k < clips; ++k) {
            const std::string clip = "LooperTest/Clips/" + id + "_" + std::to_string(k);
            WriteClip(clip, 2.5);
            list += (k ? ", \"" : "\"") + clip + "\"";
        }
        content_.WriteText("LooperTest/Beats/" + id + ".prefab",
                           "{ \"name\": \"" + id +
                               "\", \"components\": [ { \"type\": \"SlotConfig\", "
                               "\"frequenceSounds\": [" +
                               list + "] } ] }");
    }

    // A level of rings: each "x y r auto tag" (tag "LoopRestart" or "LoopYoyo").
    struct Ring {
        float x, y, r;
        bool autoPlay;
    };
    void WriteLevel(const std::string& name, const std::vector<Ring>& rings) {
        std::string children;
        for (size_t i = 0; i < rings.size(); ++i) {
            const Ring& g = rings[i];
            std::string knots;
            for (int k = 0; k < 12; ++k) {
                const double a = 2 * 3.14159265358979 * k / 12;
                knots += (k ? ", [" : "[") + std::to_string(g.x + g.r * std::cos(a)) + ", " +
                         std::to_string(g.y + g.r * std::sin(a)) + "]";
            }
            auto sprite = [](const char* n, const char* s) {
                return std::string("{ \"name\": \"") + n +
                       "\", \"components\": [ { \"type\": \"SpriteRenderer\", "
                       "\"sprite\": \"MiniGameLooper/Orbit," +
                       s + "\" } ] }";
            };
            children += (i ? ", " : "") + std::string("{ \"name\": \"orbit_") +
                        std::to_string(i + 1) +
                        "\", \"tag\": \"LoopRestart\", \"components\": ["
                        "{ \"type\": \"SplineContainer\", \"knots\": [" +
                        knots +
                        "], \"closed\": true },"
                        "{ \"type\": \"SplineTube\", \"radius\": 0.036 },"
                        "{ \"type\": \"OrbitLooperController\", \"isAutoPlay\": " +
                        (g.autoPlay ? "true" : "false") +
                        " } ], \"children\": [ { \"name\": \"pointStart\", \"position\": [" +
                        std::to_string(g.x + g.r) + ", " + std::to_string(g.y) +
                        "], \"children\": [" + sprite("effect", "effect") + ", " +
                        sprite("arrow", "arrow") + ", " + sprite("circle", "circle") + "] } ] }";
        }
        content_.WriteText("LooperTest/Levels/" + name + ".prefab",
                           "{ \"name\": \"" + name + "\", \"children\": [" + children + "] }");
    }

    void WriteContent() {
        // Wedding: segments of 2 s, four per rotation; Office: one segment per rotation.
        std::string modes = ReadSource("dataMode.csv");
        auto replaceRow = [&modes](const std::string& start, const std::string& row) {
            const size_t at = modes.find("\n" + start);
            ASSERT_NE(at, std::string::npos) << start;
            const size_t end = modes.find('\n', at + 1);
            modes.replace(at + 1, end - at - 1, row);
        };
        replaceRow("Wedding,",
                   "Wedding,Wedding,2.0,4,Characters/Default/Wedding,UI/AnimModes/Wedding");
        replaceRow("Office,", "Office,Office,2.0,1,Characters/Default/Office,UI/AnimModes/Office");
        content_.WriteText("dataMode.csv", modes);

        std::string beats = ReadSource("dataBeats.csv");
        const std::vector<std::pair<std::string, int>> testBeats = {
            {"lt_a", 4}, {"lt_b", 4}, {"lt_c", 3}, {"lt_d", 2}, {"lt_e", 1}, {"lt_o", 2}};
        for (const auto& [id, clips] : testBeats) {
            WriteBeat(id, clips);
            beats += id + ",LooperTest/Beats/" + id + ",\"Icons/Beats/Gym,gym_01\",0,false," +
                     (id == "lt_o" ? "Office" : "Wedding") + "\n";
        }
        content_.WriteText("dataBeats.csv", beats);

        WriteLevel("apart", {{0, 0.4f, 0.6f, false}, {0, 0.4f, 1.6f, false}});
        WriteLevel("same", {{0, 0.4f, 1.0f, false}, {0, 0.4f, 1.0f, false}});
        WriteLevel("autos", {{0, 0.4f, 0.5f, true}, {0, 0.4f, 1.1f, true}, {0, 0.4f, 1.7f, true}});
        WriteLevel("mixed", {{0, 0.4f, 0.5f, false}, {0, 0.4f, 1.1f, true}, {0, 0.4f, 1.7f, true}});
        WriteLevel("five", {{0, 0.4f, 0.3f, false},
                            {0, 0.4f, 0.7f, false},
                            {0, 0.4f, 1.1f, false},
                            {0, 0.4f, 1.5f, false},
                            {0, 0.4f, 1.9f, false}});
        WriteLevel("one", {{0, 0.4f, 1.0f, false}});
        const char* icon = ",\"MiniGameLooper/Icons,level_01\",";
        content_.WriteText("dataLevelLooper.csv",
                           std::string("timeLoop,prefabPath,iconPath,beat1,beat2,beat3,beat4,beat5,"
                                       "beat6,beat7,beat8,beat9\n") +
                               "2.0,LooperTest/Levels/apart" + icon + "lt_a,lt_b\n" +
                               "2.0,LooperTest/Levels/same" + icon + "lt_a,lt_b\n" +
                               "2.0,LooperTest/Levels/autos" + icon + "lt_a,lt_b|2,lt_c\n" +
                               "2.0,LooperTest/Levels/mixed" + icon + "lt_a,lt_b,lt_c\n" +
                               "2.0,LooperTest/Levels/five" + icon + "lt_a,lt_b,lt_c,lt_d,lt_e\n" +
                               "0.5,LooperTest/Levels/apart" + icon + "lt_a,lt_b\n" +
                               "2.0,LooperTest/Levels/apart" + icon + "lt_a,no_such_beat\n" +
                               "2.0,LooperTest/Levels/one" + icon + "lt_o\n");
        // The shipped balls and a Vip one.
        content_.WriteText(
            "dataBallLooper.csv",
            ReadSource("dataBallLooper.csv") +
                "vip,MiniGameLooper/Balls/basic,\"MiniGameLooper/BallIcons,basic\",Vip,0\n");
    }

    TempContent content_;
    double start_ = 0;
};

/// The shipped content.
class LooperShippedTest : public LooperTest {
protected:
    bool useTestContent() const override { return false; }
};

}  // namespace loopertest
