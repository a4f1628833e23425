#include "game/core/SceneMgr.h"

#include "framework/audio/AudioMgr.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/stage/GameplayMgr.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/Tween.h"
#include "services/ads/AdsMgr.h"

using namespace BeatFramework;

namespace {

bool Remote(FirebaseRemoteKey key) {
    return RemoteConfigMgr::GetValueRemoteConfig<bool>(key);
}

}  // namespace

SceneMgr::SceneMgr(GameMgr* root) : gameMgr(root) {
    // Shared by every screen: the UI sheets (with the theme cards of the home screen and the
    // test creatives), the fonts, the UI sounds, and the home screen's backdrop.
    for (const char* kept : {"UI/", "Fonts/", "Audio/Sound/", "Backgrounds/Disco"})
        engine::Resources::KeepLoaded(kept);
}

bool SceneMgr::Reachable() const {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void SceneMgr::StopWatchers() {
    if (corouCheckInputHome) gameMgr->StopCoroutine(corouCheckInputHome);
    if (corouCheckInputGameplay) gameMgr->StopCoroutine(corouCheckInputGameplay);
}

void SceneMgr::LoadGameplay() {
    GameMgr& g = *gameMgr;
    engine::Time::SetTimeScale(1.f);
    if (g.popupMgr->loadingOverlay) g.popupMgr->loadingOverlay->SetActive(true);
    g.popupMgr->ActiveCanvasGameplay();
    g.popupMgr->DeactiveCanvasHome();
    if (g.mainCamera) g.mainCamera->transform()->SetPosition({0, 0, -10});
    GameplayMgr* stage = g.gameplayMgr.get();
    if (stage && stage->bgMinigameLooper) stage->bgMinigameLooper->SetActive(false);
    GameMode mode = GeneralVariables::gameMode;
    auto hideBackgrounds = [stage] {
        if (stage && stage->trContainBg) stage->trContainBg->gameObject()->SetActive(false);
    };
    switch (mode) {
        case GameMode::Basic:
            g.popupMgr->ShowPopup(UIName::UIGameplay, CanvasType::CanvasGameplay);
            break;
        case GameMode::Audition:
            g.popupMgr->ShowPopup(UIName::UIGameplayAudition, CanvasType::CanvasGameplay);
            break;
        case GameMode::Snake:
            g.popupMgr->ShowPopup(UIName::UIGameplaySnake, CanvasType::CanvasGameplay);
            hideBackgrounds();
            break;
        case GameMode::Clicker:
            g.popupMgr->ShowPopup(UIName::UIGameplayClicker, CanvasType::CanvasGameplay);
            hideBackgrounds();
            break;
        case GameMode::Looper:
            g.popupMgr->ShowPopup(UIName::UIGameplayLooper, CanvasType::CanvasGameplay);
            hideBackgrounds();
            if (stage && stage->bgMinigameLooper) stage->bgMinigameLooper->SetActive(true);
            // The Looper lives in the minigames layer above this one: reached through its call.
            if (auto& enterLooper = GameMgr::Calls().enterGameLooper) enterLooper();
            break;
    }
    // The ads of the entry.
    if (AdsMgr* ads = g.adsMgr.get()) {
        // A play screen keeps its bar, pads and tap slots along the bottom edge, where the
        // collapsible banner opens expanded: in a game it stands collapsed.
        ads->SetCollapsibleExpandable(false);
        if (ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::MRecBanner,
                                AdditionAdsType::General)) {
            if (mode != GameMode::Clicker) {
                engine::Tweens::DelayedCall(
                    {.clock = engine::Clock::Game, .periodSeconds = 1.0, .label = "mrecOnEnter"},
                    [&g, mode] {
                        // The medium rectangle opens only when it is not open already.
                        if (mode != GameMode::Looper && !Remote(FirebaseRemoteKey::OffShowMrec) &&
                            !g.popupMgr->CheckPopupActive(UIName::PopupAdsMedium))
                            g.popupMgr->ShowPopup(UIName::PopupAdsMedium,
                                                  CanvasType::CanvasPopupGeneral);
                    });
            }
        } else if (Reachable() || !Remote(FirebaseRemoteKey::TurnonFakeAds)) {
            ads->RequestCollapAndShowBannerMax();
        }
    }
    g.popupMgr->HidePopUp(UIName::UIHome);
    g.generalVariables->isLockGameplay = false;
    StopWatchers();
    g.gameEvents->onEnterGame.Invoke();
    if (stage) stage->StartGame();
    if (g.audioMgr) g.audioMgr->StopAllMusicHome();
    TimeMgr::timeEnterGameplay = static_cast<float>(engine::Time::time());
    // What the home screen and an earlier game left behind goes at the end of this frame.
    engine::Resources::UnloadUnusedAssets();
}

void SceneMgr::LoadSceneHome() {
    GameMgr& g = *gameMgr;
    engine::Time::SetTimeScale(1.f);
    if (g.popupMgr->loadingOverlay) g.popupMgr->loadingOverlay->SetActive(true);
    g.popupMgr->ActiveCanvasHome();
    g.popupMgr->DeactiveCanvasGameplay();
    // Home from the settings of the home screen: the screen is shown anew, not a second one
    // stacked over it (every such return would leave one more behind).
    if (g.popupMgr->CheckPopupActive(UIName::UIHome)) g.popupMgr->HidePopUp(UIName::UIHome);
    g.popupMgr->ShowPopup(UIName::UIHome, CanvasType::CanvasHome);
    // The home screen lifts its footer over the expanded collapsible banner.
    if (AdsMgr* ads = g.adsMgr.get()) ads->SetCollapsibleExpandable(true);
    for (UIName s :
         {UIName::UIGameplay, UIName::UIGameplayAudition, UIName::UIGameplaySnake,
          UIName::UIGameplayClicker, UIName::PopupAuditionFailed, UIName::PopupSnakeGameFailed,
          UIName::UILooperFailed, UIName::UILooperVictory, UIName::UIGameplayLooper})
        g.popupMgr->HidePopUp(s);
    StopWatchers();
    g.gameEvents->onLeaveGame.Invoke();
    if (g.gameplayMgr) g.gameplayMgr->QuitGame();
    if (g.audioMgr) g.audioMgr->PlayRandomMusicHome();
    g.gameEvents->onQuitMinigameLooper.Invoke();
    // What the game left behind goes at the end of this frame.
    engine::Resources::UnloadUnusedAssets();
}

void SceneMgr::BackToHome() {
    GameMgr& g = *gameMgr;
    LoadSceneHome();
    AdsMgr* ads = g.adsMgr.get();
    if (!PrefsMgr::IsRateGame() && !Remote(FirebaseRemoteKey::IsOffShowRateBackHome)) {
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = 1.0, .label = "rateOnHome"}, [] {
                GeneralVariables::causeLeaveGame = CauseLeaveGame::RateGame;
                PrefsMgr::SetIsRateGame(true);
                if (auto& review = GameMgr::Calls().rateAndReview) review();
            });
    } else if (Remote(FirebaseRemoteKey::IsShowInterBackToHome)) {
        if (ads)
            ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
    } else if (ads && ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::MRecBanner,
                                          AdditionAdsType::General)) {
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = 1.0, .label = "mrecOnHome"}, [&g] {
                if (!g.popupMgr->CheckPopupActive(UIName::PopupAdsMedium) &&
                    !Remote(FirebaseRemoteKey::OffShowMrec))
                    g.popupMgr->ShowPopup(UIName::PopupAdsMedium, CanvasType::CanvasPopupGeneral);
            });
    } else if (Reachable() || !Remote(FirebaseRemoteKey::TurnonFakeAds)) {
        if (ads)
            ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
    }
    GeneralVariables::cntBackHome += 1;
}

engine::Routine SceneMgr::ieCheckInputHome() {
    co_await engine::WaitForSeconds(engine::Clock::Game, 0.2);
    for (;;) {
        if (engine::Input::backPressed()) engine::Application::Quit(0);
        co_await engine::NextFrame();
    }
}

engine::Routine SceneMgr::ieCheckInputGameplay() {
    co_await engine::WaitForSeconds(engine::Clock::Game, 0.2);
    for (;;) {
        (void)engine::Input::backPressed();
        co_await engine::NextFrame();
    }
}
