#pragma once
// A stage to test the loop clock on: the real game booted headless into basic play, with a
// Gym theme of test beats whose clips are silent but for impulses at the start of every step
// of the clip. Each beat has its own impulse height (a power of two), so a captured mix tells
// at every frame which beats started a step there.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/settings/PrefsMgr.h"
#include "game/core/SceneMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/WavWriter.h"
#include "platform/engine/time/Time.h"
#include "support/TempContent.h"

namespace stagetest {

/// Step length of the Gym theme (seconds) and in audio frames.
constexpr double kStep = 1.875;
constexpr int64_t kStepFrames = 90000;

struct TestBeat {
    std::string id;
    int cycle;
    std::vector<int> bits;  // impulse height of each clip, as a multiple of 2^-7
};

// Heights: c1 64, c2 32, d2 16, c4 8, m3's three clips 4, 2, 1 (x 2^-7). Their sum stays under
// the limiter's threshold, so the mix passes them unchanged.
inline const std::vector<TestBeat>& TestBeats() {
    static const std::vector<TestBeat> beats = {
        {"c1", 1, {64}}, {"c2", 2, {32}}, {"d2", 2, {16}}, {"c4", 4, {8}}, {"m3", 1, {4, 2, 1}},
        {"n1", 1, {0}},  {"n2", 2, {0}},  {"n3", 1, {0}},  {"n4", 1, {0}}, {"n5", 1, {0}},
    };
    return beats;
}

class StageTest : public ::testing::Test {
protected:
    virtual double step() const { return 1.0 / 120.0; }
    /// Runs before the game's first frame (ad layers to install, remote values to serve).
    virtual void BeforeFirstFrame() {}

    void SetUp() override {
        WriteContent();
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.contentRoots.insert(o.contentRoots.begin(), content_.root());
        o.step = step();
        o.beforeFirstFrame = [this] { BeforeFirstFrame(); };
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
        ASSERT_NE(BeatFramework::GameMgr::instance, nullptr);
        root = BeatFramework::GameMgr::instance;
        BeatFramework::PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
        BeatFramework::GeneralVariables::gameMode = BeatFramework::GameMode::Basic;
        BeatFramework::GeneralVariables::beatModeSelected = BeatMode::Gym;
        root->sceneMgr->LoadGameplay();
        stage = root->gameplayMgr.get();
        ASSERT_NE(stage, nullptr);
        h->Step();
    }

    SlotBeatController* Slot(int i) const {
        engine::Transform* t = stage->trContainBeatsBasicMode->GetChild(i);
        return t ? t->gameObject()->GetComponent<SlotBeatController>() : nullptr;
    }

    /// Advances to `seconds` after the test's start of play (whole steps, never backwards).
    void At(double seconds) {
        double now = engine::Time::frameTime() - start_;
        if (seconds > now) h->Advance(seconds - now);
    }
    void MarkStart() { start_ = engine::Time::frameTime(); }

    std::unique_ptr<engine::Harness> h;
    BeatFramework::GameMgr* root = nullptr;
    GameplayMgr* stage = nullptr;

private:
    void WriteContent() {
        std::string table = "id,prefabPath,iconOnPath,timeDelayPlay,isLockByAds,modeType\n";
        for (const TestBeat& b : TestBeats()) {
            table += b.id + ",Beats/Test/" + b.id + ",\"Icons/Beats/Gym,gym_01\",0,false,Gym\n";
            std::string clips;
            for (size_t k = 0; k < b.bits.size(); ++k) {
                std::string clip = "TestClips/" + b.id + "_" + std::to_string(k);
                WriteImpulseClip(clip, b.cycle, b.bits[k]);
                clips += (k ? ", \"" : "\"") + clip + "\"";
            }
            content_.WriteText(
                "Beats/Test/" + b.id + ".prefab",
                "{ \"name\": \"" + b.id +
                    "\", \"scale\": [0.4, 0.4], \"components\": ["
                    "{ \"type\": \"SlotConfig\", \"frequenceSounds\": [" +
                    clips + "], \"cycleLoop\": " + std::to_string(b.cycle) +
                    " },"
                    "{ \"type\": \"SkeletonAnimation\", \"rig\": \"Rigs/Beats/gym_01\", \"animation\": \"Play\","
                    " \"material\": \"Materials/Character\", \"sortingLayer\": \"Characters\" },"
                    "{ \"type\": \"AudioSource\", \"clip\": \"" +
                    "TestClips/" + b.id + "_0" + "\", \"outputGroup\": \"Beats\" } ] }");
        }
        content_.WriteText("dataBeats.csv", table);
        // The real Audition levels name beats that this table leaves out.
        content_.WriteText("dataAudition.csv", "mode,difficultly,dataLevelPath,isLock\n");
    }

    void WriteImpulseClip(const std::string& path, int cycle, int bits) {
        std::vector<float> samples(static_cast<size_t>(kStepFrames * cycle) * 2, 0.f);
        float height = static_cast<float>(bits) / 128.f;
        for (int k = 0; k < cycle; ++k) {
            samples[static_cast<size_t>(k * kStepFrames) * 2] = height;
            samples[static_cast<size_t>(k * kStepFrames) * 2 + 1] = height;
        }
        std::string err;
        engine::WavWriter w;
        auto file = content_.root() / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(w.Open(file, 48000, 2, err)) << err;
        ASSERT_TRUE(w.Append(samples.data(), static_cast<int64_t>(samples.size() / 2), err)) << err;
        ASSERT_TRUE(w.Close(err)) << err;
    }

    TempContent content_;
    double start_ = 0;
};

/// Impulses found in a captured mix: frame (since the capture began) -> height in 2^-7 units.
class ImpulseLog {
public:
    void Scan(const std::vector<float>& interleaved) {
        for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
            float v = interleaved[i];
            if (std::fabs(v) > 1e-6f) found_[frame_] = static_cast<int>(std::lround(v * 128.f));
            ++frame_;
        }
    }
    const std::map<int64_t, int>& found() const { return found_; }
    int64_t frames() const { return frame_; }

private:
    std::map<int64_t, int> found_;
    int64_t frame_ = 0;
};

}  // namespace stagetest
