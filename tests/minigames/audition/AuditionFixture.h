#pragma once
// The real game booted headless, with a small Audition table of its own so that each rule has
// a step made for it:
//   level 1 (Gym):   5 arrows at 1.2 s, 1 miss | 3 arrows at 0.8 s, no miss | 6 arrows at 0.3 s, 1
//   miss level 2 (Ghost): locked, 2 steps of 3 arrows level 3 (Meme):  2 steps of 4 arrows level 4
//   (Gym):   13 steps, one more than the theme's beats
// Helpers enter a level, start the run, read the arrows a player sees and enter them.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/SimplePool.h"
#include "game/core/SceneMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "minigames/audition/UIGameplayAudition.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/BaseAds.h"
#include "support/TempContent.h"
#include "tests/services/ads/RecordingAds.h"

namespace auditiontest {

inline engine::KeyCode KeyOf(DirectionType d) {
    switch (d) {
        case DirectionType::Up:
            return engine::KeyCode::UpArrow;
        case DirectionType::Down:
            return engine::KeyCode::DownArrow;
        case DirectionType::Left:
            return engine::KeyCode::LeftArrow;
        case DirectionType::Right:
            return engine::KeyCode::RightArrow;
    }
    return engine::KeyCode::None;
}

/// Any direction but `d`.
inline DirectionType Other(DirectionType d) {
    return d == DirectionType::Up ? DirectionType::Down : DirectionType::Up;
}

/// Whether a part is shown on screen (it and every parent active).
inline bool Visible(const engine::GameObject* go) {
    return go && go->activeInHierarchy();
}

class AuditionTest : public ::testing::Test {
protected:
    /// Whether the tests's own table replaces the game's (the scenario plays the real levels).
    virtual bool ownTable() const { return true; }
    /// Whether the ad layers record requests (the default) or the simulated networks serve
    /// real ads, full-screen videos included.
    virtual bool recordingAds() const { return true; }

    void SetUp() override {
        if (ownTable()) WriteTable();
        // Ad layers that record what is asked of them and keep the reward callback.
        if (recordingAds()) RecordingAds::Install();
        BeatFramework::GeneralVariables::gameMode = BeatFramework::GameMode::Basic;
        BeatFramework::GeneralVariables::levelAuditionSelected = 0;
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        if (ownTable()) o.contentRoots.insert(o.contentRoots.begin(), content_.root());
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
        root = BeatFramework::GameMgr::instance;
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->startupComplete()) << root->startupError();
        // The one-time tutorial has its own test; elsewhere it would stop the clock.
        BeatFramework::PrefsMgr::SetIsShowTutorialAudition(true);
        // What earlier tests of the same process left behind (CTest runs each case alone).
        sdk::FirebaseAnalytics::ClearRecorded();
        RecordingAds::calls.clear();
    }

    /// Enters level `level` (0-based) as the chooser does, without the beat shuffle.
    void EnterDirect(int level) {
        BeatFramework::GeneralVariables::gameMode = BeatFramework::GameMode::Audition;
        BeatFramework::GeneralVariables::levelAuditionSelected = level;
        BeatFramework::GeneralVariables::beatModeSelected =
            root->gameDataMgr->dataAuditionMode[static_cast<size_t>(level)].mode;
        root->sceneMgr->LoadGameplay();
        WaitOverlay();
    }

    /// Waits until the loading overlay of a scene switch is gone.
    void WaitOverlay() {
        h->RunUntil(
            [this] {
                return !root->popupMgr->loadingOverlay ||
                       !root->popupMgr->loadingOverlay->activeSelf();
            },
            3.0);
    }

    UIGameplayAudition* Screen() const { return root->uiMgr->uiGameplayAudition.get(); }

    /// Taps "Tap To Start" and waits for the first step (2.3 s later).
    void StartRun() {
        ASSERT_TRUE(
            Tap(BeatFramework::UIName::UIGameplayAudition, "containPreStart/bt_TapToStart"));
        ASSERT_TRUE(h->RunUntil([this] { return Screen()->IsStepActive(); }, 3.0));
    }

    /// The arrow node k shows, read from its picture's turn as a player reads it.
    DirectionType ShownArrow(int k) const {
        engine::Transform* node = Screen()->nodesCurrentStep.at(static_cast<size_t>(k));
        float deg = node->Find("arrow")->localRotation();
        if (std::fabs(deg) < 1) return DirectionType::Up;
        if (std::fabs(deg - 180) < 1) return DirectionType::Down;
        return deg > 0 ? DirectionType::Left : DirectionType::Right;
    }

    void Press(DirectionType d) { h->PressKey(KeyOf(d)); }
    /// Enters the next `n` arrows of the step correctly with the keys.
    void EnterRight(int n) {
        for (int i = 0; i < n; ++i) Press(ShownArrow(Screen()->cntClickPad));
    }
    void EnterWrong() { Press(Other(ShownArrow(Screen()->cntClickPad))); }
    /// Enters "R" (right) and "W" (wrong) entries in order, e.g. "RRRW".
    void EnterSequence(const std::string& entries) {
        for (char c : entries) c == 'R' ? EnterRight(1) : EnterWrong();
    }
    /// Advances until `seconds` of game time have passed since the current step was loaded,
    /// or until a popup pauses the game.
    void UntilStepTime(double seconds) {
        const double target = Screen()->markTimeStartStep + seconds;
        h->RunUntil(
            [target] {
                return engine::Time::time() >= target - 1e-6 || engine::Time::timeScale() == 0.f;
            },
            seconds + 1.0);
    }

    /// Waits for the next step to load (after a passed step).
    bool WaitNextStep(double maxSeconds = 3.0) {
        return h->RunUntil([this] { return Screen()->IsStepActive(); }, maxSeconds);
    }

    bool PopupShown(BeatFramework::UIName name) const {
        return root->popupMgr->CheckPopupActive(name);
    }

    /// The path of names of a part of the shown instance of a screen ("" when none shows).
    std::string PartPath(BeatFramework::UIName name, const std::string& part) const {
        engine::GameObject* go =
            BeatFramework::SimplePool::GetLastActiveobj(root->popupMgr->uiPrefabs[name].uiPrefab);
        if (!go || !go->transform()->parent()) return "";
        return go->transform()->parent()->gameObject()->name() + "/" + go->name() + "/" + part;
    }
    /// Taps a part of the shown instance of a screen.
    bool Tap(BeatFramework::UIName name, const std::string& part) {
        return h->Click(PartPath(name, part));
    }

    SlotBeatController* Slot(int i) const {
        engine::Transform* t = root->gameplayMgr->trContainBeatAudition->GetChild(i);
        return t ? t->gameObject()->GetComponent<SlotBeatController>() : nullptr;
    }

    /// The reward of the last rewarded video asked for, as the network would report it.
    bool GrantReward() {
        BaseAds& layer = root->adsMgr->Layer(AdsNetwork::Applovin);
        auto reward = std::move(layer.callbackRewardvideoDone);
        layer.callbackRewardvideoDone = nullptr;
        if (!reward) return false;
        reward();
        return true;
    }
    /// Rewarded videos asked of the AppLovin layer so far.
    static size_t RewardsAsked() { return RecordingAds::Count("Applovin ShowRewardvideo General"); }

    /// Interstitials asked of the AppLovin layer so far.
    static size_t InterstitialsAsked() {
        return RecordingAds::Count("Applovin ShowInterstitial General");
    }

    /// Serves remote values (key text -> value text) and activates them.
    void ServeRemote(std::map<std::string, std::string> values) {
        sdk::RemoteConfig::ScriptNextFetch({.values = std::move(values)});
        root->remoteConfigMgr->UpdateConfig();
        h->Advance(1.0);
    }

    /// Analytics events named `name` with the parameter `param` = `value`.
    static size_t CountEvents(const std::string& name, const std::string& param,
                              const std::string& value) {
        size_t n = 0;
        for (const auto& e : sdk::FirebaseAnalytics::RecordedEvents()) {
            if (e.name != name) continue;
            for (const auto& p : e.parameters)
                if (p.name == param && std::get_if<std::string>(&p.value) &&
                    std::get<std::string>(p.value) == value)
                    ++n;
        }
        return n;
    }

    std::unique_ptr<engine::Harness> h;
    BeatFramework::GameMgr* root = nullptr;

private:
    void WriteTable() {
        content_.WriteText("dataAudition.csv",
                           "mode,difficultly,dataLevelPath,isLock\n"
                           "Gym,Easy,Audition/test_01,false\n"
                           "Ghost,Hard,Audition/test_02,true\n"
                           "Meme,Medium,Audition/test_03,false\n"
                           "Gym,Hard,Audition/test_04,false\n");
        const std::string header = "idBeat,timePerNode,maxNode,maxWrongNode\n";
        content_.WriteText("Audition/test_01.csv",
                           header + "gym_01,1.2,5,1\ngym_02,0.8,3,0\ngym_03,0.3,6,1\n");
        content_.WriteText("Audition/test_02.csv", header + "ghost_01,1,3,1\nghost_02,1,3,1\n");
        content_.WriteText("Audition/test_03.csv", header + "meme_01,1,4,1\nmeme_02,1,4,1\n");
        std::string thirteen = header;
        for (int i = 1; i <= 13; ++i)
            thirteen += fmt::format("gym_{0:02},1,3,1\n", i <= 12 ? i : 1);
        content_.WriteText("Audition/test_04.csv", thirteen);
    }

    TempContent content_;
};

}  // namespace auditiontest
