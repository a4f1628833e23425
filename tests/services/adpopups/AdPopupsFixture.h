#pragma once
// The real game booted headless with the simulated ad networks, past its boot routine (both
// layers started, the first ads loaded), for the ad popups' tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdsMgr.h"
#include "support/RemoteServe.h"
#include "support/Screenshots.h"

namespace adpopups {

using BeatFramework::CanvasType;
using BeatFramework::GameMgr;
using BeatFramework::UIName;

class AdPopupsTest : public ::testing::Test {
protected:
    /// Boots the game; `beforeFirstFrame` runs before its first frame (ad scripts).
    void Boot(std::function<void()> beforeFirstFrame = {}) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.beforeFirstFrame = std::move(beforeFirstFrame);
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
        root = GameMgr::instance;
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->startupComplete());
    }

    /// Enters basic play on the Gym stage with `beats` beats placed.
    void EnterStage(int beats) {
        BeatFramework::PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
        BeatFramework::GeneralVariables::gameMode = BeatFramework::GameMode::Basic;
        BeatFramework::GeneralVariables::beatModeSelected = BeatMode::Gym;
        root->sceneMgr->LoadGameplay();
        h->Step();
        GameplayMgr* stage = root->gameplayMgr.get();
        ASSERT_NE(stage, nullptr);
        for (int i = 0; i < beats; ++i) {
            engine::Transform* t = stage->trContainBeatsBasicMode->GetChild(i);
            ASSERT_NE(t, nullptr);
            t->gameObject()->GetComponent<SlotBeatController>()->ApplyBeat(
                "gym_0" + std::to_string(i + 1), false);
        }
    }

    /// Serves `values` as the remote settings in force from now on.
    void Serve(std::map<std::string, std::string> values) { ServeRemote(*h, std::move(values)); }

    engine::GameObject* Show(UIName popup) {
        return root->popupMgr->ShowPopup(popup, CanvasType::CanvasPopupGeneral);
    }
    bool Active(UIName popup) { return root->popupMgr->CheckPopupActive(popup); }
    AdsMgr& ads() { return *root->adsMgr; }

    std::unique_ptr<engine::Harness> h;
    GameMgr* root = nullptr;
};

}  // namespace adpopups
