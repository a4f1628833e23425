/*
 * Builds the game's managers in a fixed order, then takes the app from boot to the home screen.
 * When BuildManagers succeeds, Start launches two independent routines: one waits for the network
 * and brings up ads, the other reports the first load done after a delay, which runs LoadDone. The
 * first failure is kept in startupError_ and stops the boot from completing. Ads, consent,
 * analytics and scene switching are reached through the hooks in Calls(), each tested before use
 * because it may be unset. The delay and loading helpers run as routines on this object, except
 * DelayAction, which posts to the main-thread queue.
 */
#include "framework/core/GameMgr.h"

#include <map>
#include <stdexcept>

#include "framework/audio/AudioMgr.h"
#include "framework/config/GameConfig.h"
#include "framework/config/ResourceCaches.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/LoadingError.h"
#include "framework/core/TimeMgr.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/data/ResourceDataSource.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/util/Effects.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "platform/engine/time/Time.h"

namespace BeatFramework {
namespace {

// BuildManagers walks this list, and SetManagerBuilder accepts only names found in it. The resets
// in the destructor are this order reversed, so a manager added or moved here has to be added or
// moved there too.
const std::vector<std::string> kOrder = {"GeneralVariables",
                                         "PopupMgr",
                                         "AudioMgr",
                                         "PrefabsMgr",
                                         "SceneMgr",
                                         "GameEvents",
                                         "AdsMgr",
                                         "TutorialMgr",
                                         "GameDataMgr",
                                         "UIMgr",
                                         "ServerMgr",
                                         "RemoteConfigMgr",
                                         "SpriteMgr",
                                         "MaterialMgr",
                                         "GDPRMgr",
                                         "UltilEffect",
                                         "NotificationMgr",
                                         "InAppReviewMgr",
                                         "SnakeGameMgr",
                                         "ClickBeatMinigameMgr",
                                         "LooperMinigameController"};

// The default builders, keyed by the names in kOrder. The order of the entries here has no effect.
// Names of kOrder with no entry, such as AdsMgr or SceneMgr, are skipped at start-up unless a
// layer above registers a builder for them.
std::map<std::string, GameMgr::ManagerBuilder>& Builders() {
    static std::map<std::string, GameMgr::ManagerBuilder> builders = {
        {"GeneralVariables",
         [](GameMgr& g) { g.generalVariables = MakeOwned<GeneralVariables>(&g); }},
        {"PopupMgr", [](GameMgr& g) { g.popupMgr = MakeOwned<PopupMgr>(&g); }},
        {"AudioMgr",
         [](GameMgr& g) {
             g.audioMgr = MakeOwned<AudioMgr>(&g);
             AudioMgr* audio = g.audioMgr.get();
             // The hooks keep a plain pointer to the audio manager, so they must not outlive it;
             // the destructor replaces them with empty ones before it resets audioMgr.
             PrefsMgr::SetAudioSwitchHooks([audio](bool on) { audio->MusicOn(on); },
                                           [audio](bool on) { audio->SoundOn(on); });
         }},
        {"PrefabsMgr", [](GameMgr& g) { g.prefabMgr = MakeOwned<PrefabsMgr>(&g); }},
        {"GameEvents", [](GameMgr& g) { g.gameEvents = MakeOwned<GameEvents>(&g); }},
        {"TutorialMgr", [](GameMgr& g) { g.tutorialMgr = MakeOwned<TutorialMgr>(&g); }},
        {"GameDataMgr",
         [](GameMgr& g) {
             ResourceDataSource source;
             g.gameDataMgr = MakeOwned<GameDataMgr>(&g, source);
             // Read at each call, so the data manager follows later changes of the selected theme.
             g.gameDataMgr->selectedTheme = [] { return GeneralVariables::beatModeSelected; };
         }},
        {"UIMgr", [](GameMgr& g) { g.uiMgr = MakeOwned<UIMgr>(&g); }},
        {"RemoteConfigMgr", [](GameMgr& g) { g.remoteConfigMgr = MakeOwned<RemoteConfigMgr>(&g); }},
        {"SpriteMgr", [](GameMgr& g) { g.spriteMgr = MakeOwned<SpriteMgr>(&g); }},
        {"MaterialMgr", [](GameMgr& g) { g.materialMgr = MakeOwned<MaterialMgr>(&g); }},
        {"UltilEffect", [](GameMgr& g) { g.ultilEffect = MakeOwned<UltilEffect>(&g); }},
    };
    return builders;
}

}  // namespace

// No manager exists yet after construction. The fields are filled by the builders when Start runs,
// and a field whose builder is absent stays as set here, which is why later code tests some
// managers before using them.
GameMgr::GameMgr()
    : generalVariables(NoOwned<GeneralVariables>()),
      adsMgr(NoOwned<AdsMgr>()),
      audioMgr(NoOwned<AudioMgr>()),
      popupMgr(NoOwned<PopupMgr>()),
      sceneMgr(NoOwned<SceneMgr>()),
      gameEvents(NoOwned<GameEvents>()),
      tutorialMgr(NoOwned<TutorialMgr>()),
      gameDataMgr(NoOwned<GameDataMgr>()),
      uiMgr(NoOwned<UIMgr>()),
      prefabMgr(NoOwned<PrefabsMgr>()),
      notificationMgr(NoOwned<NotificationMgr>()),
      serverMgr(NoOwned<ServerMgr>()),
      remoteConfigMgr(NoOwned<RemoteConfigMgr>()),
      spriteMgr(NoOwned<SpriteMgr>()),
      materialMgr(NoOwned<MaterialMgr>()),
      gdprMgr(NoOwned<GDPRMgr>()),
      ultilEffect(NoOwned<UltilEffect>()),
      inAppReviewMgr(NoOwned<InAppReviewMgr>()),
      snakeGameMgr(NoOwned<SnakeGameMgr>()),
      clickBeatGameMgr(NoOwned<ClickBeatMinigameMgr>()),
      miniGameLooper(NoOwned<LooperMinigameController>()) {}

GameMgr::~GameMgr() {
    // Cleared only when it still points here, so destroying an older root does not unset a newer
    // one.
    if (instance == this) instance = nullptr;
    PrefsMgr::SetAudioSwitchHooks({}, {});
    // Managers of the upper layers go first, in reverse building order.
    miniGameLooper.reset();
    // The resets are written out because the members' own destruction would follow their
    // declaration order, which differs from the building order: adsMgr is declared second but
    // built after gameEvents.
    clickBeatGameMgr.reset();
    snakeGameMgr.reset();
    inAppReviewMgr.reset();
    notificationMgr.reset();
    ultilEffect.reset();
    gdprMgr.reset();
    materialMgr.reset();
    spriteMgr.reset();
    remoteConfigMgr.reset();
    serverMgr.reset();
    uiMgr.reset();
    gameDataMgr.reset();
    tutorialMgr.reset();
    adsMgr.reset();
    gameEvents.reset();
    sceneMgr.reset();
    prefabMgr.reset();
    audioMgr.reset();
    popupMgr.reset();
    generalVariables.reset();
}

const std::vector<std::string>& GameMgr::ManagerOrder() {
    return kOrder;
}

// Replaces the default builder or adds a missing one. It has to be called before Start, since
// BuildManagers runs the builders once. A name outside kOrder would never be reached by that walk,
// hence the assertion.
void GameMgr::SetManagerBuilder(const std::string& name, ManagerBuilder builder) {
    ENGINE_ASSERT(std::find(kOrder.begin(), kOrder.end(), name) != kOrder.end(),
                  "unknown manager name");
    Builders()[name] = std::move(builder);
}

RootCalls& GameMgr::Calls() {
    static RootCalls calls;
    return calls;
}

void GameMgr::Start() {
    // The single root, alive across scene loads; numbers are read and written with "."
    // everywhere (the engine's parsers never read the locale).
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // The managers, in their fixed order. The remote settings manager pushes its compiled-in
    // defaults while it is built, before any manager after it can read them.
    BuildManagers();
    // After a failed build nothing below runs: no routine is started, so the home screen is not
    // opened and the loading screen stays.
    if (!startupComplete_) return;
    // The defaults are pushed once more now that every manager stands, so that nothing a later
    // manager's constructor did to them outlives start-up.
    if (remoteConfigMgr) remoteConfigMgr->LoadDefaultConfig();
    TimeMgr::markTimeEnterGame = static_cast<float>(engine::Time::time());
    Setresolution(1.f);
    StartCoroutine(ieCheckInitAdsRemote(), "ieCheckInitAdsRemote");
    // Written directly, not through the setter. One load is pending until the delayed action below
    // reports 0, and that report is what runs LoadDone.
    _totalLoadAsync = 1;
    StartCoroutine(ieDelayAction(GameConfig::DelayEnterGame, [this] { SetReportLoadAsyncDone(0); }),
                   "ieDelayAction");
    CheckDailyRefresh();
    if (auto& log = Calls().logEvent) log("Enter Gamne");
}

void GameMgr::BuildManagers() {
    for (const std::string& name : kOrder) {
        auto it = Builders().find(name);
        // A missing or empty builder is not a failure: the manager is left out and the walk goes
        // on.
        if (it == Builders().end() || !it->second) {
            engine::Log::Debug("start-up: no {} in this build; skipped", name);
            continue;
        }
        try {
            it->second(*this);
        } catch (const std::exception& e) {
            // The first exception ends the walk. Managers already built stay in place, later ones
            // are not built, and startupComplete_ remains false.
            ReportStartupFailure("start-up failed while building " + name + ": " + e.what());
            return;
        }
    }
    startupComplete_ = true;
}

void GameMgr::ReportStartupFailure(const std::string& message) {
    // The first failure is the one shown; what breaks after it follows from it.
    if (!startupError_.empty()) {
        engine::Log::Error("{}", message);
        return;
    }
    startupError_ = message;
    // The namespace must be spelled out. Unqualified, the name would find this method, which would
    // see startupError_ already set and only log the message.
    BeatFramework::ReportStartupFailure(message);
}

void GameMgr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameMgr::Setresolution(float) {
    engine::Screen::SetTargetFrameRate(144);
    engine::Screen::SetFullScreen(true);
}

void GameMgr::SetReportLoadAsyncDone(int value) {
    _totalLoadAsync = value;
    // Each write of 0 runs the load-done steps again, including opening the home screen and
    // raising the session count.
    if (value == 0) LoadDone();
}

void GameMgr::LoadDone() {
    // The view size is stored before the home screen opens, so its code can already read it.
    SetGameConfig();
    if (PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay))
        PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstPlay, false);
    if (auto& consent = Calls().showConsentForm) consent();
    if (auto& home = Calls().loadSceneHome) home();
    // A home screen that could not be shown leaves the loading screen and its message up,
    // without the switch curtain over it.
    if (!startupError_.empty()) {
        if (popupMgr && popupMgr->loadingOverlay) popupMgr->loadingOverlay->SetActive(false);
        return;
    }
    if (popupMgr && popupMgr->ObjectLoading) popupMgr->ObjectLoading->SetActive(false);
    PrefsMgr::SetCntSecssionPlay(PrefsMgr::CntSecssionPlay() + 1);
    loadDone_ = true;
}

void GameMgr::SetGameConfig() {
    if (!generalVariables || !mainCamera) return;
    // orthographicSize is half the height of the view. With a size of 5 on a 1920 by 1080 screen,
    // h is 10 and the width is 10 * 1920 / 1080, about 17.8. Without a camera or variables the
    // stored sizes are left alone.
    float h = mainCamera->orthographicSize * 2.f;
    generalVariables->screenHeight = h;
    generalVariables->screenWidth = h * static_cast<float>(engine::Screen::width()) /
                                    static_cast<float>(engine::Screen::height());
}

void GameMgr::CheckDailyRefresh() {
    (void)TimeMgr::IsDailyRefresh();
}

engine::Routine GameMgr::ieCheckInitAdsRemote() {
    remoteConfigMgr->UpdateConfig();
    // Checked once per frame with no time limit. An offline player still reaches the home screen,
    // because that is opened by the other routine, but ads are not initialised until a network
    // appears. The settings are then updated a second time, now with a connection.
    while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::NextFrame();
    remoteConfigMgr->UpdateConfig();
    co_await engine::WaitForSeconds(engine::Clock::Game, 0.5);
    if (auto& init = Calls().initAdNetworks) init();
    co_await engine::WaitForSeconds(engine::Clock::Game, 0.2);
    if (auto& refresh = Calls().autoRefreshNativeAds) refresh();
    popupMgr->ShowPopup(UIName::PopupNativeFakeInter, CanvasType::CanvasPopupGeneral);
    popupMgr->HidePopUp(UIName::PopupNativeFakeInter);
}

// --- delays ---

void GameMgr::DelayAction(float timedelay, std::function<void()> callback) {
    // This is a queue entry and not a routine of the root, so StopAllDelayAction does not cancel
    // it, and no handle is returned to stop it by. Being on the real clock, it does not wait for
    // the time scale to return from 0.
    engine::MainThreadQueue::PostAfter(
        {.clock = engine::Clock::Real, .periodSeconds = timedelay, .label = "DelayAction"},
        [cb = std::move(callback)] {
            if (cb) cb();
        });
}

engine::Routine GameMgr::ieDelayAction(float timedelay, std::function<void()> callback) {
    co_await engine::WaitForSeconds(engine::Clock::Game, timedelay);
    // The callback must not be empty: it is called unchecked here, and calling an empty
    // std::function throws.
    callback();
}

engine::RoutineHandle GameMgr::StartDelayAction(float timedelay, std::function<void()> callback) {
    return StartCoroutine(ieDelayAction(timedelay, std::move(callback)), "ieDelayAction");
}

void GameMgr::StopDelayAction(const engine::RoutineHandle& routine) {
    StopCoroutine(routine);
}

void GameMgr::StopAllDelayAction(const engine::RoutineHandle&) {
    // This reaches beyond delays: countdowns, pending loads and the boot routine stop too. Called
    // before the first load is reported done, it also cancels the delayed action that would open
    // the home screen.
    StopAllCoroutines();
}

void GameMgr::WaitEndOfFrame(std::function<void()> callback) {
    // The callback is passed as a parameter, not captured. A coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, which is gone by the time the routine
    // resumes.
    StartCoroutine(
        [](std::function<void()> cb) -> engine::Routine {
            co_await engine::WaitForEndOfFrame();
            if (cb) cb();
        }(std::move(callback)),
        "WaitEndOfFrame");
}

engine::RoutineHandle GameMgr::StartCountDownt(float interval, float deltatime,
                                               std::function<void(float)> callbackStep,
                                               std::function<void()> callbackDone) {
    return StartCoroutine(
        ieCountDown(interval, deltatime, std::move(callbackStep), std::move(callbackDone)),
        "ieCountDown");
}

engine::Routine GameMgr::ieCountDown(float interval, float deltatime,
                                     std::function<void(float)> callbackStep,
                                     std::function<void()> callbackDone) {
    float remaining = interval;
    while (remaining > 0) {
        // The step is taken off before the wait, so the callback gets the time left after it, and
        // the last value can fall below zero. With interval 1 and deltatime 0.4 it reports about
        // 0.6, 0.2 and -0.2, and ends after 1.2 seconds. An interval of 0 or less goes straight to
        // callbackDone. deltatime must be above 0, as nothing else brings the count down.
        remaining -= deltatime;
        co_await engine::WaitForSeconds(engine::Clock::Game, deltatime);
        if (callbackStep) callbackStep(remaining);
    }
    if (callbackDone) callbackDone();
}

// --- loading ---

void GameMgr::LoadObjectAsync(std::string path, std::function<void(LoadRequest)> callbackLoadDone) {
    StartCoroutine(
        [](std::string p, std::function<void(LoadRequest)> cb) -> engine::Routine {
            // The load itself happens in this one call; only the callback is put off to the next
            // frame. isDone is true whatever LoadPrefab returned, so a caller has to look at asset
            // to learn whether there is a template.
            LoadRequest request{p, engine::Resources::LoadPrefab(p), true};
            co_await engine::NextFrame();
            if (cb) cb(request);
        }(std::move(path), std::move(callbackLoadDone)),
        "LoadObjectAsync");
}

void GameMgr::LoadAssetAsync(std::function<void(LoadRequest)> callbackDone) {
    // The path is fixed, so every call requests this same template.
    LoadObjectAsync("glass", std::move(callbackDone));
}

void GameMgr::ShowConsendAndATT() {
    if (auto& consent = Calls().showConsentForm) consent();
}

void GameMgr::RequestATTIOS() {
    engine::Log::Debug("tracking permission request skipped: the platform is not iOS");
}

// --- return from the background ---

void GameMgr::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    // Only a return with no recorded cause asks for the ad. If the cause is ShowAds, this return
    // skips it and resets the cause to None, so the next return asks again unless a new cause is
    // set. Losing focus leaves the cause untouched, which keeps it readable here.
    if (GeneralVariables::causeLeaveGame == CauseLeaveGame::None && adsMgr) {
        if (auto& openAd = Calls().showOpenAd) openAd();
    }
    GeneralVariables::causeLeaveGame = CauseLeaveGame::None;
}

}  // namespace BeatFramework
