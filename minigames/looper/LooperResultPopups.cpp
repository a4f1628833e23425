/*
 * Drives what follows a Looper run. Both popups work on the shared zero-based index
 * GeneralVariables::levelLooperSelected: restart leaves it alone, next and skip move it on, and
 * onRestartMinigameLooper then tells the listeners. Saved progress,
 * PrefsMgr::CurrentLevelLooper(), is the index of the first level not yet completed and equals the
 * level count once the last one is done. The index has to move before the event is raised, so that
 * a listener reading it finds the new level.
 */
#include "minigames/looper/LooperResultPopups.h"

#include <string>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/SimplePool.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "platform/engine/core/GameObject.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// Gives 0 when the root or its level data is absent; SkipSucssec and NextLevel then both take
// their way home.
int LevelCount() {
    return Root() && Root()->gameDataMgr
               ? static_cast<int>(Root()->gameDataMgr->dataLevelsLooper.size())
               : 0;
}

void RaiseRestart() {
    if (Root() && Root()->gameEvents && Root()->gameEvents->onRestartMinigameLooper.HasListeners())
        Root()->gameEvents->onRestartMinigameLooper.Invoke();
}

void GoHome() {
    if (Root() && Root()->sceneMgr) Root()->sceneMgr->BackToHome();
}

}  // namespace

// --- failure ---

void UILooperFailed::GetAllComponents() {
    BaseUI::GetAllComponents();
    btSkipLevel = FindPart(transform(), "bt_skip");
}

void UILooperFailed::SetUIEvents() {
    OnClick(transform(), "bt_home", [] { GoHome(); });
    OnClick(transform(), "bt_restart",
            [this] { RestartFromPopup(this, &GameEvents::onRestartMinigameLooper); });
    OnClick(transform(), "bt_skip", [this] {
        if (!Root() || !Root()->adsMgr) return;
        // The video ends later, when this popup may already be gone, so the callback holds a Ref
        // and tests it instead of capturing a bare pointer.
        engine::Ref<UILooperFailed> self(this);
        Root()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo,
                                AdditionAdsType::General, [self] {
                                    if (self) self->SkipSucssec();
                                });
    });
}

void UILooperFailed::OnEnable() {
    // A replayed older level gets no skip: with progress at 4, index 4 shows the button and index
    // 2 hides it.
    SetShown(btSkipLevel.get(),
             GeneralVariables::levelLooperSelected == PrefsMgr::CurrentLevelLooper());
    AdsMgr* ads = AdsMgr::Current();
    if (ads &&
        ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::MRecBanner, AdditionAdsType::General)) {
        ads->ShowAds(AdsNetwork::Applovin, AdsType::MRecBanner, AdditionAdsType::General);
        // The position is set at the end of the frame, after the show request. The manager is
        // looked up again there because the callback runs later than this check.
        Root()->WaitEndOfFrame([] {
            if (AdsMgr* later = AdsMgr::Current())
                later->SetMRecPosition(AdsNetwork::Applovin, AdditionAdsType::General,
                                       AdViewAlign::Centered);
        });
    }
}

void UILooperFailed::OnDisable() {
    if (AdsMgr* ads = AdsMgr::Current())
        ads->HideMREc(AdsNetwork::Applovin, AdditionAdsType::General);
}

void UILooperFailed::SkipSucssec() {
    int& selected = GeneralVariables::levelLooperSelected;
    AnalyticsLogMgr::FireBaseLogEvent("MinigameLooper",
                                      {{"SkipLevel", std::to_string(selected + 1)}});
    const int count = LevelCount();
    // Skipping the last level has no next index to save, so progress becomes the count itself.
    // With 10 levels, index 9 stores 10, which marks every level as complete, and the branch below
    // goes home.
    if (selected + 1 == count) PrefsMgr::SetCurrentLevelLooper(count);
    if (selected < count - 1) {
        // This is a reference to the shared index, so the increment must precede the event.
        // Skipping index 4 of 10 restarts on 5 and then raises the saved progress from 4 to 5.
        selected += 1;
        RaiseRestart();
        SimplePool::Despawn(gameObject(), false);
        // The skip is offered on the frontier level only; the frontier never moves back.
        if (selected > PrefsMgr::CurrentLevelLooper()) PrefsMgr::SetCurrentLevelLooper(selected);
    } else {
        GoHome();
    }
}

// --- victory ---

void UILooperVictory::SetUIEvents() {
    OnClick(transform(), "bt_home", [] { GoHome(); });
    OnClick(transform(), "bt_restart",
            [this] { RestartFromPopup(this, &GameEvents::onRestartMinigameLooper); });
    OnClick(transform(), "bt_next", [this] { NextLevel(); });
}

void UILooperVictory::NextLevel() {
    // With 10 levels, index 8 moves to 9 and restarts, while index 9 goes home. Saved progress is
    // not written here.
    if (GeneralVariables::levelLooperSelected >= LevelCount() - 1) {
        GoHome();
        return;
    }
    GeneralVariables::levelLooperSelected += 1;
    RestartFromPopup(this, &GameEvents::onRestartMinigameLooper);
}
