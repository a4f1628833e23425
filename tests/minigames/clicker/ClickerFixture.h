#pragma once
// The real game booted headless for the Clicker tests, with the collection table replaced
// by the test's own (when it writes one) and the ad networks replaced by recording layers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "game/core/SceneMgr.h"
#include "minigames/clicker/ClickBeatMinigameMgr.h"
#include "minigames/clicker/SlotBeatClickController.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/Time.h"
#include "services/ads/RecordingAds.h"
#include "support/AdViews.h"
#include "support/TempContent.h"

namespace clickertest {

/// Collections of beats with several clips, so that a slot's clip index moves: 1 and 3 are
/// Gym (steps of 1.875 s), 2 is Wedding (2.5 s).
inline const char* kMultiClipCollections =
    "id,iconPath,variant_1,variant_2,variant_3,variant_4,variant_5,variant_6,variant_7,variant_8,"
    "variant_9\n"
    "1,\"MiniGameClicker/Icons,collection_1\",gym_10,gym_12,gym_08\n"
    "2,\"MiniGameClicker/Icons,collection_2\",wedding_10,wedding_02\n"
    "3,\"MiniGameClicker/Icons,collection_3\",gym_02,gym_10\n"
    "4,\"MiniGameClicker/Icons,collection_4\",ghost_10,ghost_12\n"
    "5,\"MiniGameClicker/Icons,collection_5\",office_10,office_02\n"
    "6,\"MiniGameClicker/Icons,collection_6\",baby_10,baby_12\n";

class ClickerTest : public ::testing::Test {
protected:
    /// Boots the game past start-up. `collections` replaces the table "dataBeatEvoluate"
    /// when it is not empty; `recordAds` installs layers that record every ad call and answer
    /// every readiness query with RecordingAds::answer.
    void Boot(const std::string& collections = {}, double step = 1.0 / 120.0,
              bool recordAds = true) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        if (!collections.empty()) {
            content_.WriteText("dataBeatEvoluate.csv", collections);
            o.contentRoots.insert(o.contentRoots.begin(), content_.root());
        }
        o.step = step;
        if (recordAds) o.beforeFirstFrame = [] { RecordingAds::Install(); };
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
        testsupport::CollapseBanner(*h);
        ASSERT_NE(BeatFramework::GameMgr::instance, nullptr);
        root = BeatFramework::GameMgr::instance;
        ASSERT_TRUE(root->startupComplete()) << root->startupError();
        ASSERT_NE(root->clickBeatGameMgr.get(), nullptr);
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        RecordingAds::calls.clear();
        RecordingAds::answer = false;
        for (AdsNetwork n : {AdsNetwork::Admob, AdsNetwork::Applovin})
            AdsMgr::SetLayerFactory(n, {});
    }

    ClickBeatMinigameMgr& Game() const { return *root->clickBeatGameMgr; }
    SlotBeatClickController* Slot(int i) const { return Game().Slot(i); }
    engine::GameObject* SlotObject(int i) const {
        return Game().trContainBeats->GetChild(i)->gameObject();
    }

    /// Enters the Clicker as the chooser's confirm does, with `ids` picked, and runs a frame.
    void Enter(const std::vector<int>& ids) {
        BeatFramework::GeneralVariables::gameMode = BeatFramework::GameMode::Clicker;
        root->sceneMgr->LoadGameplay();
        Game().beatsSelected = ids;
        Game().EnterGame();
        h->Step();
    }

    /// `n` taps on slot `i` within one frame (no decay between them).
    void Taps(int i, int n) const {
        for (int k = 0; k < n; ++k) Slot(i)->OnMouseUpAsButton();
    }

    /// The progress after `frames` decay steps from `from`, in the slot's own arithmetic.
    static float Decayed(float from, int frames) {
        for (int k = 0; k < frames; ++k) from -= SlotBeatClickController::kDecayPerFrame;
        return from;
    }

    const std::vector<std::string>& VariantsOf(int collection) const {
        return root->gameDataMgr->dataMiniGameClick.At(collection).idEvoluates;
    }

    std::unique_ptr<engine::Harness> h;
    BeatFramework::GameMgr* root = nullptr;

private:
    TempContent content_;
};

}  // namespace clickertest
